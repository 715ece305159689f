#pragma once
// Reads a text file as UTF-8, whole or line by line. Opening gives nullptr when the file
// cannot be opened; nothing throws. Bytes that are not UTF-8 read as replacement characters.

#include "framework/files/FolderItem.h"

#include <QFile>
#include <QString>
#include <memory>

namespace fw {

class TextInputStream {
    struct PrivateTag {};

public:
    static std::unique_ptr<TextInputStream> Open(const std::shared_ptr<FolderItem>& file);

    TextInputStream(const QString& path, PrivateTag);
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    // Everything from the current position to the end of the file.
    QString ReadAll();
    // The next line without its line end ("\n" or "\r\n"); empty at the end of the file.
    QString ReadLine();
    bool EndOfFile() const;
    void Close();

private:
    QFile m_file;
};

} // namespace fw
