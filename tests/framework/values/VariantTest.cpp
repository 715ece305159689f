/*
 * Covers the Variant from construction to hashing. The kind tests fix which constructor gives
 * which kind, and the conversion table then reads one value through the scalar getters, where a
 * kind that does not fit gives an empty or clamped result instead of an error. The equality tests
 * show that numbers compare by value across their kinds, other kinds do not mix, and references
 * compare by identity. The hash test ties in with these: values that compare equal must hash
 * alike.
 */
#include "framework/values/Variant.h"

#include "VariantPrinting.h"
#include "framework/values/Dictionary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

using fw::Variant;
using Kind = fw::Variant::Kind;

namespace {

TEST(VariantKind, EachConstructorGivesItsKind)
{
    EXPECT_EQ(Variant().Type(), Kind::Nil);
    EXPECT_EQ(Variant(nullptr).Type(), Kind::Nil);
    EXPECT_EQ(Variant(7).Type(), Kind::Integer);
    // The kind follows the C++ type and not the size of the value: 7 would fit an int, yet a long
    // gives Int64.
    EXPECT_EQ(Variant(7L).Type(), Kind::Int64);
    EXPECT_EQ(Variant(qint64{7}).Type(), Kind::Int64);
    EXPECT_EQ(Variant(7.0).Type(), Kind::Double);
    EXPECT_EQ(Variant(7.0f).Type(), Kind::Double);
    EXPECT_EQ(Variant(true).Type(), Kind::Boolean);
    // A literal must not decay to a pointer and turn into a Boolean.
    EXPECT_EQ(Variant("text").Type(), Kind::String);
    EXPECT_EQ(Variant(QStringLiteral("text")).Type(), Kind::String);
    EXPECT_EQ(Variant(QDateTime::currentDateTimeUtc()).Type(), Kind::Date);
    EXPECT_EQ(Variant::FromColor(0xFF0000).Type(), Kind::Color);
    EXPECT_EQ(Variant(std::make_shared<fw::Dictionary>()).Type(), Kind::Dictionary);
    EXPECT_EQ(Variant::FromObject(std::make_shared<int>(1)).Type(), Kind::Object);
}

TEST(VariantKind, NullReferencesAreNil)
{
    // An empty pointer becomes Nil and not a Dictionary that holds nothing, so IsNil() covers the
    // null case too.
    EXPECT_TRUE(Variant(std::shared_ptr<fw::Dictionary>()).IsNil());
    EXPECT_TRUE(Variant(std::shared_ptr<fw::Collection>()).IsNil());
    EXPECT_TRUE(Variant(std::shared_ptr<fw::FolderItem>()).IsNil());
    EXPECT_TRUE(Variant::FromObject(nullptr).IsNil());
}

// One value with the reading expected from each scalar getter. The label is what a failure shows,
// through PrintTo below.
struct ConversionCase {
    const char* label;
    Variant value;
    int integer;
    double real;
    bool boolean;
    QString text;
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.label;
}

class VariantConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(VariantConversion, ReadsAsEveryScalarKind)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.IntegerValue(), c.integer);
    EXPECT_DOUBLE_EQ(c.value.DoubleValue(), c.real);
    EXPECT_EQ(c.value.BooleanValue(), c.boolean);
    EXPECT_EQ(c.value.StringValue(), c.text);
}

// The limits that a clamped IntegerValue() must give: 5000000000 reads as intMax and -5000000000
// as intMin, where a plain cast would wrap to an unrelated number.
constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

// The Boolean column does not simply follow the number. "12abc" reads as 12 but is false, "TRUE"
// is true but reads as 0, and a colour is false although its number is not zero. Doubles are cut
// towards zero, so -2.7 gives -2 and not -3. Text is read by its leading number: " -3.9e1x" skips
// the space, takes -3.9e1 and gives -39.
INSTANTIATE_TEST_SUITE_P(
    Table, VariantConversion,
    ::testing::Values(
        ConversionCase{"nil reads empty", Variant(), 0, 0.0, false, ""},
        ConversionCase{"integer", Variant(42), 42, 42.0, true, "42"},
        ConversionCase{"zero is false", Variant(0), 0, 0.0, false, "0"},
        ConversionCase{"negative integer", Variant(-5), -5, -5.0, true, "-5"},
        ConversionCase{"int64 clamps", Variant(qint64{5000000000}), intMax, 5e9, true,
                       "5000000000"},
        ConversionCase{"negative int64 clamps", Variant(qint64{-5000000000}), intMin, -5e9, true,
                       "-5000000000"},
        ConversionCase{"double truncates", Variant(2.7), 2, 2.7, true, "2.7"},
        ConversionCase{"negative double truncates", Variant(-2.7), -2, -2.7, true, "-2.7"},
        ConversionCase{"double keeps its digits", Variant(0.15), 0, 0.15, true, "0.15"},
        ConversionCase{"huge double clamps", Variant(1e300), intMax, 1e300, true, "1e+300"},
        ConversionCase{"true", Variant(true), 1, 1.0, true, "True"},
        ConversionCase{"false", Variant(false), 0, 0.0, false, "False"},
        ConversionCase{"text with number", Variant("12abc"), 12, 12.0, false, "12abc"},
        ConversionCase{"text with fraction", Variant(" -3.9e1x"), -39, -39.0, false, " -3.9e1x"},
        ConversionCase{"text true any case", Variant("TRUE"), 0, 0.0, true, "TRUE"},
        ConversionCase{"empty text", Variant(""), 0, 0.0, false, ""},
        ConversionCase{"colour", Variant::FromColor(0xFF0000), 0xFF0000, 16711680.0, false,
                       "#FF0000"},
        ConversionCase{"dark colour keeps zeros", Variant::FromColor(0x00000A), 10, 10.0, false,
                       "#00000A"},
        ConversionCase{"dictionary reads empty", Variant(std::make_shared<fw::Dictionary>()), 0,
                       0.0, false, ""}));

