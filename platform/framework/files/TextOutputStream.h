#pragma once
// Writes a text file as UTF-8. Creating gives nullptr when the file cannot be created; writes
// report failure as false and nothing throws. The file closes when the stream goes, but only
// Close tells whether everything reached the file.

#include "framework/files/FolderItem.h"

#include <QFile>
#include <QString>
#include <memory>

namespace fw {

class TextOutputStream {
    struct PrivateTag {};

public:
    // A new empty file, replacing any file of that name.
    static std::unique_ptr<TextOutputStream> Create(const std::shared_ptr<FolderItem>& file);

    TextOutputStream(const QString& path, PrivateTag);
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;
    ~TextOutputStream();

    bool Write(const QString& text);
    // The text followed by the platform's end-of-line sequence.
    bool WriteLine(const QString& text);
    // False when any write since the file was created failed or the last bytes could not be
    // flushed.
    bool Close();

private:
    QFile m_file;
    bool m_failed = false;
};

} // namespace fw
