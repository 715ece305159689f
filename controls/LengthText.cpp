/*
 * Turns lengths in points into text and typed text back into points. On the way out, lengthText
 * divides by the unit's factor and formatWithMask lays out the digits, while picas take their own
 * path through picaText, which uses the same formatter for the remainder. On the way in,
 * parseLength cuts the text into number, unit word and remainder, checks them against the grammar
 * and multiplies by the same factors. The separator is handed in by the caller, so display and
 * reading agree only when both get the same one. Input that cannot be shown gives an empty text,
 * and input that cannot be read gives no value.
 */
#include "controls/LengthText.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace LengthText {
namespace {

// Several words may share a unit code, but each word stands in the table once, so the order of the
// entries does not affect unitOfWord.
struct UnitWord {
    const char* word;
    qint32 units;
};

// The words the grammar reads as a unit. There is no singular "inch" and no word with a
// trailing full stop.
constexpr std::array<UnitWord, 16> kUnitWords{{
    {"point", kPoints},
    {"points", kPoints},
    {"pt", kPoints},
    {"pts", kPoints},
    {"pica", kPicas},
    {"picas", kPicas},
    {"p", kPicas},
    {"in", kInches},
    {"inches", kInches},
    {"\"", kInches},
    {"mm", kMillimetres},
    {"millimeter", kMillimetres},
    {"millimeters", kMillimetres},
    {"cm", kCentimetres},
    {"centimeter", kCentimetres},
    {"centimeters", kCentimetres},
}};

// Tests single characters only: a "-" passes at any position, and whether the arrangement makes
// sense is left to parseLength and numberOf. A blank is no number character, so it ends a number.
bool isNumberChar(QChar ch, QChar separator)
{
    return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('-')
           || ch == separator;
}

// A run of number characters as a number: an optional leading "-", digits, at most one
// separator. Empty, "-" and a lone separator are 0. Nothing for any other arrangement, or for a
// number too large to be finite.
std::optional<double> numberOf(QStringView part, QChar separator)
{
    bool negative = part.startsWith(QLatin1Char('-'));
    if (negative)
        part = part.mid(1);
    // The leading minus is already cut off, so "--5" and "1-2" both fail here, as does "1.2.3".
    if (part.contains(QLatin1Char('-')) || part.count(separator) > 1)
        return std::nullopt;
    // With a comma as separator, "-,5" has an empty whole part and the fraction "5", and is
    // rebuilt as "-0.5"; a bare "-" becomes "-0.0".
    const qsizetype point = part.indexOf(separator);
    const QStringView whole = point < 0 ? part : part.left(point);
    const QStringView fraction = point < 0 ? QStringView() : part.mid(point + 1);
    // Always "digits.digits", which the C locale reads the same everywhere.
    const QString plain = QStringLiteral("%1%2.%3")
                              .arg(negative ? QStringLiteral("-") : QString())
                              .arg(whole.isEmpty() ? QStringLiteral("0") : whole.toString())
                              .arg(fraction.isEmpty() ? QStringLiteral("0") : fraction.toString());
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The factor 0 marks an unknown code; lengthText tests for it before it divides.
double pointsPerUnit(qint32 units)
{
    switch (units) {
    case kPoints:
        return 1.0;
    case kPicas:
        return kPointsPerPica;
    case kInches:
        return kPointsPerInch;
    case kMillimetres:
        return kPointsPerMillimetre;
    case kCentimetres:
        return kPointsPerCentimetre;
    default:
        return 0.0;
    }
}

} // namespace

QChar decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    // The parser and formatter compare and insert the separator as one QChar, so a longer one
    // cannot be used.
    return point.size() == 1 ? point.at(0) : QLatin1Char('.');
}