TEST(VariantConversion, NotANumberReadsAsZeroInteger)
{
    // Casting NaN to an integer is undefined in C++, so both integer getters need an answer of
    // their own for it.
    const Variant nan(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan.IntegerValue(), 0);
    EXPECT_EQ(nan.Int64Value(), 0);
}

TEST(VariantConversion, ColourKeepsOnlyTwentyFourBits)
{
    // The top byte 0x12 is dropped and 0x345678 stays.
    EXPECT_EQ(Variant::FromColor(0x12345678).ColorValue(), 0x345678u);
    EXPECT_EQ(Variant(0x00FF00).ColorValue(), 0x00FF00u);
    EXPECT_EQ(Variant().ColorValue(), 0u);
}

TEST(VariantConversion, DateReadsBackAndOtherKindsGiveInvalidDate)
{
    const QDateTime when(QDate(2009, 4, 1), QTime(13, 5, 7), Qt::UTC);
    EXPECT_EQ(Variant(when).DateValue(), when);
    // The milliseconds are written even when they are zero, and the Z marks the time as UTC.
    EXPECT_EQ(Variant(when).StringValue(), "2009-04-01T13:05:07.000Z");
    EXPECT_FALSE(Variant(5).DateValue().isValid());
}

TEST(VariantConversion, ReferenceGettersGiveNullForOtherKinds)
{
    auto dict = std::make_shared<fw::Dictionary>();
    const Variant v(dict);
    // The getter hands out the same object and not a copy. For another kind it gives null, so
    // callers have to check before they use the result.
    EXPECT_EQ(v.DictionaryValue(), dict);
    EXPECT_EQ(v.CollectionValue(), nullptr);
    EXPECT_EQ(v.FolderItemValue(), nullptr);
    EXPECT_EQ(v.ObjectValue(), nullptr);
    EXPECT_EQ(Variant(3).DictionaryValue(), nullptr);
}

TEST(VariantEquality, NumbersCompareByValueAcrossKinds)
{
    EXPECT_EQ(Variant(3), Variant(qint64{3}));
    EXPECT_EQ(Variant(3), Variant(3.0));
    EXPECT_EQ(Variant(qint64{3}), Variant(3.0));
    EXPECT_NE(Variant(3), Variant(3.5));
    // 2^53 + 1 has no exact double: it must not equal 2^53 through a rounded comparison.
    const qint64 big = (qint64{1} << 53) + 1;
    EXPECT_NE(Variant(big), Variant(static_cast<double>(qint64{1} << 53)));
    // The largest qint64 is 2^63 - 1, which rounds up to 2^63 as a double. Casting the integer to
    // double would make the two equal, and casting the double to qint64 would overflow.
    EXPECT_NE(Variant(qint64{std::numeric_limits<qint64>::max()}), Variant(9223372036854775808.0));
}

TEST(VariantEquality, KindsDoNotMix)
{
    // Here equality is stricter than conversion: true reads as the integer 1 and nil reads as 0
    // and as empty text, yet none of them equals the value it reads as.
    EXPECT_NE(Variant(1), Variant(true));
    EXPECT_NE(Variant(0), Variant());
    EXPECT_NE(Variant(""), Variant());
    EXPECT_NE(Variant("1"), Variant(1));
    EXPECT_NE(Variant::FromColor(5), Variant(5));
    EXPECT_EQ(Variant(), Variant());
}

TEST(VariantEquality, TextsAreCaseSensitive)
{
    EXPECT_EQ(Variant("Top"), Variant(QStringLiteral("Top")));
    EXPECT_NE(Variant("Top"), Variant("top"));
}

TEST(VariantEquality, ReferencesCompareByIdentity)
{
    auto a = std::make_shared<fw::Dictionary>();
    auto b = std::make_shared<fw::Dictionary>();
    EXPECT_EQ(Variant(a), Variant(a));
    // Both dictionaries are empty, so comparing by content would call them equal.
    EXPECT_NE(Variant(a), Variant(b));
    auto object = std::make_shared<int>(1);
    EXPECT_EQ(Variant::FromObject(object), Variant::FromObject(object));
    // The two ints have the same value 1; just the address differs.
    EXPECT_NE(Variant::FromObject(object), Variant::FromObject(std::make_shared<int>(1)));
}

TEST(VariantEquality, EqualValuesHashAlike)
{
    // A hash table looks for a key among entries with the same hash. If 3 and 3.0 hashed
    // differently, equal keys could miss each other there.
    EXPECT_EQ(Variant(3).Hash(), Variant(qint64{3}).Hash());
    EXPECT_EQ(Variant(3).Hash(), Variant(3.0).Hash());
    // Zero and negative zero compare equal but differ in their bits, so hashing the raw bytes
    // would break the rule.
    EXPECT_EQ(Variant(0.0).Hash(), Variant(-0.0).Hash());
    EXPECT_EQ(Variant("key").Hash(), Variant(QStringLiteral("key")).Hash());
}

} // namespace
