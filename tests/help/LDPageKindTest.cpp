/*
 * Checks that the file name alone decides how a help page is shown, whatever its letter case, and
 * that a name without a known ending is not shown.
 */
#include "help/LDPageKind.h"

#include <gtest/gtest.h>

TEST(LDPageKind, TheFirstMatchingEndingAnywhereInTheNameDecides)
{
    // Names with two endings pin the order of the tests: "a.txt.html" is plain text and
    // "x.png.html" a picture, so both kinds must be tried before Html, even though the name ends
    // in ".html".
    struct Case {
        const char* name;
        LDPageKind kind;
    };
    // clang-format off
    const Case cases[] = {
        {"notes.txt", LDPageKind::PlainText},   {"NOTES.TXT", LDPageKind::PlainText},
        {"a.txt.html", LDPageKind::PlainText},  {"shot.png", LDPageKind::Picture},
        {"Shot.JPEG", LDPageKind::Picture},     {"x.jpg", LDPageKind::Picture},
        {"x.gif", LDPageKind::Picture},         {"x.png.html", LDPageKind::Picture},
        {"clip.mov", LDPageKind::Movie},        {"clip.mpeg", LDPageKind::Movie},
        {"clip.swf", LDPageKind::Movie},        {"song.mp3", LDPageKind::Sound},
        {"song.wav", LDPageKind::Sound},        {"tune.mid", LDPageKind::Sound},
        {"page.htm", LDPageKind::Html},         {"page.HTML", LDPageKind::Html},
        {"readme", LDPageKind::NotShown},       {"archive.zip", LDPageKind::NotShown},
        {"", LDPageKind::NotShown},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pageKindOf(QString::fromUtf8(c.name)), c.kind);
    }
}