QString formatWithMask(double value, QStringView mask, QChar separator)
{
    if (!std::isfinite(value))
        return {};
    // The sign slot is cut off first, so that the counts below see digit places only.
    const bool signSlot = mask.startsWith(QLatin1Char('-'));
    if (signSlot)
        mask = mask.mid(1);
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QStringView wholeMask = point < 0 ? mask : mask.left(point);
    const QStringView fractionMask = point < 0 ? QStringView() : mask.mid(point + 1);
    const qsizetype places = fractionMask.size();
    // For the fraction mask "0##" there are 3 places, of which 1 is fixed. With no "0" in it
    // lastIndexOf gives -1, so the count is 0.
    const qsizetype fixedPlaces = fractionMask.lastIndexOf(QLatin1Char('0')) + 1;
    const qsizetype fixedWholeDigits = wholeMask.count(QLatin1Char('0'));

    // The magnitude is rounded to all places of the mask; the sign is decided further down from
    // these rounded digits. With three places 2.5 becomes "2.500".
    const QString digits = QString::number(std::abs(value), 'f', int(places));
    const qsizetype digitsPoint = digits.indexOf(QLatin1Char('.'));
    QString whole = digitsPoint < 0 ? digits : digits.left(digitsPoint);
    QString fraction = digitsPoint < 0 ? QString() : digits.mid(digitsPoint + 1);

    // Takes off the lone zero of "0.500" too; only "0" places in the mask put zeros back.
    while (!whole.isEmpty() && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.size() < fixedWholeDigits)
        whole.prepend(QString(fixedWholeDigits - whole.size(), QLatin1Char('0')));
    // With one fixed place "500" shrinks to "5", and "000" stops at "0", so 2 shows as "2.0".
    while (fraction.size() > fixedPlaces && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);

    // Looks at the rounded digits, not at the value: -0.0004 at three places is "0.000" and must
    // not show a minus sign.
    bool nonZero = false;
    for (QChar ch : digits)
        nonZero = nonZero || (ch >= QLatin1Char('1') && ch <= QLatin1Char('9'));

    QString text;
    if (signSlot && value < 0 && nonZero)
        text += QLatin1Char('-');
    text += whole;
    if (!fraction.isEmpty())
        text += separator + fraction;
    return text;
}

QString lengthMask(qint32 units, bool negatives, bool decimals, qint32 digits)
{
    QString mask = negatives ? QStringLiteral("-####") : QStringLiteral("####");
    if (!decimals)
        return mask;
    mask += QStringLiteral(".0");
    // Digits of 0 leave just ".0" in every unit; without this test inches would still gain a "#"
    // from their two extra places.
    if (digits != 0) {
        const qint32 n = units == kInches        ? digits + 2
                         : units == kCentimetres ? digits + 1
                                                 : digits;
        // The ".0" is already the first of the n places. Centimetres with 2 digits have n = 3 and
        // get two "#": "####.0##".
        if (n > 1)
            mask += QString(n - 1, QLatin1Char('#'));
    }
    return mask;
}

QString picaText(double points, QChar separator)
{
    if (!std::isfinite(points))
        return {};
    // Truncation goes toward zero, so picas carries the sign of the length: -18 gives -1, and the
    // remainder below is |-18 + 12| = 6.
    const double picas = std::trunc(std::trunc(points) / kPointsPerPica);
    double wholePicas = std::abs(picas);
    // The remainder is rounded to the place it is shown with before it is written, so that a
    // remainder of 11.96 points carries into the picas instead of showing as "12.0".
    double remainder = std::round(std::abs(points - kPointsPerPica * picas) * 10.0) / 10.0;
    if (remainder >= kPointsPerPica) {
        wholePicas += 1.0;
        remainder -= kPointsPerPica;
    }
    // A whole remainder takes the mask without a fraction, under which 0 shows nothing: 12 points
    // end as "1p", not "1p.0".
    const bool whole = remainder == std::floor(remainder);
    QString text;
    // Judged after the rounding, so -0.04 points reads "0p" without a sign.
    if (points < 0 && (wholePicas > 0 || remainder > 0))
        text += QLatin1Char('-');
    text += QString::number(wholePicas, 'f', 0) + QLatin1Char('p');
    text += formatWithMask(remainder, whole ? u"####" : u"####.0", separator);
    return text;
}

