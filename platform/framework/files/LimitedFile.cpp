/*
 * Reads a file in two stages: its status is judged by path, then again on the opened descriptor,
 * and only then are bytes collected in chunks up to the bound. Both judgements share judge, and
 * failed system calls are sorted by failureOf, so read reports one Outcome for each way it can
 * end.
 */
#include "framework/files/LimitedFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

// Outcome::Read here means only that nothing speaks against reading. The type is tested before the
// size, since only a regular file's size is compared with the bound.
LimitedFile::Outcome judge(const struct stat& status, qint64 maxBytes)
{
    if (S_ISDIR(status.st_mode))
        return LimitedFile::Outcome::Folder;
    if (!S_ISREG(status.st_mode))
        return LimitedFile::Outcome::NotAFile;
    if (status.st_size > maxBytes)
        return LimitedFile::Outcome::TooLarge;
    return LimitedFile::Outcome::Read;
}

// ENOTDIR means a parent in the path is not a folder, and ELOOP too many symbolic links; both
// count as nothing being there.
LimitedFile::Outcome failureOf(int error)
{
    return error == ENOENT || error == ENOTDIR || error == ELOOP ? LimitedFile::Outcome::Missing
                                                                 : LimitedFile::Outcome::Unreadable;
}

// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

LimitedFile::Result LimitedFile::read(const QString& path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // Judged before opening: opening a device may already do something.
    if (name.isEmpty() || ::stat(name.constData(), &status) != 0)
        return {name.isEmpty() ? Outcome::Missing : failureOf(errno), {}};
    if (const Outcome early = judge(status, maxBytes); early != Outcome::Read)
        return {early, {}};

    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0)
        return {failureOf(errno), {}};
    if (::fstat(file.fd(), &status) != 0)
        return {Outcome::Unreadable, {}};
    if (const Outcome opened = judge(status, maxBytes); opened != Outcome::Read)
        return {opened, {}};

    QByteArray bytes;
    // The size was just judged, so this reserves at most maxBytes.
    bytes.reserve(static_cast<qsizetype>(status.st_size));
    for (;;) {
        // One byte past the bound tells a file that grew beyond it.
        const qint64 room = std::min(kChunkBytes, maxBytes + 1 - bytes.size());
        // With a bound of 100, a file of 100 bytes leaves room for 1 more and the next read
        // returns 0, ending the loop. If 101 bytes arrive, room is 0 and the file is refused.
        if (room <= 0)
            return {Outcome::TooLarge, {}};
        const qsizetype before = bytes.size();
        bytes.resize(before + static_cast<qsizetype>(room));
        const ssize_t got = ::read(file.fd(), bytes.data() + before, static_cast<size_t>(room));
        if (got < 0 && errno == EINTR) {
            // Takes back the space added for this attempt, so unread filler never counts as
            // content.
            bytes.resize(before);
            continue;
        }
        if (got < 0)
            return {Outcome::Unreadable, {}};
        // A read may return less than asked for; the unused tail is cut off.
        bytes.resize(before + got);
        if (got == 0)
            break;
    }
    return {Outcome::Read, bytes};
}

} // namespace fw
