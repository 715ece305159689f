/*
 * Joins a relative path onto the root; QDir returns an absolute path unchanged, which would bypass
 * the root.
 */
#include "os/SystemSources.h"

#include <QDir>

namespace os {

QString SystemSources::path(const QString& relative) const
{
    return QDir(root).filePath(relative);
}

} // namespace os