QString lengthText(double points, qint32 units, QStringView mask, QChar separator)
{
    if (units == kPicas)
        return picaText(points, separator);
    const double factor = pointsPerUnit(units);
    if (factor == 0.0)
        return {};
    return formatWithMask(points / factor, mask, separator);
}

std::optional<qint32> unitOfWord(QStringView word)
{
    // The whole word must match, not its beginning. The caller trims blanks, since none are
    // skipped here.
    for (const UnitWord& entry : kUnitWords)
        if (word.compare(QLatin1String(entry.word), Qt::CaseInsensitive) == 0)
            return entry.units;
    return std::nullopt;
}

std::optional<double> parseLength(QStringView text, const Grammar& grammar)
{
    const QChar separator = grammar.separator;
    // Two scans cut the text in three: "1p6" gives "1", "p" and "6", and "1 in" gives "1", "in"
    // and nothing. In "1 6" the middle part is a blank, which trims to empty and so names no unit.
    qsizetype unitStart = 0;
    while (unitStart < text.size() && isNumberChar(text[unitStart], separator))
        ++unitStart;
    qsizetype remainderStart = unitStart;
    while (remainderStart < text.size() && !isNumberChar(text[remainderStart], separator))
        ++remainderStart;
    const QStringView numberPart = text.left(unitStart).trimmed();
    const QStringView unitPart = text.mid(unitStart, remainderStart - unitStart).trimmed();
    const QStringView remainderPart = text.mid(remainderStart).trimmed();

    const qsizetype minusSigns = numberPart.count(QLatin1Char('-'));
    const bool signOk = grammar.acceptNegatives
                            ? minusSigns == 0 || (minusSigns == 1 && numberPart.startsWith(u'-'))
                            : minusSigns == 0;
    const qsizetype points = numberPart.count(separator);
    const bool pointOk = grammar.acceptDecimals ? points <= 1 : points == 0;
    if (!signOk || !pointOk)
        return std::nullopt;

    // The field's own unit holds unless a known word replaces it. Without strictUnitWord an
    // unknown word is passed over, so "3 i" still reads as 3 of the field's unit.
    qint32 units = grammar.units;
    if (!unitPart.isEmpty()) {
        if (const auto named = unitOfWord(unitPart))
            units = *named;
        else if (grammar.strictUnitWord)
            return std::nullopt;
    }

    // After a unit word only picas may carry a second number, and it must be unsigned with at most
    // one separator: "1p6" passes, "1in6" and "1p-6" are refused.
    if (!unitPart.isEmpty() && !remainderPart.isEmpty()) {
        bool allNumber = true;
        for (QChar ch : remainderPart)
            allNumber = allNumber && isNumberChar(ch, separator);
        if (units != kPicas || !allNumber || remainderPart.contains(u'-')
            || remainderPart.count(separator) > 1)
            return std::nullopt;
    }

    const auto number = numberOf(numberPart, separator);
    if (!number)
        return std::nullopt;
    double value = *number * pointsPerUnit(units);
    if (units == kPicas) {
        // Only blanks between two numbers leave the remainder untested: its leading number
        // still counts ("1 6" in picas is 18 points).
        qsizetype end = 0;
        while (end < remainderPart.size() && isNumberChar(remainderPart[end], separator))
            ++end;
        const auto remainder = numberOf(remainderPart.left(end), separator);
        if (!remainder)
            return std::nullopt;
        // The remainder extends the length away from zero: "-1p6" is -12 - 6 = -18. The typed sign
        // is tested rather than the value, so "-0p6" comes out as -6.
        value = numberPart.startsWith(u'-') ? value - *remainder : value + *remainder;
    }
    // Both numbers were finite, but the multiplication may have overflowed.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace LengthText
