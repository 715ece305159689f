/*
 * Feeds XML text to the settings reader and checks what lands in the dictionary. Values first go
 * out through ExportXMLString and back through LoadXML, in both written forms: plist, with its
 * entries in an inner dict, and xmldict, with them directly under the root. Then come texts that
 * must be refused as a whole, and hand-written texts whose loose or malformed contents are still
 * accepted. Small helpers wrap entries in either root, so many cases state just the elements they
 * are about.
 */
#include "../framework/files/TempFolder.h"
#include "../framework/values/VariantPrinting.h"
#include "XMLDictionaryTestSupport.h"
#include "core/rcXMLDictionary.h"
#include "framework/files/FolderItem.h"

#include <gtest/gtest.h>

using namespace xmltest;
using rcXMLDictionary::ExportXMLString;
using rcXMLDictionary::LoadXML;

namespace {

// The entries go in unescaped, so they must be well-formed XML already.
QByteArray plist(const QString& entries, const QString& version = "1.0")
{
    return (kDeclaration + "\n" + kPlistDoctype + "\n<plist version=\"" + version + "\"><dict>"
            + entries + "</dict></plist>\n")
        .toUtf8();
}

QByteArray xmldict(const QString& entries)
{
    return ("<?xml version=\"1.0\"?><xmldict version=\"1.1\">" + entries + "</xmldict>").toUtf8();
}

// Reads the text into a fresh dictionary; fails the test when the text is refused.
std::shared_ptr<fw::Dictionary> read(const QByteArray& text)
{
    auto d = std::make_shared<fw::Dictionary>();
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // refusal therefore still returns a dictionary, never null, and callers may use the result
    // directly.
    EXPECT_TRUE(LoadXML(*d, text)) << text.toStdString();
    return d;
}

fw::Variant roundTrip(const fw::Variant& value, bool asPlist)
{
    const auto d = dict({{"v", value}});
    fw::Dictionary back;
    EXPECT_TRUE(LoadXML(back, ExportXMLString(*d, asPlist)));
    // Tells a value stored as nil from a key that was lost; the look-up below gives nil for both.
    EXPECT_TRUE(back.HasKey("v"));
    return back.Lookup("v", fw::Variant());
}

} // namespace

// ---- Round trip of every kind -------------------------------------------------------------

TEST(XMLDictionaryRoundTrip, ScalarsReadBackInTheirKindInBothForms)
{
    const QDateTime local(QDate(2023, 11, 5), QTime(8, 9, 10, 11));
    const QDateTime utc(QDate(2024, 2, 29), QTime(23, 59, 59, 999), Qt::UTC);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so the
    // plain literal would have a wider type. The whole double 2.0 has to come back as a double,
    // not as the integer 2.
    const fw::Variant values[] = {0,    -2147483647 - 1, 2147483647, 2.0,     -2.5,  0.15, 1e20,
                                  true, false,           "",         "plain", local, utc};
    for (bool asPlist : {true, false})
        for (const fw::Variant& v : values) {
            const fw::Variant back = roundTrip(v, asPlist);
            EXPECT_EQ(back.Type(), v.Type()) << v.StringValue().toStdString();
            EXPECT_EQ(back, v);
            if (v.Type() == fw::Variant::Kind::Date) {
                EXPECT_EQ(back.DateValue(), v.DateValue());
            }
        }
}

TEST(XMLDictionaryRoundTrip, DoublesKeepFifteenDecimals)
{
    // Decimals after the fifteenth are lost in the text, so the value comes back slightly smaller
    // than the stored third and not bit for bit equal.
    EXPECT_EQ(roundTrip(1.0 / 3.0, true).DoubleValue(), 0.333333333333333);
    EXPECT_EQ(roundTrip(1.0 / 3.0, true).Type(), fw::Variant::Kind::Double);
}

