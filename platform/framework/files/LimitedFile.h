#pragma once
// Reads a whole file from outside the program only when it is an ordinary file of bounded
// size: a folder, a device (/dev/zero never ends), a pipe or a socket is refused without
// being read, and so is a file larger than the bound, before anything is allocated for it.
// The checks are made on the file as opened, so a file swapped for another between the check
// and the read is judged as what is read; a file that grows while it is read is cut off at
// the bound and refused. Pipes are opened without waiting for a writer. Any thread; no state.

#include <QByteArray>
#include <QString>

namespace fw {

class LimitedFile {
public:
    enum class Outcome {
        Read,       // `bytes` holds the whole file
        Missing,    // nothing at the path (a symbolic link to nothing included)
        Folder,     // a folder stands at the path
        NotAFile,   // a device, pipe or socket
        TooLarge,   // more than the bound
        Unreadable, // no permission, or a read error
    };

    struct Result {
        Outcome outcome = Outcome::Missing;
        QByteArray bytes; // only when Read
        bool ok() const { return outcome == Outcome::Read; }
    };

    // The file at `path` (symbolic links followed), when it holds at most `maxBytes`.
    static Result read(const QString& path, qint64 maxBytes);
};

} // namespace fw
