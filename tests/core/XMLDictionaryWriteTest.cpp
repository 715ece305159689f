/*
 * Pins the exact text ExportXMLString writes for a dictionary, in the plist form when the second
 * argument is true and in the xmldict form when it is false. Most tests build a dictionary in one
 * expression, export it and compare the bytes with expected lines joined by the platform's line
 * end; the order, data and number tests search the exported text instead. The two golden tests
 * share one source dictionary and one list of expected entries, which differs between the forms in
 * the nil, color, wide and object values. The number tests run again under several default
 * locales, and their fixture sets the C locale after each run.
 */
#include "XMLDictionaryTestSupport.h"
#include "core/rcXMLDictionary.h"
#include "framework/files/FolderItem.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace xmltest;
using rcXMLDictionary::ExportXMLString;

namespace {

// A short path keeps the golden text readable; it needs no file to be written.
const QString kLongPath = QStringLiteral("/srv/documents/reports/quarterly/2024/q1-comparison.pdf");

// Every kind the writer tells apart, in one dictionary.
std::shared_ptr<fw::Dictionary> everyKind()
{
    // The date is in UTC so the expected text does not depend on the machine's time zone, and the
    // 250 ms show that the fraction is written as .250 before the Z.
    const QDateTime date(QDate(2024, 2, 29), QTime(13, 45, 30, 250), Qt::UTC);
    return dict({
        {"int", -42},
        {"real", 0.15},
        {"date", date},
        {"text", "a < b & \"c\""},
        {"yes", true},
        {"no", false},
        {"nil", fw::Variant()},
        {"color", fw::Variant::FromColor(0x00FF80)},
        {"wide", 5000000000LL},
        {"object", fw::Variant::FromObject(std::make_shared<int>(1))},
        {"empty", dict({})},
        {"nested", dict({{"inner", 1}})},
        {"list", list({1, "two", list({})})},
        {"file", fw::FolderItem::FromPath(kLongPath)},
    });
}

// The Base64 of kLongPath in lines of 45, indented like the data element.
QStringList dataLines(const QString& indent)
{
    // The path has 55 bytes, which Base64 turns into 76 characters, so the loop gives one line of
    // 45 and one of 31.
    const QByteArray encoded = kLongPath.toUtf8().toBase64();
    QStringList out;
    for (qsizetype at = 0; at < encoded.size(); at += 45)
        out << indent + QString::fromLatin1(encoded.mid(at, 45));
    return out;
}

// The expected entry lines for everyKind, in the order of its entries. The golden tests compare
// the whole text, so a change to one function needs the same change in the other.
QStringList everyKindEntries(bool plist)
{
    // The plist form writes false where it has no element for a value, so a nil and a real false
    // look the same in the file; the xmldict form keeps them apart with null. The wide value,
    // 5000000000, is above the 32-bit limit of 2147483647 and falls back in both forms. The color
    // 0x00FF80 becomes #ff80 because its leading zeros are not written.
    const QString unexpressible = plist ? "\t<false/>" : "\t<null/>";
    // clang-format off
    QStringList out{
        "\t<key>int</key>",    "\t<integer>-42</integer>",
        "\t<key>real</key>",   "\t<real>.15</real>",
        "\t<key>date</key>",   "\t<date>2024-02-29T13:45:30.250Z</date>",
        "\t<key>text</key>",   "\t<string>a &lt; b &amp; &quot;c&quot;</string>",
        "\t<key>yes</key>",    "\t<true/>",
        "\t<key>no</key>",     "\t<false/>",
        "\t<key>nil</key>",    unexpressible,
        "\t<key>color</key>",  plist ? "\t<false/>" : "\t<color>#ff80</color>",
        "\t<key>wide</key>",   unexpressible,
        "\t<key>object</key>", unexpressible,
        "\t<key>empty</key>",  "\t<dict>", "\t</dict>",
        "\t<key>nested</key>", "\t<dict>", "\t\t<key>inner</key>", "\t\t<integer>1</integer>",
        "\t</dict>",
        "\t<key>list</key>",   "\t<array>", "\t\t<integer>1</integer>", "\t\t<string>two</string>",
        "\t\t<array>", "\t\t</array>", "\t</array>",
        "\t<key>file</key>",   "\t<data>"};
    // clang-format on
    out << dataLines("\t") << "\t</data>";
    return out;
}

} // namespace

