/*
 * Splits a semicolon-separated extension string into trimmed parts, so ".htm; .html;" gives ".htm"
 * and ".html".
 */
#include "framework/files/FileType.h"

namespace fw {

QStringList FileType::ExtensionList() const
{
    QStringList list;
    for (const QString& part : Extensions.split(QLatin1Char(';'))) {
        const QString extension = part.trimmed();
        if (!extension.isEmpty())
            list.append(extension);
    }
    return list;
}

} // namespace fw
