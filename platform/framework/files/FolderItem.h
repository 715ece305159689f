#pragma once
// A reference to an item of the file system, a file or a folder, which need not exist. Items
// are shared (std::shared_ptr) and never change the path they stand for; every question asks
// the file system afresh, so an item sees files appear and go.
//
// Look-ups that cannot give an item give nullptr: a relative path, a child name that is not
// a single name, the parent of the root. Operations that change the file system report
// failure as false and never throw.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

namespace fw {

class FolderItem {
    struct PrivateTag {};

public:
    // Absolute paths only; "." and ".." steps and doubled separators are resolved.
    static std::shared_ptr<FolderItem> FromPath(const QString& absolutePath);
    // Turns SaveInfo bytes back into an item; nullptr when they name no existing item.
    static std::shared_ptr<FolderItem> FromSaveInfo(const QByteArray& saveInfo);

    FolderItem(QString cleanPath, PrivateTag);

    // The item of that name inside this folder. nullptr for an empty name, "." or "..", or a
    // name holding a "/" or a NUL, since those would name an item somewhere else.
    std::shared_ptr<FolderItem> Child(const QString& name) const;
    // nullptr for the root folder.
    std::shared_ptr<FolderItem> Parent() const;

    // The last part of the path; empty for the root folder.
    QString Name() const;
    // The full path. An existing folder's path ends with "/", so a folder's path followed by
    // a relative path names an item inside it, and removing it from an item's path inside
    // the folder leaves the relative path.
    QString AbsolutePath() const;
    // The path without a trailing separator, as the operating system takes it.
    const QString& NativePath() const { return m_path; }

    bool Exists() const;
    bool IsDirectory() const;
    // Whether this process may read or change the item (false when it does not exist).
    bool IsReadable() const;
    bool IsWriteable() const;
    // Size in bytes of a file; 0 for a folder or a missing item.
    qint64 Length() const;
    // Invalid when the item does not exist.
    QDateTime ModificationDate() const;

    // Deletes a file or an empty folder.
    bool Delete() const;
    // Creates this folder and any missing folders above it. True when the folder exists
    // afterwards, also when it existed before.
    bool CreateAsFolder() const;
    // Renames this item to the destination, replacing an item there in one step: readers
    // see either the old or the new file, never a partial one. Both must be on the same file
    // system (the same folder always is). On failure nothing changes, the destination
    // included.
    bool MoveTo(const std::shared_ptr<FolderItem>& destination) const;

    // Bytes that identify the item absolutely, for storing a file reference in a file.
    QByteArray SaveInfo() const;

private:
    QString m_path;
};

} // namespace fw