TEST(XMLDictionaryWrite, PlistOfOneEntryIsLaidOutLineByLine)
{
    const auto d = dict({{"windowsSynched", false}});
    EXPECT_EQ(ExportXMLString(*d, true),
              lines({kDeclaration, kPlistDoctype, "<plist version=\"1.0\">", "<dict>",
                     "\t<key>windowsSynched</key>", "\t<false/>", "</dict>", "</plist>"}));
}

TEST(XMLDictionaryWrite, EmptyDictionaryInBothForms)
{
    fw::Dictionary empty;
    EXPECT_EQ(ExportXMLString(empty, true),
              lines({kDeclaration, kPlistDoctype, "<plist version=\"1.0\">", "<dict>", "</dict>",
                     "</plist>"}));
    // The xmldict root holds the entries itself, so an empty dictionary leaves just the root pair,
    // while the plist root still contains an empty dict pair.
    EXPECT_EQ(ExportXMLString(empty, false),
              lines({kDeclaration, kXmldictDoctype, "<xmldict version=\"1.1\">", "</xmldict>"}));
}

TEST(XMLDictionaryWrite, GoldenPlistOfEveryKind)
{
    QStringList expected{kDeclaration, kPlistDoctype, "<plist version=\"1.0\">", "<dict>"};
    expected << everyKindEntries(true) << "</dict>"
             << "</plist>";
    EXPECT_EQ(QString::fromUtf8(ExportXMLString(*everyKind(), true)),
              QString::fromUtf8(lines(expected)));
}

TEST(XMLDictionaryWrite, GoldenXmldictOfEveryKind)
{
    QStringList expected{kDeclaration, kXmldictDoctype, "<xmldict version=\"1.1\">"};
    // There is no dict wrapper here, yet the entries are indented by one tab as in the plist form,
    // which is why one list serves both golden tests.
    expected << everyKindEntries(false) << "</xmldict>";
    EXPECT_EQ(QString::fromUtf8(ExportXMLString(*everyKind(), false)),
              QString::fromUtf8(lines(expected)));
}

TEST(XMLDictionaryWrite, EntriesKeepInsertionOrderAndKeysTheirTextForm)
{
    // The three keys are in neither alphabetical nor numeric order, so a writer that sorted them
    // would fail. The integer key 7 has to come out as the text 7.
    const auto d = dict({{"zeta", 1}, {7, 2}, {"alpha", 3}});
    const QString text = QString::fromUtf8(ExportXMLString(*d, true));
    const qsizetype zeta = text.indexOf("<key>zeta</key>");
    const qsizetype seven = text.indexOf("<key>7</key>");
    const qsizetype alpha = text.indexOf("<key>alpha</key>");
    // A missing key gives -1 from indexOf, and that breaks the chain of comparisons too, so this
    // one line checks presence as well as order.
    EXPECT_TRUE(zeta > 0 && zeta < seven && seven < alpha) << text.toStdString();
}

TEST(XMLDictionaryWrite, NilKeyWritesTheValueWithoutKey)
{
    const auto d = dict({{fw::Variant(), 5}});
    // A nil key drops the key line alone; the value still appears at its usual indent.
    EXPECT_EQ(ExportXMLString(*d, true),
              lines({kDeclaration, kPlistDoctype, "<plist version=\"1.0\">", "<dict>",
                     "\t<integer>5</integer>", "</dict>", "</plist>"}));
}

TEST(XMLDictionaryWrite, DictionaryStoredInItselfIsWrittenOnceWithAnEmptyInnerDict)
{
    auto d = dict({{"a", 1}});
    d->SetValue("self", d);
    // The inner dict is the object already being written, so it comes out empty instead of
    // recursing without end. EXPECT does not leave the test on a mismatch, so the Remove below
    // still runs.
    EXPECT_EQ(ExportXMLString(*d, true),
              lines({kDeclaration, kPlistDoctype, "<plist version=\"1.0\">", "<dict>",
                     "\t<key>a</key>", "\t<integer>1</integer>", "\t<key>self</key>", "\t<dict>",
                     "\t</dict>", "</dict>", "</plist>"}));
    d->Remove("self"); // break the cycle so the test does not leak it
}

