#pragma once
// Decides which local files an HTML view may read on a page's behalf, and reads them: the one
// way a file of a book shown in the view (a page, a picture, a style sheet, a document the
// book's reader parses, a page searched) is read.
//
// Containment: only files inside the root folder. Paths are compared after resolving
// symbolic links and "." and ".." steps, so neither a link in the folder nor a "../" in a
// page leads out of it. A file that does not exist is judged by its folder, so a link to a
// missing page inside the root still loads (and reports the missing file) while one outside
// is refused.
//
// Size: a file is read only when it is an ordinary file of at most kMaxFileBytes, 16 MB, far
// beyond any page a book holds; a device, pipe or socket, or a larger file, is refused
// without being read (LimitedFile), so no file of the folder can exhaust memory or block.
// GUI thread only.

#include "framework/files/LimitedFile.h"

#include <QByteArray>
#include <QString>

namespace fw {

class HTMLFileGate {
public:
    // The most a file read through the gate may hold.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    // What reading a file through the gate gave.
    struct Read {
        bool inside = false; // within the root folder; when false, nothing was read
        QString path;        // the path read (symbolic links resolved); empty when outside
        LimitedFile::Outcome outcome = LimitedFile::Outcome::Missing;
        QByteArray bytes; // the whole file when ok()
        bool ok() const { return inside && outcome == LimitedFile::Outcome::Read; }
    };

    // The folder whose files may be read; an empty path allows nothing.
    void setRoot(const QString& folderPath);
    const QString& root() const { return m_root; }

    // The path to read for the file at this absolute path (symbolic links resolved) when it
    // lies inside the root folder; empty when it does not. Callers read the returned path,
    // never the one they asked about, so what is read is what was judged.
    QString admit(const QString& absolutePath) const;

    // The whole file at this absolute path, when it lies inside the root folder and is an
    // ordinary file of at most `maxBytes`.
    Read read(const QString& absolutePath, qint64 maxBytes = kMaxFileBytes) const;

private:
    QString m_root;          // as given
    QString m_canonicalRoot; // symbolic links resolved, ending with "/"; empty when none
};

} // namespace fw