TEST(XMLDictionaryRoundTrip, StringsKeepBlanksLineEndsAndMarkup)
{
    // Each text is awkward in its own way. Outer blanks must not be trimmed, text that looks like
    // an entity must return with all its five characters, ]]> may not stand bare in XML text, and
    // the last sign of the Unicode sample takes two QChars.
    const QString texts[] = {"  lead and trail  ",           "two\nlines",
                             "<dict>&amp;</dict> \"q\" 'a'", "tab\there",
                             QString::fromUtf8("Grüße ✓ 𝄞"), "]]>"};
    for (bool asPlist : {true, false})
        for (const QString& t : texts)
            EXPECT_EQ(roundTrip(t, asPlist), fw::Variant(t)) << t.toStdString();
}

TEST(XMLDictionaryRoundTrip, KindsThePlistFormCannotExpressReadBackAsFalse)
{
    // Nil, a colour, an object and an integer beyond 32 bits. The entry is not dropped, as the
    // helper also checks for the key; what was in it is replaced by false.
    const fw::Variant values[] = {fw::Variant(), fw::Variant::FromColor(0x123456),
                                  fw::Variant::FromObject(std::make_shared<int>(3)),
                                  fw::Variant(5000000000LL)};
    for (const fw::Variant& v : values)
        EXPECT_EQ(roundTrip(v, true), fw::Variant(false));
}

TEST(XMLDictionaryRoundTrip, XmldictKeepsColoursAndReadsOtherKindsAsNil)
{
    // The three bytes of 0x123456 all differ, so swapped colour channels would show; 0 and
    // 0xFF0000 check that bytes of zero are kept.
    EXPECT_EQ(roundTrip(fw::Variant::FromColor(0x123456), false), fw::Variant::FromColor(0x123456));
    EXPECT_EQ(roundTrip(fw::Variant::FromColor(0xFF0000), false), fw::Variant::FromColor(0xFF0000));
    EXPECT_EQ(roundTrip(fw::Variant::FromColor(0), false), fw::Variant::FromColor(0));
    for (const fw::Variant& v : {fw::Variant(), fw::Variant::FromObject(std::make_shared<int>(3)),
                                 fw::Variant(5000000000LL)})
        EXPECT_TRUE(roundTrip(v, false).IsNil());
}

TEST(XMLDictionaryRoundTrip, ContainersNestAndKeysBecomeStrings)
{
    // The inner key 1 is a number here and is looked up below as the string "1", because keys are
    // text in XML.
    const auto d =
        dict({{"outer", dict({{1, "one"}, {"list", list({1, list({2.5}), dict({})})}})}});
    for (bool asPlist : {true, false}) {
        fw::Dictionary back;
        ASSERT_TRUE(LoadXML(back, ExportXMLString(*d, asPlist)));
        const auto outer = back.Lookup("outer", {}).DictionaryValue();
        ASSERT_NE(outer, nullptr);
        ASSERT_EQ(outer->Keys().size(), 2);
        EXPECT_EQ(outer->Keys().at(0).Type(), fw::Variant::Kind::String);
        EXPECT_EQ(outer->Lookup(QStringLiteral("1"), {}), fw::Variant("one"));
        const auto items = outer->Lookup("list", {}).CollectionValue();
        ASSERT_NE(items, nullptr);
        ASSERT_EQ(items->Count(), 3);
        // Items count from 1, so Item(3) is the last of the three. An empty dictionary must come
        // back as one, not as nil.
        EXPECT_EQ(items->Item(1), fw::Variant(1));
        ASSERT_NE(items->Item(2).CollectionValue(), nullptr);
        EXPECT_EQ(items->Item(2).CollectionValue()->Item(1), fw::Variant(2.5));
        ASSERT_NE(items->Item(3).DictionaryValue(), nullptr);
        EXPECT_EQ(items->Item(3).DictionaryValue()->Count(), 0);
    }
}

class XMLDictionaryFileReference : public TempFolder {};

