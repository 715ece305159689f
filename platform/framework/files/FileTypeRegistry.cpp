/*
 * Keeps weak references to file types in one process-wide list, which add extends and find
 * searches in order of registration.
 */
#include "framework/files/FileTypeRegistry.h"

#include <vector>

namespace fw {
namespace {

std::vector<std::weak_ptr<FileType>>& types()
{
    static std::vector<std::weak_ptr<FileType>> registered;
    return registered;
}

} // namespace

void FileTypeRegistry::add(const std::shared_ptr<FileType>& type)
{
    if (!type)
        return;
    auto& registered = types();
    // Dropping released types here keeps the list from growing; find merely skips them.
    std::erase_if(registered, [](const std::weak_ptr<FileType>& t) { return t.expired(); });
    registered.push_back(type);
}

std::shared_ptr<FileType> FileTypeRegistry::find(const QString& name)
{
    for (const auto& weak : types())
        if (auto type = weak.lock(); type && type->Name == name)
            return type;
    return nullptr;
}

} // namespace fw
