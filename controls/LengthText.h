#pragma once
// The program's one definition of lengths as text: the five units of measure with their
// factors and words, the digit-mask formatter, the display masks, the pica form, and the
// grammar that reads a typed length back into points. Pure functions, no widget state: the
// length field, its containers, the coordinate read-out and the controller all format and read
// lengths through here, on the GUI thread or any other.
//
// A length is always a Double in points (1/72 inch). One decimal separator serves display,
// typing and reading alike: the user's locale's (decimalSeparator), so a comma locale types and
// reads "3,5" just as it shows it.

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace LengthText {

// Unit-of-measure codes, shared by the whole system (settings, engine, controls).
constexpr qint32 kPoints = 0;
constexpr qint32 kPicas = 1;
constexpr qint32 kInches = 2;
constexpr qint32 kMillimetres = 3;
constexpr qint32 kCentimetres = 4;

constexpr double kPointsPerPica = 12.0;
constexpr double kPointsPerInch = 72.0;
// Two literals of their own, not 72 / 25.4 and 72 / 2.54, so lengths convert exactly as they
// always have.
constexpr double kPointsPerMillimetre = 2.834645222890516;
constexpr double kPointsPerCentimetre = 28.34645222890516;

// The decimal separator of the default locale (QLocale()), a full stop when the locale has
// none of one character.
QChar decimalSeparator();

// The number formatted with a digit mask such as "-####.0##": "#" is a digit shown only where
// significant (a zero integer part shows nothing, so 0.5 is ".5"), "0" a digit always shown,
// "." the separator, a leading "-" a minus sign for a value below zero that does not round to
// zero. The integer part shows all its digits; the fraction is rounded to the mask's last place
// and its "#" places drop trailing zeros; a fraction left empty shows no separator. Without a
// "-" in the mask a negative value shows its magnitude. Not finite: the empty text.
QString formatWithMask(double value, QStringView mask, QChar separator);

// The display mask of a length field: "-####" with negatives, "####" without; with decimals
// ".0" followed, for digits > 0, by n - 1 "#" where n is digits + 2 for inches, digits + 1 for
// centimetres and digits otherwise. Digits 1 gives "####.0", "####.0##" (inches), "####.0#"
// (centimetres).
QString lengthMask(qint32 units, bool negatives, bool decimals, qint32 digits);

// The pica form: "-" for a length below zero, the whole picas, "p", then the remaining points
// rounded to one place, without a fraction when that is whole: 150 is "12p6", 12 "1p", 6.5
// "0p6.5", -18 "-1p6". A remainder that rounds up to 12 points is carried: 23.96 is "2p".
QString picaText(double points, QChar separator);

// A length in points shown in a unit with a mask (the pica form ignores the mask). Any other
// unit code gives the empty text.
QString lengthText(double points, qint32 units, QStringView mask, QChar separator);

// The unit a word names ("pt", "Picas", "\"", "mm", ...), compared without regard to case.
std::optional<qint32> unitOfWord(QStringView word);

// How a text is read: the field's settings, and whether a text whose unit part is no unit
// word is refused (the commit) or read in the field's unit (typing, where "i" and "cent" are
// words on their way).
struct Grammar {
    bool acceptNegatives = false;
    bool acceptDecimals = true;
    qint32 units = kPoints;
    bool strictUnitWord = true;
    QChar separator = QLatin1Char('.');
};

// Reads a length typed by a person: a number part (digits, "-", the separator), a unit word,
// and for picas a remainder in points ("1p6" is 18 points, "-1p6" -18, "p6" 6, "1 in" 72).
// An empty number reads as 0. Answers nothing for text the grammar refuses and for a value that
// is not finite.
std::optional<double> parseLength(QStringView text, const Grammar& grammar);

} // namespace LengthText
