#include "core/ProjectPictureCache.h"

#include "framework/base/UnhandledException.h"
#include "framework/files/SpecialFolders.h"

std::shared_ptr<fw::Picture> ProjectPictureCache::picture(const QString& fileName)
{
    if (const auto cached = m_pictures.value(fileName))
        return cached;

    const auto folder = fw::resourcesFolder();
    if (!folder)
        return nullptr;
    const auto file = folder->Child(fileName);
    if (!file)
        throw fw::NilObjectException(
            QStringLiteral("No file item for the picture \"%1\"").arg(fileName));

    // Picture::open decodes by content, so a ".pct" file holding PNG data reads, and a
    // real PICT file (which Qt cannot decode) counts as unreadable.
    auto result = fw::Picture::open(file->NativePath());
    if (result)
        m_pictures.insert(fileName, result);
    return result;
}

ProjectPictureCache& ProjectPictureCache::shared()
{
    static ProjectPictureCache cache;
    return cache;
}
