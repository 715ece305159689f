#pragma once
// Asks the user for one file to open, through the replaceable open-dialog seam.

#include "framework/files/FolderItem.h"

#include <QString>
#include <memory>

namespace fw {

// filter names file types by their Name, several separated by ";" ("application/pdf"); the
// dialog offers the extensions of those types that are registered with FileTypeRegistry and
// starts in initialFolder (empty: where the platform chooses). Returns the chosen file, or
// nullptr when the user cancels.
std::shared_ptr<FolderItem> GetOpenFolderItem(const QString& filter, const QString& title = {},
                                              const QString& initialFolder = {});

} // namespace fw