TEST_F(XMLDictionaryFileReference, DataResolvesToTheSameFileOrNilWhenGone)
{
    // A long name makes several Base64 lines with tabs and line ends between them.
    const auto file = makeFile(QString(60, 'n') + ".pdf", "x");
    const auto d = dict({{"file", file}});
    for (bool asPlist : {true, false}) {
        fw::Dictionary back;
        ASSERT_TRUE(LoadXML(back, ExportXMLString(*d, asPlist)));
        const auto item = back.Lookup("file", {}).FolderItemValue();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->NativePath(), file->NativePath());
    }
    const QByteArray text = ExportXMLString(*d, true);
    ASSERT_TRUE(file->Delete());
    fw::Dictionary back;
    ASSERT_TRUE(LoadXML(back, text));
    EXPECT_TRUE(back.HasKey("file"));
    // The fallback is 1, so nil here can come only from the stored entry, not from a missing key.
    EXPECT_TRUE(back.Lookup("file", 1).IsNil());
}

// ---- Refusals -----------------------------------------------------------------------------

namespace {
struct Refusal {
    const char* what;
    QByteArray text;
};

// Opens depth arrays inside the plist and its dict, so the text is depth + 2 levels deep:
// nested(3) has five elements open at its innermost point.
QByteArray nested(int depth)
{
    QByteArray text = "<plist><dict><key>k</key>";
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</dict></plist>";
}

std::vector<Refusal> refusals()
{
    return {
        {"empty text", ""},
        {"not XML", "settings=1"},
        {"unclosed root", "<plist version=\"1.0\"><dict><key>a</key><true/></dict>"},
        {"mismatched tags", "<plist><dict></array></plist>"},
        {"two roots", "<plist><dict/></plist><plist/>"},
        {"plist version 1.1", plist("<key>a</key><true/>", "1.1")},
        {"plist version 2.0", plist("<key>a</key><true/>", "2.0")},
        {"xmldict version 1.2", "<xmldict version=\"1.2\"><key>a</key><true/></xmldict>"},
        {"plist whose first element is an array", "<plist><array/><dict/></plist>"},
        {"plist without an element", "<plist version=\"1.0\">\n  text only\n</plist>"},
        {"nesting beyond the limit", nested(rcXMLDictionary::kMaxNestingDepth)},
        {"invalid UTF-8", "<plist><dict><key>a</key><string>\xff\xfe</string></dict></plist>"},
        {"undeclared entity", "<plist><dict><key>a</key><string>&nope;</string></dict></plist>"},
        {"control character reference",
         "<plist><dict><key>a</key><string>&#1;</string></dict></plist>"},
        {"entity expansion bomb",
         "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
         "<plist><dict><key>a</key><string>&c;&c;&c;</string></dict></plist>"},
        {"encoding that does not match the bytes",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><dict/></plist>"},
    };
}
} // namespace

TEST(XMLDictionaryRefusal, RefusedTextLeavesTheDictionaryAsItWas)
{
    for (const Refusal& r : refusals()) {
        fw::Dictionary d;
        d.SetValue("kept", 1);
        // Several refused texts set a themselves. In the one with the unclosed root, a is complete
        // before the text turns out to be broken, so nothing read may reach this dictionary until
        // the whole text is accepted.
        d.SetValue("a", "before");
        EXPECT_FALSE(LoadXML(d, r.text)) << r.what;
        EXPECT_EQ(d.Count(), 2) << r.what;
        EXPECT_EQ(d.Lookup("a", {}), fw::Variant("before")) << r.what;
    }
}

TEST(XMLDictionaryRefusal, NestingUpToTheLimitIsRead)
{
    // The root and the dict take two levels of the limit.
    const auto d = read(nested(rcXMLDictionary::kMaxNestingDepth - 2));
    EXPECT_NE(d->Lookup("k", {}).CollectionValue(), nullptr);
}

TEST(XMLDictionaryRefusal, ExternalEntitiesAreNeverLoaded)
{
    QTemporaryDir dir;
    const QString secret = dir.path() + "/secret.txt";
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SECRET");
    file.close();
    const QByteArray text = ("<!DOCTYPE plist [<!ENTITY ext SYSTEM \"file://" + secret
                             + "\">]><plist><dict><key>a</key><string>x&ext;y</string>"
                               "</dict></plist>")
                                .toUtf8();
    fw::Dictionary d;
    // Both outcomes pass: refusing the text, or reading it without the file's contents. Only the
    // marker text turning up in the value fails.
    if (LoadXML(d, text)) {
        EXPECT_FALSE(d.Lookup("a", {}).StringValue().contains("SECRET"));
    }
}

// ---- What an accepted file stores ---------------------------------------------------------

TEST(XMLDictionaryRead, RootsAndVersionsThatAreAccepted)
{
    EXPECT_EQ(read("<plist><dict><key>a</key><true/></dict></plist>")->Lookup("a", {}),
              fw::Variant(true));
    EXPECT_EQ(read(plist("<key>a</key><integer>1</integer>", "0.9"))->Lookup("a", {}),
              fw::Variant(1));
    // A root of an unrelated name is read like xmldict, with its entries directly below it.
    EXPECT_EQ(read("<anything version=\"1.1\"><key>a</key><integer>2</integer></anything>")
                  ->Lookup("a", {}),
              fw::Variant(2));
    // Only the first element of a plist is read.
    const auto d = read("<plist><!-- c --><dict><key>a</key><true/></dict>"
                        "<dict><key>b</key><true/></dict></plist>");
    EXPECT_TRUE(d->HasKey("a"));
    EXPECT_FALSE(d->HasKey("b"));
}

TEST(XMLDictionaryRead, ElementContentsConvertToTheirKindEvenWhenMalformed)
{
    struct Case {
        const char* element;
        fw::Variant expected;
    };
    // Numbers are read from the front for as long as the text fits: " 12px" gives 12 and "1,5"
    // gives 1.0. Integers lose their decimals towards zero, so -3.9 becomes -3, and are held to
    // the 32-bit range, so 99999999999 becomes 2147483647. Strings keep inner elements and
    // comments as written, while CDATA gives its bare content. A colour takes its last six hex
    // digits, so #123456789 gives 0x456789. Data that yields no file reference becomes nil.
    const Case cases[] = {
        {"<integer>42</integer>", 42},
        {"<integer>-7</integer>", -7},
        {"<integer> 12px</integer>", 12},
        {"<integer>3.9</integer>", 3},
        {"<integer>-3.9</integer>", -3},
        {"<integer>99999999999</integer>", 2147483647},
        {"<integer>-99999999999</integer>", -2147483647 - 1},
        {"<integer>1e999</integer>", 2147483647},
        {"<integer>abc</integer>", 0},
        {"<integer/>", 0},
        {"<real>.15</real>", 0.15},
        {"<real>-2.5e3</real>", -2500.0},
        {"<real>1,5</real>", 1.0},
        {"<real>nan</real>", 0.0},
        {"<string></string>", ""},
        {"<string/>", ""},
        {"<string>a<b x=\"1\">c</b>d</string>", "a<b x=\"1\">c</b>d"},
        {"<string>a<!--c-->b</string>", "a<!--c-->b"},
        {"<string><![CDATA[<raw>&]]></string>", "<raw>&"},
        {"<color>#FF8000</color>", fw::Variant::FromColor(0xFF8000)},
        {"<color>#ff8000</color>", fw::Variant::FromColor(0xFF8000)},
        {"<color>#123456789</color>", fw::Variant::FromColor(0x456789)},
        {"<color>#zz</color>", fw::Variant::FromColor(0)},
        {"<null/>", fw::Variant()},
        {"<true>ignored</true>", true},
        {"<data>!!not base64!!</data>", fw::Variant()},
        {"<data>AAEC</data>", fw::Variant()},
    };
    for (const Case& c : cases) {
        const auto d = read(xmldict(QStringLiteral("<key>v</key>") + c.element));
        ASSERT_TRUE(d->HasKey("v")) << c.element;
        const fw::Variant got = d->Lookup("v", {});
        EXPECT_EQ(got.Type(), c.expected.Type()) << c.element;
        EXPECT_EQ(got, c.expected) << c.element;
    }
}

TEST(XMLDictionaryRead, DateTextThatIsNoDateReadsAsAnInvalidDate)
{
    const auto d = read(xmldict("<key>v</key><date>yesterday</date>"));
    // The kind stays Date, so a caller has to ask isValid and cannot rely on the kind alone.
    EXPECT_EQ(d->Lookup("v", {}).Type(), fw::Variant::Kind::Date);
    EXPECT_FALSE(d->Lookup("v", {}).DateValue().isValid());
}

TEST(XMLDictionaryRead, KeysAndValuesPairUpOnlyAsWritten)
{
    // In a dictionary: key, key, value stores nothing; a value without a key is dropped;
    // unknown elements are skipped and end the pending key.
    const auto d = read(plist("<key>a</key><key>b</key><integer>1</integer>"
                              "<integer>2</integer>"
                              "<key>c</key><unknown>3</unknown><integer>4</integer>"
                              "<key>d</key><integer>5</integer>"));
    // Key b follows a without a value between, so 1 is dropped and no key is pending for 2. The
    // unknown element uses up c, which leaves 4 without a key, and only d with 5 is a plain pair.
    EXPECT_EQ(d->Keys(), (QList<fw::Variant>{"d"}));
    EXPECT_EQ(d->Lookup("d", {}), fw::Variant(5));

    // In an array the same sequence appends the value; keys are ignored.
    const auto a = read(plist("<key>list</key><array><key>a</key><key>b</key>"
                              "<integer>1</integer><key>c</key><integer>2</integer></array>"));
    const auto items = a->Lookup("list", {}).CollectionValue();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Item(1), fw::Variant(1));
    EXPECT_EQ(items->Item(2), fw::Variant(2));
}

