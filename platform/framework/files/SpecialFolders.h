#pragma once
// The folders the program finds by convention rather than by asking the user.
//
// The preferences folders follow the XDG base-directory rules of the desktop, which decide
// where every program keeps its settings; they are not configuration of the program. The
// folders returned need not exist yet: whoever writes there creates them.

#include "framework/files/FolderItem.h"

#include <memory>

namespace fw {

// The folder that holds the running executable; nullptr before the application object exists.
std::shared_ptr<FolderItem> executableFolder();

// The program's "Resources" folder beside the executable, where its pictures and custom logo
// lie; nullptr when there is no such folder.
std::shared_ptr<FolderItem> resourcesFolder();

// Makes resourcesFolder() answer with another folder (tests and runs from the source tree use
// the source's resources). nullptr goes back to the folder beside the executable.
void setResourcesFolder(std::shared_ptr<FolderItem> folder);

// The per-user settings folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config. nullptr when neither can be determined.
std::shared_ptr<FolderItem> userPreferencesFolder();

// The settings folder shared by all users: the first absolute entry of $XDG_CONFIG_DIRS,
// else /etc/xdg.
std::shared_ptr<FolderItem> sharedPreferencesFolder();

} // namespace fw
