/*
 * Puts files into the temporary folder and reports failure by returning false.
 */
#include "TestBundles.h"

#include <QDir>
#include <QFile>

namespace testbundles {

bool Folder::addCopy(const QString& builtBundle, const QString& fileName) const
{
    // QFile::copy never overwrites, so a name already taken gives false.
    return QFile::copy(builtBundle, QDir(path()).filePath(fileName));
}

bool Folder::addFile(const QString& fileName, const QByteArray& contents) const
{
    QFile file(QDir(path()).filePath(fileName));
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace testbundles
