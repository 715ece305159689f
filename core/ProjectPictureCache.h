#pragma once
// The read-once store behind the project-picture accessors: one entry per file name of the
// Resources folder. A picture that was read is kept and handed out for the rest of the
// program; a file that could not be read leaves no entry, so the next request reads it again
// (the file may be delivered or repaired while the program runs).

#include "framework/graphics/Picture.h"

#include <QHash>
#include <QString>
#include <memory>

class ProjectPictureCache {
public:
    // The picture in the Resources folder's file of that name, or nullptr when there is no
    // Resources folder or the file is missing or holds no readable picture. Raises
    // fw::NilObjectException when the folder exists but gives no item for the name.
    std::shared_ptr<fw::Picture> picture(const QString& fileName);

    // The store the accessors share.
    static ProjectPictureCache& shared();

private:
    QHash<QString, std::shared_ptr<fw::Picture>> m_pictures;
};
