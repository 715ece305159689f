#include "framework/files/AtomicFileWrite.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

// Closes the descriptor and removes the temporary file unless it was handed over.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray& folderPath, const QString& baseName)
    {
        // O_EXCL makes each name ours alone; a few tries get past a name that happens to be
        // taken. Mode 0666 lets the umask decide, as for any file the user creates.
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
            m_path = folderPath + '/'
                     + QFile::encodeName(QLatin1Char('.') + baseName + QLatin1Char('.') + suffix);
            m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        close();
        if (!m_kept)
            ::unlink(m_path.constData());
    }

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const QByteArray& path() const { return m_path; }

    bool close()
    {
        if (m_fd < 0)
            return true;
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        return closed;
    }
    void keep() { m_kept = true; }

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_kept = false;
};

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::shared_ptr<FolderItem>& file, const QByteArray& bytes)
{
    if (!file || file->IsDirectory())
        return false;
    const auto folder = file->Parent();
    if (!folder || !folder->IsDirectory())
        return false;

    const QByteArray folderPath = QFile::encodeName(folder->NativePath());
    TemporaryFile temporary(folderPath, file->Name());
    if (!temporary.isOpen())
        return false;

    struct stat existing {};
    if (::stat(QFile::encodeName(file->NativePath()).constData(), &existing) == 0
        && ::fchmod(temporary.fd(), existing.st_mode & 07777) != 0)
        return false;

    // The data must be on the disk before the rename makes it the file: otherwise a crash
    // right after the rename could leave an empty file under the old name.
    if (!writeAll(temporary.fd(), bytes) || ::fsync(temporary.fd()) != 0 || !temporary.close())
        return false;

    const auto temporaryItem = FolderItem::FromPath(QFile::decodeName(temporary.path()));
    if (!temporaryItem || !temporaryItem->MoveTo(file))
        return false;
    temporary.keep();

    // Makes the rename itself durable. The new file is in place whatever this answers, so a
    // failure here does not turn the write into a failure.
    const int folderFd = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace fw
