/*
 * Wraps a QFile for raw bytes and fixed-width numbers. Open and Create hand out a stream only once
 * its file is open, and the number calls convert byte order and then go through Read and Write. A
 * failed write is remembered in m_failed until Close reports it.
 */
#include "framework/files/BinaryStream.h"

#include <QtEndian>

namespace fw {

std::unique_ptr<BinaryStream> BinaryStream::Open(const std::shared_ptr<FolderItem>& file,
                                                 bool writeable)
{
    if (!file || file->IsDirectory() || !file->Exists())
        return nullptr;
    auto stream = std::make_unique<BinaryStream>(file->NativePath(), PrivateTag{});
    const QIODevice::OpenMode mode = writeable ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    return stream->open(mode) ? std::move(stream) : nullptr;
}

std::unique_ptr<BinaryStream> BinaryStream::Create(const std::shared_ptr<FolderItem>& file)
{
    if (!file || file->IsDirectory())
        return nullptr;
    auto stream = std::make_unique<BinaryStream>(file->NativePath(), PrivateTag{});
    // ReadWrite creates a missing file, and Truncate empties an existing one.
    return stream->open(QIODevice::ReadWrite | QIODevice::Truncate) ? std::move(stream) : nullptr;
}

BinaryStream::BinaryStream(const QString& path, PrivateTag) : m_file(path) {}

BinaryStream::~BinaryStream()
{
    // The result is lost here, so a caller who must know that the bytes arrived calls Close first.
    Close();
}

bool BinaryStream::open(QIODevice::OpenMode mode)
{
    return m_file.open(mode);
}

QByteArray BinaryStream::Read(qint64 count)
{
    if (count <= 0 || !m_file.isOpen())
        return {};
    return m_file.read(count);
}

bool BinaryStream::Write(const QByteArray& bytes)
{
    if (!m_file.isOpen() || !m_file.isWritable())
        return false;
    // QFile buffers, so true here doesn't yet mean the bytes reached the file; a full disk may
    // show only in Close.
    const bool written = m_file.write(bytes) == bytes.size();
    m_failed = m_failed || !written;
    return written;
}

template <class T>
T BinaryStream::readNumber()
{
    // A short read gives zero, which looks the same as a stored zero. The bytes 00 00 01 00 read
    // as 256 big-endian and 65536 little-endian.
    const QByteArray bytes = Read(sizeof(T));
    if (bytes.size() != qsizetype(sizeof(T)))
        return T{};
    return m_littleEndian ? qFromLittleEndian<T>(bytes.constData())
                          : qFromBigEndian<T>(bytes.constData());
}

template <class T>
bool BinaryStream::writeNumber(T value)
{
    QByteArray bytes(sizeof(T), Qt::Uninitialized);
    if (m_littleEndian)
        qToLittleEndian(value, bytes.data());
    else
        qToBigEndian(value, bytes.data());
    return Write(bytes);
}

qint32 BinaryStream::ReadInt32()
{
    return readNumber<qint32>();
}

double BinaryStream::ReadDouble()
{
    return readNumber<double>();
}

bool BinaryStream::WriteInt32(qint32 value)
{
    return writeNumber(value);
}

bool BinaryStream::WriteDouble(double value)
{
    return writeNumber(value);
}

qint64 BinaryStream::Position() const
{
    return m_file.isOpen() ? m_file.pos() : 0;
}

bool BinaryStream::SetPosition(qint64 position)
{
    return m_file.isOpen() && position >= 0 && m_file.seek(position);
}

qint64 BinaryStream::Length() const
{
    return m_file.isOpen() ? m_file.size() : 0;
}

bool BinaryStream::EndOfFile() const
{
    // A closed stream counts as ended, so loops that read until the end stop.
    return !m_file.isOpen() || m_file.atEnd();
}

bool BinaryStream::Close()
{
    // Closing again repeats the first answer.
    if (!m_file.isOpen())
        return !m_failed;
    // Flushed separately because QFile::close returns nothing.
    const bool flushed = !m_file.isWritable() || m_file.flush();
    m_file.close();
    m_failed = m_failed || !flushed || m_file.error() != QFileDevice::NoError;
    return !m_failed;
}

} // namespace fw