TEST(XMLDictionaryWrite, ContainerStoredTwiceIsWrittenInFullOnlyTheFirstTime)
{
    // The same object is reached four times: under first, under second and twice inside items. It
    // is written in full under first and as an empty dict the other three times, so the rule
    // covers repeats that form no cycle, across dictionaries and collections alike.
    const auto shared = dict({{"x", 1}});
    const auto items = list({shared, shared});
    const auto d = dict({{"first", shared}, {"second", shared}, {"items", items}});
    EXPECT_EQ(ExportXMLString(*d, false),
              lines({kDeclaration, kXmldictDoctype, "<xmldict version=\"1.1\">",
                     "\t<key>first</key>", "\t<dict>", "\t\t<key>x</key>",
                     "\t\t<integer>1</integer>", "\t</dict>", "\t<key>second</key>", "\t<dict>",
                     "\t</dict>", "\t<key>items</key>", "\t<array>", "\t\t<dict>", "\t\t</dict>",
                     "\t\t<dict>", "\t\t</dict>", "\t</array>", "</xmldict>"}));
}

TEST(XMLDictionaryWrite, DataLinesAreFortyFiveCharactersIndentedLikeTheElement)
{
    const auto d = dict({{"outer", dict({{"file", fw::FolderItem::FromPath(kLongPath)}})}});
    const QString text = QString::fromUtf8(ExportXMLString(*d, true));
    // The element lies two dictionaries deep, so its tags and its Base64 lines both carry two
    // tabs.
    QStringList expected{"\t\t<data>"};
    expected << dataLines("\t\t") << "\t\t</data>";
    EXPECT_TRUE(text.contains(expected.join(fw::EndOfLine()))) << text.toStdString();
    // Guards the test itself: with a path short enough for one line, the wrapping would go
    // unchecked.
    ASSERT_GE(dataLines("").size(), 2);
    EXPECT_EQ(dataLines("").first().size(), 45);
}

// The number pattern: no leading zero, a point whatever the locale, one to fifteen
// fractional digits.
class XMLDictionaryRealFormat : public ::testing::TestWithParam<const char*> {
protected:
    // The default locale belongs to the whole process, so without this the tests that run later
    // would inherit the last one set here.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

namespace {
struct RealCase {
    double value;
    const char* text;
};
// Rounding happens at the fifteenth fractional digit: 0.12345678901234567 ends in 346, and 1e-16
// rounds away to .0. Negative zero loses its sign, whole numbers keep one fractional digit, and
// 1e20 is written out without an exponent.
const RealCase kRealCases[] = {
    {0.15, ".15"},
    {2.0, "2.0"},
    {-2.5, "-2.5"},
    {1.0 / 3.0, ".333333333333333"},
    {-0.15, "-.15"},
    {0.0, ".0"},
    {-0.0, ".0"},
    {1234567.125, "1234567.125"},
    {1e20, "100000000000000000000.0"},
    {1e-16, ".0"},
    {0.1234567890123456789, ".123456789012346"},
    {72.0 / 72.0, "1.0"},
};

// Sends the value through the whole exporter and cuts the number back out of the text. If no real
// element was written, the placeholder text fails the comparison with a readable message.
QString writtenReal(double value)
{
    const auto d = dict({{"v", value}});
    const QString text = QString::fromUtf8(ExportXMLString(*d, true));
    const auto match = QRegularExpression("<real>([^<]*)</real>").match(text);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("(no real element)");
}
} // namespace

TEST_P(XMLDictionaryRealFormat, TableHoldsInThisLocale)
{
    // German and French use a decimal comma, so a conversion that followed the default locale
    // would write 0.15 with a comma and fail the table.
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    for (const RealCase& c : kRealCases)
        EXPECT_EQ(writtenReal(c.value), QString::fromLatin1(c.text)) << "value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Locales, XMLDictionaryRealFormat,
                         ::testing::Values("C", "de_DE", "fr_FR", "en_US"));
