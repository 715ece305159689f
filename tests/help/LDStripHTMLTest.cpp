// The text the full-text search looks in: the head cut, tags made blanks in one pass, and the
// reference table with its exact and any-case rows.

#include "help/LDStripHTML.h"

#include <QSet>
#include <gtest/gtest.h>
#include <span>

namespace {

using LDStripHTML::StripHTML;

struct StripCase {
    const char* page;
    const char16_t* text;
};

void expectStripped(std::span<const StripCase> cases)
{
    for (const StripCase& c : cases) {
        EXPECT_EQ(StripHTML(QString::fromUtf8(c.page)), QString::fromUtf16(c.text)) << c.page;
    }
}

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
    expectStripped(cases);
}

TEST(LDStripHTML, RowsOfTheTableGiveTheirOwnCharacters)
{
    // Each row: the numeric form, the named form, the named form in capitals; the capitals of
    // an exact row stay as written. Every symbol (the table makes choices of its own there),
    // then letters of each group, among them names that differ from another only in case.
    const StripCase cases[] = {
        {"&#34; &quot; &QUOT;", u"\" \" \""},
        {"&#174; &reg; &REG;", u"\u00AE \u00AE \u00AE"},
        {"&#169; &copy; &COPY;", u"\u00A9 \u00A9 \u00A9"},
        {"&#8482; &trade; &TRADE;", u"\u2122 \u2122 \u2122"},
        {"&#163; &pound; &POUND;", u"\u00A3 \u00A3 \u00A3"},
        {"&#162; &cent; &CENT;", u"\u00A2 \u00A2 \u00A2"},
        {"&#8364; &euro; &EURO;", u"\u20AC \u20AC \u20AC"},
        {"&#176; &deg; &DEG;", u"\u00B0 \u00B0 \u00B0"},
        {"&#8722; &minus; &MINUS;", u"- - -"},
        {"&#177; &plusmn; &PLUSMN;", u"\u00B1 \u00B1 \u00B1"},
        {"&#8800; &ne; &NE;", u"\u2260 \u2260 \u2260"},
        {"&#8734; &infin; &INFIN;", u"\u221E \u221E \u221E"},
        {"&#181; &micro; &MICRO;", u"\u00B5 \u00B5 \u00B5"},
        {"&#039; &apos; &APOS;", u"' ' '"},
        {"&#165; &yen; &YEN;", u"\u00A5 \u00A5 \u00A5"},
        {"&#8212; &mdash; &MDASH;", u"\u2013 \u2013 \u2013"},
        {"&#192; &Agrave; &AGRAVE;", u"\u00C0 \u00C0 &AGRAVE;"},
        {"&#229; &aring; &ARING;", u"\u00E5 \u00E5 &ARING;"},
        {"&#199; &Ccedil; &CCEDIL;", u"\u00C7 \u00C7 &CCEDIL;"},
        {"&#235; &euml; &EUML;", u"\u00EB \u00EB &EUML;"},
        {"&#205; &Iacute; &IACUTE;", u"\u00CD \u00CD &IACUTE;"},
        {"&#241; &ntilde; &NTILDE;", u"\u00F1 \u00F1 &NTILDE;"},
        {"&#213; &Otilde; &OTILDE;", u"\u00D5 \u00D5 &OTILDE;"},
        {"&#251; &ucirc; &UCIRC;", u"\u00FB \u00FB &UCIRC;"},
        {"&#376; &Yuml; &YUML;", u"\u0178 \u0178 &YUML;"},
        {"&#255; &yuml;", u"\u00FF \u00FF"},
        {"&#223; &szlig; &SZLIG;", u"\u00DF \u00DF \u00DF"},
        {"&#161; &iexcl; &IEXCL;", u"\u00A1 \u00A1 \u00A1"},
        {"&#191; &iquest; &IQUEST;", u"\u00BF \u00BF \u00BF"},
        {"&#339; &oelig; &#338; &OElig; &OELIG;", u"\u0153 \u0153 \u0152 \u0152 &OELIG;"},
        {"&#230; &aelig; &#198; &AElig; &AELIG;", u"\u00E6 \u00E6 \u00C6 \u00C6 &AELIG;"},
        {"&amp; &AMP; &Amp;", u"& & &"},
    };
    expectStripped(cases);
}

TEST(LDStripHTML, OnlyTheNamedFormsWithATwinInOtherLettersAreExact)
{
    const auto table = LDStripHTML::references();
    ASSERT_EQ(table.size(), 78u);
    QSet<QString> names;
    for (const auto& row : table)
        names.insert(QString::fromLatin1(row.named));
    for (const auto& row : table) {
        const QString named = QString::fromLatin1(row.named);
        bool hasTwin = false;
        for (const QString& other : names)
            hasTwin |= other != named && other.compare(named, Qt::CaseInsensitive) == 0;
        EXPECT_EQ(hasTwin, row.namedCase == LDStripHTML::NameCase::Exact) << row.named;
    }
}

} // namespace
