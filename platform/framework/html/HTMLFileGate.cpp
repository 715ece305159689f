/*
 * Admits a path by comparing text: setRoot stores the resolved root, admit resolves the asked path
 * and tests it against that prefix, and read opens only what admit returned. Until setRoot is
 * given an existing folder, every path is refused.
 */
#include "framework/html/HTMLFileGate.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace fw {
namespace {

// The path with links resolved; for a missing item, its canonical folder and its name.
// Empty when not even the folder exists.
QString canonicalOrParent(const QString& absolutePath)
{
    const QFileInfo info(absolutePath);
    if (info.exists())
        return info.canonicalFilePath();
    // If /book/link points to /etc, a missing /book/link/p.html becomes /etc/p.html and fails the
    // root test.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || info.fileName().isEmpty() || info.fileName() == QLatin1String(".")
        || info.fileName() == QLatin1String(".."))
        return {};
    return folder + QLatin1Char('/') + info.fileName();
}

} // namespace

void HTMLFileGate::setRoot(const QString& folderPath)
{
    m_root = folderPath;
    // Cleared before the checks, so a failed call leaves nothing admitted.
    m_canonicalRoot.clear();
    if (folderPath.isEmpty())
        return;
    const QFileInfo info(folderPath);
    if (!info.isDir())
        return;
    m_canonicalRoot = info.canonicalFilePath();
    // The slash keeps siblings out: /book2/a.html does not start with /book/.
    if (!m_canonicalRoot.endsWith(QLatin1Char('/')))
        m_canonicalRoot += QLatin1Char('/');
}

QString HTMLFileGate::admit(const QString& absolutePath) const
{
    if (m_canonicalRoot.isEmpty() || !QDir::isAbsolutePath(absolutePath))
        return {};
    const QString path = canonicalOrParent(QDir::cleanPath(absolutePath));
    return path.startsWith(m_canonicalRoot) ? path : QString();
}

HTMLFileGate::Read HTMLFileGate::read(const QString& absolutePath, qint64 maxBytes) const
{
    Read result;
    result.path = admit(absolutePath);
    result.inside = !result.path.isEmpty();
    // The outcome stays Missing here, so callers must test inside first.
    if (!result.inside)
        return result;
    LimitedFile::Result file = LimitedFile::read(result.path, maxBytes);
    result.outcome = file.outcome;
    result.bytes = std::move(file.bytes);
    return result;
}

} // namespace fw
