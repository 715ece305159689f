/*
 * Sorts a file name into one of the page kinds by looking for known endings in it, without opening
 * the file.
 */
#include "help/LDPageKind.h"

#include <QRegularExpression>

LDPageKind pageKindOf(const QString& fileName)
{
    // The patterns are static, so they are built on the first call and reused for later names.
    static const QRegularExpression picture(QStringLiteral("\\.jpeg|\\.jpg|\\.gif|\\.png"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression movie(QStringLiteral("\\.mov|\\.mpeg|\\.mpg|\\.avi|\\.swf"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sound(QStringLiteral("\\.mp3|\\.mp2|\\.aif|\\.wav|\\.mid"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The first match decides, so "notes.txt.html" is PlainText and "photo.png.htm" is Picture;
    // reordering the tests would change both.
    if (fileName.contains(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return LDPageKind::PlainText;
    if (fileName.contains(picture))
        return LDPageKind::Picture;
    if (fileName.contains(movie))
        return LDPageKind::Movie;
    if (fileName.contains(sound))
        return LDPageKind::Sound;
    if (fileName.contains(QStringLiteral(".htm"), Qt::CaseInsensitive))
        return LDPageKind::Html;
    return LDPageKind::NotShown;
}
