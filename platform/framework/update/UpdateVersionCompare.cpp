#include "framework/update/UpdateVersionCompare.h"

#include <QList>

namespace fw {
namespace {

struct Part {
    bool number = false;
    QString text; // digits without leading zeros, or letters
};

// Runs of digits and runs of letters; everything else only separates.
QList<Part> partsOf(const QString& version)
{
    QList<Part> parts;
    qsizetype i = 0;
    while (i < version.size()) {
        const QChar c = version[i];
        if (!c.isLetterOrNumber()) {
            ++i;
            continue;
        }
        const bool digit = c.isDigit();
        const qsizetype start = i;
        while (i < version.size() && version[i].isLetterOrNumber() && version[i].isDigit() == digit)
            ++i;
        Part part{digit, version.mid(start, i - start)};
        if (digit) {
            qsizetype zeros = 0;
            while (zeros + 1 < part.text.size() && part.text[zeros] == QLatin1Char('0'))
                ++zeros;
            part.text.remove(0, zeros);
        }
        parts.append(part);
    }
    return parts;
}

int compareParts(const Part& a, const Part& b)
{
    if (a.number && b.number) {
        // Without leading zeros the longer number is the larger one, so no digit count
        // overflows an integer type.
        if (a.text.size() != b.text.size())
            return a.text.size() < b.text.size() ? -1 : 1;
        return a.text.compare(b.text);
    }
    // A number beats letters in the same place: "1.0.1" is past "1.0b".
    if (a.number != b.number)
        return a.number ? 1 : -1;
    return a.text.compare(b.text, Qt::CaseInsensitive);
}

// What a version's remaining parts say against a version that has ended: further numbers
// other than zero make it newer, letters make it a pre-release and so older.
int compareTail(const QList<Part>& parts, qsizetype from)
{
    for (qsizetype i = from; i < parts.size(); ++i) {
        if (!parts[i].number)
            return -1;
        if (parts[i].text != QLatin1String("0"))
            return 1;
    }
    return 0;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

int compareVersions(const QString& a, const QString& b)
{
    const QList<Part> left = partsOf(a);
    const QList<Part> right = partsOf(b);
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (const int order = compareParts(left[i], right[i]))
            return sign(order);
    }
    if (left.size() > common)
        return compareTail(left, common);
    if (right.size() > common)
        return -compareTail(right, common);
    return 0;
}

} // namespace fw
