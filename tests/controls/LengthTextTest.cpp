// Lengths as text: the digit-mask formatter, the display masks, the pica form and the grammar,
// each as a table of cases, in the C locale's separator and in a comma locale's.
#include "controls/LengthText.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <span>

namespace {

using LengthText::Grammar;

constexpr QChar kPoint = QLatin1Char('.');
constexpr QChar kComma = QLatin1Char(',');

// In a mask, 0 is a place that is written regardless and # one that shows a digit when there is
// one to show; a leading - is the slot for a minus sign.
struct MaskCase {
    double value;
    const char16_t* mask;
    QChar separator;
    const char16_t* expected;
};

TEST(LengthFormat, DigitMasksShowSignificantDigitsRoundedToTheLastPlace)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rounding goes to the last place of the mask: 10 / 2.8346 is 3.528, so .0 gives 3.5, and 1.96
    // carries into 2.0. The # places drop trailing zeros, so 1.0 with .0## stays 1.0 while 1.25
    // shows both digits. 00.0 pads 5 to 05.0. With no 0 in the mask a zero value leaves no text,
    // and neither do NaN and infinity.
    const MaskCase cases[] = {
        {0.5, u"####.0##", kPoint, u".5"}, // a zero integer part shows nothing
        {1.0, u"####.0##", kPoint, u"1.0"},
        {1.25, u"####.0##", kPoint, u"1.25"},
        {0.0, u"####.0##", kPoint, u".0"},
        {10 / 2.834645222890516, u"####.0", kPoint, u"3.5"},
        {10 / 28.34645222890516, u"####.0#", kPoint, u".35"},
        {-5.0, u"-####.0", kPoint, u"-5.0"},
        {-7.2, u"-####.0", kPoint, u"-7.2"},
        {5.0, u"-####.0", kPoint, u"5.0"},
        {-5.0, u"####.0", kPoint, u"5.0"},  // no sign slot: the magnitude
        {-0.01, u"-####.0", kPoint, u".0"}, // rounds to zero: no sign
        {0.0, u"####", kPoint, u""},
        {6.0, u"####", kPoint, u"6"},
        {1234567.26, u"####.0", kPoint, u"1234567.3"}, // the integer part is never cut
        {1.96, u"####.0", kPoint, u"2.0"},
        {5.0, u"00.0", kPoint, u"05.0"},
        {3.5, u"####.0", kComma, u"3,5"},
        {nan, u"####.0", kPoint, u""},
        {std::numeric_limits<double>::infinity(), u"####.0", kPoint, u""},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(LengthText::formatWithMask(c.value, c.mask, c.separator),
                  QString::fromUtf16(c.expected))
            << c.value << " with " << QString::fromUtf16(c.mask).toStdString();
}

TEST(LengthFormat, DisplayMasksFollowTheUnitAndTheFieldsSettings)
{
    struct Case {
        qint32 units;
        bool negatives, decimals;
        qint32 digits;
        const char* expected;
    };
    // digits counts fraction places, the first of them a 0: one digit gives .0. Inches add two #
    // places and centimetres one, so inches with 2 digits get .0###. With 0 digits the fraction is
    // .0 and inches add nothing. Without decimals there is no fraction, whatever digits says.
    const Case cases[] = {
        {LengthText::kPoints, false, true, 1, "####.0"},
        {LengthText::kMillimetres, false, true, 1, "####.0"},
        {LengthText::kInches, false, true, 1, "####.0##"},
        {LengthText::kCentimetres, false, true, 1, "####.0#"},
        {LengthText::kPoints, true, true, 1, "-####.0"},
        {LengthText::kInches, false, true, 0, "####.0"},
        {LengthText::kInches, true, true, 2, "-####.0###"},
        {LengthText::kPoints, false, false, 1, "####"},
        {LengthText::kCentimetres, true, false, 3, "-####"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LengthText::lengthMask(c.units, c.negatives, c.decimals, c.digits),
                  QString::fromLatin1(c.expected))
            << c.units << " " << c.negatives << c.decimals << " " << c.digits;
}

TEST(LengthFormat, PicaFormShowsWholePicasAndTheRemainingPoints)
{
    // 13.4 pt is 1 pica and 1.4 pt. For 23.96 the remainder 11.96 rounds to 12.0, a full pica, so
    // it reads 2p and not 1p12. The sign stands before the picas even when they are 0, as in -0p6,
    // and is dropped when the rounded length is zero.
    struct Case {
        double points;
        QChar separator;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {150, kPoint, "12p6"}, {12, kPoint, "1p"},       {0, kPoint, "0p"},
        {6.5, kPoint, "0p6.5"}, {13.4, kPoint, "1p1.4"},  {-6, kPoint, "-0p6"},
        {-18, kPoint, "-1p6"}, {6.5, kComma, "0p6,5"},
        // The remainder is rounded before it is written, and a full pica is carried.
        {23.96, kPoint, "2p"}, {-23.96, kPoint, "-2p"},   {11.96, kPoint, "1p"},
        {13.96, kPoint, "1p2"}, {13.04, kPoint, "1p1"},   {-0.01, kPoint, "0p"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(LengthText::picaText(c.points, c.separator), QString::fromLatin1(c.expected))
            << c.points;
    EXPECT_EQ(LengthText::picaText(std::numeric_limits<double>::quiet_NaN(), kPoint), QString());
}

TEST(LengthFormat, LengthTextConvertsByTheUnitsFactor)
{
    EXPECT_EQ(LengthText::lengthText(36, LengthText::kInches, u"####.0##", kPoint), ".5");
    EXPECT_EQ(LengthText::lengthText(10, LengthText::kMillimetres, u"####.0", kPoint), "3.5");
    // Picas go to the pica form, 150 = 12 * 12 + 6, and the mask plays no part.
    EXPECT_EQ(LengthText::lengthText(150, LengthText::kPicas, u"####.0", kPoint), "12p6");
    EXPECT_EQ(LengthText::lengthText(72, 7, u"####.0", kPoint), "");
}

struct ParseCase {
    const char16_t* text;
    Grammar grammar;
    // In points; nullopt means the text must be refused, which is not the same as reading as 0.
    std::optional<double> expected;
};

void expectReadings(std::span<const ParseCase> cases)
{
    for (const ParseCase& c : cases) {
        const auto value = LengthText::parseLength(QStringView(c.text), c.grammar);
        // Cut to 20 characters so the 400 digit run does not flood a failure message.
        const std::string label = QString::fromUtf16(c.text).left(20).toStdString();
        // Ends this function at the first mismatch, which works because it returns void, and keeps
        // the comparison below from reading an empty expected.
        ASSERT_EQ(value.has_value(), c.expected.has_value()) << "\"" << label << "\"";
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.expected) << "\"" << label << "\"";
        }
    }
}

// Takes the unit first and gives the rest defaults, while Grammar itself has negatives and
// decimals before the unit. With strict false the text is read as one still being typed.
Grammar field(qint32 units, bool negatives = false, bool decimals = true, bool strict = true,
              QChar separator = kPoint)
{
    return {negatives, decimals, units, strict, separator};
}

TEST(LengthGrammar, ReadsNumbersUnitWordsAndPicaRemainders)
{
    using namespace LengthText;
    const auto none = std::nullopt;
    // The table keeps a bare pointer into this string, so it must live as long as cases and stay
    // unchanged. 400 nines are beyond a double, whose largest value is about 1.8e308.
    const QString longRun(400, QLatin1Char('9'));
    // A unit in the text beats the field's: 3p6 is 3 * 12 + 6 = 42 in a millimetre field too. A
    // leading minus covers the whole length, so -1p6 is -18. An empty text, a lone sign and a lone
    // point read as 0 and are not refused. Outside strict reading an unfinished word is passed
    // over: 2 cent in an inch field is 2 * 72 = 144, but a digit after such a word is still
    // refused.
    const ParseCase cases[] = {
        {u"1 in", field(kPoints), 72.0},
        {u"1in", field(kPoints), 72.0},
        {u"2\"", field(kPoints), 144.0},
        {u"3p6", field(kPoints), 42.0},
        {u"3p6", field(kMillimetres), 42.0},
        {u"2", field(kPicas), 24.0},
        {u"p6", field(kInches), 6.0},
        {u"1 6", field(kPicas), 18.0}, // blanks between numbers: the remainder counts
        {u"1 6", field(kPoints), 1.0}, // ... for picas only
        {u"-1p6", field(kPoints, true), -18.0},
        {u"-0p6", field(kPicas, true), -6.0},
        {u"12 pts", field(kInches), 12.0},
        {u"12 PT", field(kInches), 12.0},
        {u"12  Points ", field(kInches), 12.0},
        {u"2 picas", field(kPoints), 24.0},
        {u"3.5 mm", field(kPoints), 3.5 * kPointsPerMillimetre},
        {u"10 centimeters", field(kPoints), 10 * kPointsPerCentimetre},
        {u"5", field(kCentimetres), 5 * kPointsPerCentimetre},
        {u"", field(kInches), 0.0},
        {u"-", field(kPoints, true), 0.0},
        {u".", field(kPoints), 0.0},
        {u".5", field(kInches), 36.0},
        {u"5", field(7), 0.0}, // no such unit: numbers read as 0
        {u"1p6.5", field(kPoints), 18.5},
        // Refused by any reading.
        {u"-5", field(kPoints), none}, // no negatives
        {u"5.5", field(kPoints, false, false), none},
        {u"1.2.3", field(kPoints), none},
        {u"1-2", field(kPoints, true), none},
        {u"--2", field(kPoints, true), none},
        {u"1p-6", field(kPoints, true), none},
        {u"1p6.5.5", field(kPoints), none},
        {u"1p6x", field(kPoints), none},
        {u"1 in 6", field(kPoints), none}, // a remainder belongs to picas only
        {u"12 in.", field(kPoints), none},
        {u"12 inch", field(kPoints), none},
        {u"5 i", field(kPoints), none},
        // Typing keeps the field's unit while a word is half typed, nothing else.
        {u"5 i", field(kPoints, false, true, false), 5.0},
        {u"2 cent", field(kInches, false, true, false), 144.0},
        {u"5 i6", field(kPoints, false, true, false), none},
        // Too long a run of digits is no number.
        {reinterpret_cast<const char16_t*>(longRun.utf16()), field(kPoints), none},
    };
    expectReadings(cases);
    // The overlong run is refused in front of a unit word and as the remainder after a p as well.
    EXPECT_FALSE(LengthText::parseLength(longRun + QStringLiteral(" in"), field(kInches)));
    EXPECT_FALSE(LengthText::parseLength(QStringLiteral("1p") + longRun, field(kPoints)));
}

TEST(LengthGrammar, ACommaLocaleTypesReadsAndCountsItsComma)
{
    using namespace LengthText;
    // The grammar's separator replaces the point and is not added to it: with a comma, 3.5 is
    // refused both strictly and while typing. 1p6,5 is 12 + 6.5 = 18.5.
    const ParseCase cases[] = {
        {u"3,5", field(kPoints, false, true, true, kComma), 3.5},
        {u"1p6,5", field(kPoints, false, true, true, kComma), 18.5},
        {u",5 in", field(kPoints, false, true, true, kComma), 36.0},
        {u"3,5,5", field(kPoints, false, true, true, kComma), std::nullopt},
        {u"3,5", field(kPoints, false, false, true, kComma), std::nullopt},
        {u"3.5", field(kPoints, false, true, true, kComma), std::nullopt},
        {u"3.5", field(kPoints, false, true, false, kComma), std::nullopt},
    };
    expectReadings(cases);
}

// The parameter pairs a locale's name with the separator decimalSeparator must report for it.
class LengthSeparator : public ::testing::TestWithParam<std::pair<const char*, char>> {
protected:
    // Runs after a failed test too, so a changed default locale does not leak into the tests that
    // follow.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(LengthSeparator, IsTheDefaultLocalesDecimalPoint)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().first)));
    EXPECT_EQ(LengthText::decimalSeparator(), QLatin1Char(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Locales, LengthSeparator,
                         ::testing::Values(std::pair{"C", '.'}, std::pair{"de_DE", ','},
                                           std::pair{"en_US", '.'}));

TEST(LengthGrammar, UnitWordsAreTheTablesWithoutRegardToCase)
{
    using namespace LengthText;
    // clang-format off
    const std::pair<const char*, qint32> words[] = {
        {"point", kPoints},  {"POINTS", kPoints},        {"pt", kPoints},
        {"Pts", kPoints},    {"pica", kPicas},           {"picas", kPicas},
        {"P", kPicas},       {"in", kInches},            {"inches", kInches},
        {"\"", kInches},     {"mm", kMillimetres},       {"millimeter", kMillimetres},
        {"Millimeters", kMillimetres},                   {"cm", kCentimetres},
        {"centimeter", kCentimetres},                    {"CENTIMETERS", kCentimetres},
    };
    // clang-format on
    for (const auto& [word, units] : words)
        EXPECT_EQ(unitOfWord(QString::fromLatin1(word)), units) << word;
    // A word must match in full: a part such as i finds nothing. The dotted in. and pt. are not
    // words either, although getTextFromPoints writes its suffixes with a dot.
    for (const char* word : {"inch", "in.", "pt.", "mms", "millimetre", "", "i"})
        EXPECT_FALSE(unitOfWord(QString::fromLatin1(word))) << word;
}

} // namespace
