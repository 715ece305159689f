/*
 * Turns a filter string into an OpenDialogRequest, looking up each type name in FileTypeRegistry,
 * and passes it to the open-dialog seam, whose answer becomes a FolderItem.
 */
#include "framework/files/OpenDialog.h"

#include "framework/files/FileTypeRegistry.h"
#include "framework/seams/Seams.h"

namespace fw {

std::shared_ptr<FolderItem> GetOpenFolderItem(const QString& filter, const QString& title,
                                              const QString& initialFolder)
{
    OpenDialogRequest request;
    request.title = title;
    request.initialFolder = initialFolder;
    for (const QString& part : filter.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        request.filterTypes.append(name);
        // An unregistered name still goes into filterTypes but adds no extensions.
        if (const auto type = FileTypeRegistry::find(name))
            request.extensions.append(type->ExtensionList());
    }
    const QString chosen = seams().openDialog(request);
    // FromPath also gives nullptr for a path that is not absolute.
    return chosen.isEmpty() ? nullptr : FolderItem::FromPath(chosen);
}

} // namespace fw