TEST(XMLDictionaryRead, ReadingMergesIntoWhatIsThere)
{
    auto existing = dict({{"keep", 1},
                          {"replace", 2},
                          {"group", dict({{"inner", 1}, {"other", 2}})},
                          {"list", list({1, 2, 3})}});
    ASSERT_TRUE(LoadXML(*existing, plist("<key>replace</key><string>new</string>"
                                         "<key>group</key><dict><key>inner</key>"
                                         "<integer>10</integer></dict>"
                                         "<key>list</key><array><integer>9</integer></array>")));
    EXPECT_EQ(existing->Lookup("keep", {}), fw::Variant(1));
    EXPECT_EQ(existing->Lookup("replace", {}), fw::Variant("new"));
    const auto group = existing->Lookup("group", {}).DictionaryValue();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Lookup("inner", {}), fw::Variant(10));
    EXPECT_EQ(group->Lookup("other", {}), fw::Variant(2));
    const auto items = existing->Lookup("list", {}).CollectionValue();
    ASSERT_NE(items, nullptr);
    // One item, not four and not three: the new list takes the old one's place, unlike the
    // dictionary above, which is merged key by key.
    EXPECT_EQ(items->Count(), 1);
}

TEST(XMLDictionaryRead, LargeStringsAndManyEntriesAreRead)
{
    const QString big(1 << 20, 'x');
    QString entries;
    for (int i = 0; i < 5000; ++i)
        entries += QStringLiteral("<key>k%1</key><integer>%1</integer>").arg(i);
    const auto d = read(plist(entries + "<key>big</key><string>" + big + "</string>"));
    EXPECT_EQ(d->Count(), 5001);
    // The string is 1 << 20, that is 1,048,576, characters long; comparing sizes shows a cut
    // without printing the whole text on failure.
    EXPECT_EQ(d->Lookup("big", {}).StringValue().size(), big.size());
}
