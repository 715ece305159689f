/*
 * Works out folders from the executable's place and from environment variables, asking afresh on
 * each call. The one piece of state is the resources override, which setResourcesFolder writes and
 * resourcesFolder consults first.
 */
#include "framework/files/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace fw {
namespace {

std::shared_ptr<FolderItem>& resourcesOverride()
{
    static std::shared_ptr<FolderItem> folder;
    return folder;
}

// XDG: a relative path in these variables is invalid and must be ignored.
std::shared_ptr<FolderItem> absoluteFromEnvironment(const char* variable)
{
    const QString value = qEnvironmentVariable(variable);
    return value.startsWith(QLatin1Char('/')) ? FolderItem::FromPath(value) : nullptr;
}

} // namespace

std::shared_ptr<FolderItem> executableFolder()
{
    // applicationDirPath needs the application object.
    if (QCoreApplication::instance() == nullptr)
        return nullptr;
    return FolderItem::FromPath(QCoreApplication::applicationDirPath());
}

std::shared_ptr<FolderItem> resourcesFolder()
{
    std::shared_ptr<FolderItem> folder = resourcesOverride();
    if (!folder) {
        const auto executable = executableFolder();
        folder = executable ? executable->Child(QStringLiteral("Resources")) : nullptr;
    }
    // The override is checked too: if it is not a folder the answer is nullptr, without falling
    // back to the one beside the executable.
    return folder && folder->IsDirectory() ? folder : nullptr;
}

void setResourcesFolder(std::shared_ptr<FolderItem> folder)
{
    resourcesOverride() = std::move(folder);
}

std::shared_ptr<FolderItem> userPreferencesFolder()
{
    if (auto folder = absoluteFromEnvironment("XDG_CONFIG_HOME"))
        return folder;
    // Reached when XDG_CONFIG_HOME is unset, empty or relative.
    const auto home = absoluteFromEnvironment("HOME");
    return home ? home->Child(QStringLiteral(".config")) : nullptr;
}

std::shared_ptr<FolderItem> sharedPreferencesFolder()
{
    // "etc:/opt/xdg:/etc/xdg" gives /opt/xdg, as the relative entry is skipped. An unset variable
    // splits into one empty entry and so reaches the default.
    const QStringList entries = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'));
    for (const QString& entry : entries)
        if (entry.startsWith(QLatin1Char('/')))
            return FolderItem::FromPath(entry);
    return FolderItem::FromPath(QStringLiteral("/etc/xdg"));
}

} // namespace fw
