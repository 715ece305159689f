// The text the full-text search looks in: the head cut, tags made blanks in one pass, and the
// reference table with its exact and any-case rows.

#include "help/LDStripHTML.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using LDStripHTML::StripHTML;

struct StripCase {
    const char* page;
    const char16_t* text;
};

TEST(LDStripHTML, CutsTheHeadMakesEachTagOneBlankAndDecodesTheTable)
{
    const StripCase cases[] = {
        // The head goes, whatever case "<body" is written in; no "<body" keeps everything.
        {"<title>Zebra</title><BODY>x</BODY>", u" x "},
        {"no body here <i>x</i>", u"no body here  x "},
        {"<body>a</body>", u" a "},
        // A tag from its "<" to the nearest ">", across line ends; a word broken by a tag
        // stays broken.
        {"<p\r\nclass=\"a\">W<b>o</b>rd</p>", u" W o rd "},
        {"a <b title=\"*\">b", u"a  b"},
        // A "<" without a ">" after it stays, as does all that follows it.
        {"a < b", u"a < b"},
        {"a < b <i>c", u"a  c"},
        {"x <i>y</i> and < z", u"x  y  and < z"},
        // Line ends and white space are left alone.
        {"a\r\n\tb  c", u"a\r\n\tb  c"},
        // References: the table's forms; an exact row in other letters stays, an any-case
        // row does not.
        {"caf&eacute; &EACUTE; &Eacute;", u"café &EACUTE; É"},
        {"&QUOT;q&quot; &#34;", u"\"q\" \""},
        {"&SZLIG; &Iexcl;", u"ß ¡"},
        {"&mdash;&#8212;", u"\u2013\u2013"},
        {"&minus;&#8722;", u"--"},
        {"&#039; &#39;", u"' &#39;"},
        {"&nbsp;&lt;&gt;&oslash;&#8211;", u"&nbsp;&lt;&gt;&oslash;&#8211;"},
        // "&amp;" comes last and its "&" is never read again.
        {"&amp;amp; &amp;quot; &AMP;", u"&amp; &quot; &"},
        {"&&#34;;&;", u"&\";&;"},
        // References in a tag go with the tag; a reference is decoded after the tags went.
        {"<a title=\"&eacute;\">&lt;b&gt;</a>", u" &lt;b&gt; "},
    };
    for (const StripCase& c : cases) {
        EXPECT_EQ(StripHTML(QString::fromUtf8(c.page)), QString::fromUtf16(c.text)) << c.page;
    }
}

TEST(LDStripHTML, EveryRowOfTheTableDecodesItsTwoFormsAndOnlyItsAnyCaseNamesInCapitals)
{
    const auto table = LDStripHTML::references();
    ASSERT_EQ(table.size(), 78u);
    QSet<QString> names;
    for (const auto& row : table)
        names.insert(QString::fromLatin1(row.named));
    for (const auto& row : table) {
        const QString named = QString::fromLatin1(row.named);
        const QString becomes(QChar(row.becomes));
        if (row.numeric[0] != '\0') {
            EXPECT_EQ(StripHTML(QString::fromLatin1(row.numeric)), becomes) << row.numeric;
        }
        EXPECT_EQ(StripHTML(named), becomes) << row.named;
        const QString capitals = named.toUpper();
        EXPECT_EQ(StripHTML(capitals),
                  row.namedCase == LDStripHTML::NameCase::AnyCase ? becomes : capitals)
            << row.named;
        // The exact rows are precisely those with a twin that differs only in letter case.
        bool hasTwin = false;
        for (const QString& other : names)
            hasTwin |= other != named && other.compare(named, Qt::CaseInsensitive) == 0;
        EXPECT_EQ(hasTwin, row.namedCase == LDStripHTML::NameCase::Exact) << row.named;
    }
}

} // namespace
