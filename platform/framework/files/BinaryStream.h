#pragma once
// Byte access to a file. Opening gives nullptr when the file cannot be opened; reads give what
// the file holds (fewer bytes at its end) and writes report failure as false. Nothing throws.
// The file closes when the stream goes, or earlier with Close.

#include "framework/files/FolderItem.h"

#include <QByteArray>
#include <QFile>
#include <memory>

namespace fw {

class BinaryStream {
    struct PrivateTag {};

public:
    // An existing file, for reading, or for reading and writing when writeable is true.
    static std::unique_ptr<BinaryStream> Open(const std::shared_ptr<FolderItem>& file,
                                              bool writeable = false);
    // A new empty file for reading and writing, replacing any file of that name.
    static std::unique_ptr<BinaryStream> Create(const std::shared_ptr<FolderItem>& file);

    BinaryStream(const QString& path, PrivateTag);
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;
    ~BinaryStream();

    // Up to count bytes from the position on.
    QByteArray Read(qint64 count);
    bool Write(const QByteArray& bytes);

    // Byte order of the number reads and writes. Big-endian unless set, so a file reads the
    // same on every machine.
    bool LittleEndian() const { return m_littleEndian; }
    void SetLittleEndian(bool littleEndian) { m_littleEndian = littleEndian; }
    // 0 when fewer than 4 or 8 bytes are left; the position still moves past what was read.
    qint32 ReadInt32();
    double ReadDouble();
    bool WriteInt32(qint32 value);
    bool WriteDouble(double value);

    qint64 Position() const;
    bool SetPosition(qint64 position);
    qint64 Length() const;
    bool EndOfFile() const;

    // Flushes and closes; false when written bytes could not all reach the file. Reads and
    // writes after Close fail.
    bool Close();

private:
    bool open(QIODevice::OpenMode mode);
    // A number in the stream's byte order; T{} when fewer bytes than its width are left.
    template <class T>
    T readNumber();
    template <class T>
    bool writeNumber(T value);

    QFile m_file;
    bool m_littleEndian = false;
    bool m_failed = false;
};

} // namespace fw
