/*
 * Wraps a read-only QFile and decodes its bytes as UTF-8, with ReadAll and ReadLine advancing the
 * same position.
 */
#include "framework/files/TextInputStream.h"

namespace fw {

std::unique_ptr<TextInputStream> TextInputStream::Open(const std::shared_ptr<FolderItem>& file)
{
    if (!file || file->IsDirectory() || !file->Exists())
        return nullptr;
    auto stream = std::make_unique<TextInputStream>(file->NativePath(), PrivateTag{});
    return stream->m_file.open(QIODevice::ReadOnly) ? std::move(stream) : nullptr;
}

TextInputStream::TextInputStream(const QString& path, PrivateTag) : m_file(path) {}

QString TextInputStream::ReadAll()
{
    return m_file.isOpen() ? QString::fromUtf8(m_file.readAll()) : QString();
}

QString TextInputStream::ReadLine()
{
    if (!m_file.isOpen())
        return {};
    // An empty line and the end of the file both give an empty string, so loops should test
    // EndOfFile.
    QByteArray line = m_file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    // Must follow the "\n" step: "a\r\n" becomes "a\r", then "a".
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

bool TextInputStream::EndOfFile() const
{
    return !m_file.isOpen() || m_file.atEnd();
}

void TextInputStream::Close()
{
    m_file.close();
}

} // namespace fw
