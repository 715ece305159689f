#include "framework/files/BinaryStream.h"

#include <algorithm>
#include <cstring>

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
    return stream->open(QIODevice::ReadWrite | QIODevice::Truncate) ? std::move(stream) : nullptr;
}

BinaryStream::BinaryStream(const QString& path, PrivateTag) : m_file(path) {}

BinaryStream::~BinaryStream()
{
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
    const bool written = m_file.write(bytes) == bytes.size();
    m_failed = m_failed || !written;
    return written;
}

QByteArray BinaryStream::readNumber(int width)
{
    QByteArray bytes = Read(width);
    if (bytes.size() != width)
        return {};
    // The number types are read in host order; bring the file's order to the host's.
    if (m_littleEndian != (QSysInfo::ByteOrder == QSysInfo::LittleEndian))
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

bool BinaryStream::writeNumber(QByteArray bytes)
{
    if (m_littleEndian != (QSysInfo::ByteOrder == QSysInfo::LittleEndian))
        std::reverse(bytes.begin(), bytes.end());
    return Write(bytes);
}

qint32 BinaryStream::ReadInt32()
{
    const QByteArray bytes = readNumber(sizeof(qint32));
    qint32 value = 0;
    if (!bytes.isEmpty())
        std::memcpy(&value, bytes.constData(), sizeof value);
    return value;
}

double BinaryStream::ReadDouble()
{
    const QByteArray bytes = readNumber(sizeof(double));
    double value = 0.0;
    if (!bytes.isEmpty())
        std::memcpy(&value, bytes.constData(), sizeof value);
    return value;
}

bool BinaryStream::WriteInt32(qint32 value)
{
    return writeNumber(QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
}

bool BinaryStream::WriteDouble(double value)
{
    return writeNumber(QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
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
    return !m_file.isOpen() || m_file.atEnd();
}

bool BinaryStream::Close()
{
    if (!m_file.isOpen())
        return !m_failed;
    const bool flushed = !m_file.isWritable() || m_file.flush();
    m_file.close();
    m_failed = m_failed || !flushed || m_file.error() != QFileDevice::NoError;
    return !m_failed;
}

} // namespace fw
