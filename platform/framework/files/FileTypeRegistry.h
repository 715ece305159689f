#pragma once
// The file types the program has made known, so that a dialog filtered by a type's name can
// offer that type's extensions. The registry holds the types weakly: a type the program has
// released is no longer found. Main thread only, like the dialogs.

#include "framework/files/FileType.h"

#include <QString>
#include <memory>

namespace fw {

class FileTypeRegistry {
public:
    // Later changes to the fields on the type are seen by later look-ups.
    static void add(const std::shared_ptr<FileType>& type);
    // The live type of that name added first, or nullptr.
    static std::shared_ptr<FileType> find(const QString& name);
};

} // namespace fw
