#include "os/BoundedFile.h"

#include <QFile>

namespace os {

QByteArray BoundedFile::read(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    // Unbuffered: a /proc file is produced as it is read, and the bound must hold for it too.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    QByteArray data;
    while (data.size() < maxBytes) {
        const QByteArray chunk = file.read(maxBytes - data.size());
        if (chunk.isEmpty())
            break;
        data += chunk;
    }
    return data;
}

} // namespace os
