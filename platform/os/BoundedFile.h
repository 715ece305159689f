#pragma once
// Reads the start of a small system file. /proc files report no size and some system files
// can be large (cpuinfo on a many-core machine), so every read stops at a fixed bound.

#include <QByteArray>
#include <QString>

namespace os {

class BoundedFile {
public:
    static constexpr qint64 kMaxBytes = 64 * 1024;

    // At most maxBytes from the start of the file; empty when it is missing or unreadable.
    static QByteArray read(const QString& path, qint64 maxBytes = kMaxBytes);
};

} // namespace os
