/*
 * Encodes text as UTF-8 and writes it through a QFile, gathering failures in one flag that Close
 * turns into the final answer. A stream exists only once Create has opened its file.
 */
#include "framework/files/TextOutputStream.h"

#include "framework/values/EndOfLine.h"

namespace fw {

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const std::shared_ptr<FolderItem>& file)
{
    if (!file || file->IsDirectory())
        return nullptr;
    auto stream = std::make_unique<TextOutputStream>(file->NativePath(), PrivateTag{});
    // Opened without QIODevice::Text, so line ends reach the file exactly as given.
    const bool opened = stream->m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return opened ? std::move(stream) : nullptr;
}

TextOutputStream::TextOutputStream(const QString& path, PrivateTag) : m_file(path) {}

TextOutputStream::~TextOutputStream()
{
    Close();
}

bool TextOutputStream::Write(const QString& text)
{
    if (!m_file.isOpen())
        return false;
    const QByteArray bytes = text.toUtf8();
    const bool written = m_file.write(bytes) == bytes.size();
    // Once set it stays set, so a later good write cannot hide a short one.
    m_failed = m_failed || !written;
    return written;
}

bool TextOutputStream::WriteLine(const QString& text)
{
    return Write(text + EndOfLine());
}

bool TextOutputStream::Close()
{
    if (!m_file.isOpen())
        return !m_failed;
    // QFile's close() ignores flush errors, so the flush is asked first.
    const bool flushed = m_file.flush();
    m_file.close();
    m_failed = m_failed || !flushed || m_file.error() != QFileDevice::NoError;
    return !m_failed;
}

} // namespace fw
