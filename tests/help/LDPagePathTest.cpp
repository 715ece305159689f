/*
 * Checks the two directions between a page's source text and a file in the help folder: resolve
 * turns a source into a file and an outcome, and relativePathOf turns a shown file back into a
 * path. The fixture adds names with special characters and links that stay inside or lead out of
 * the folder. Tables of cases then pin which sources are found, which are merely absent and which
 * are refused for leaving the folder.
 */
#include "help/LDPagePath.h"

#include "ExampleHelpBook.h"

using LDPagePath::Outcome;

namespace {

// Gives the outcomes as words, so that a failed comparison prints "Refused" and not a bare number.
// A new outcome needs a case here, or it would show as "?".
const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Found:
        return "Found";
    case Outcome::NotFound:
        return "NotFound";
    case Outcome::MissingObject:
        return "MissingObject";
    case Outcome::Refused:
        return "Refused";
    }
    return "?";
}

class LDPagePathTest : public ExampleHelpBook {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the files and links below are placed in the Help
        // folder of its book.
        ExampleHelpBook::SetUp();
        write(QStringLiteral("Help/my page.html"), "blank");
        write(QStringLiteral("Help/a&b.html"), "ampersand");
        write(QStringLiteral("Help/it's.html"), "apostrophe");
        link(QStringLiteral("Help/outside.html"), QStringLiteral("../secret.html"));
        link(QStringLiteral("Help/absolute.html"), path(QStringLiteral("secret.html")));
        // Leads to the folder that holds Help. A path through it can therefore leave the book, as
        // "linked/secret.html" does, or come back in, as "linked/Help/Introduction.html" does.
        link(QStringLiteral("Help/linked"), QStringLiteral(".."));
        link(QStringLiteral("Help/inside-link.html"), QStringLiteral("compare/open.html"));
    }
};

} // namespace

TEST_F(LDPagePathTest, ResolvesOnlyToItemsInsideTheHelpFolder)
{
    // One absent folder before the file gives NotFound ("compare/nothere/x.html"), two give
    // MissingObject ("nothere/deeper/x.html"), and so does an empty step from a leading or doubled
    // slash. A "." or ".." step is refused even where the path would end inside the folder. An
    // encoded slash does not make a step: "..%2fsecret.html" is NotFound, not Refused.
    struct Case {
        const char* source;
        Outcome outcome;
        const char* file; // relative to the temporary folder, when found
    };
    // clang-format off
    const Case cases[] = {
        {"Introduction.html",            Outcome::Found,         "Help/Introduction.html"},
        {"compare/open.html",            Outcome::Found,         "Help/compare/open.html"},
        {"compare/settings/box.html",    Outcome::Found,         "Help/compare/settings/box.html"},
        {"my%20page.html",               Outcome::Found,         "Help/my page.html"},
        {"my page.html",                 Outcome::Found,         "Help/my page.html"},
        {"a%26b.html",                   Outcome::Found,         "Help/a&b.html"},
        {"it's.html",                    Outcome::Found,         "Help/it's.html"},
        {"inside-link.html",             Outcome::Found,         "Help/inside-link.html"},
        {"compare/open.html#part",       Outcome::NotFound,      ""},
        {"nothere.html",                 Outcome::NotFound,      ""},
        {"compare/nothere/x.html",       Outcome::NotFound,      ""},
        {"",                             Outcome::NotFound,      ""},
        {"nothere/deeper/x.html",        Outcome::MissingObject, ""},
        {"compare//open.html",           Outcome::MissingObject, ""},
        {"/etc/passwd",                  Outcome::MissingObject, ""},
        {"file:///etc/passwd",           Outcome::MissingObject, ""},
        {"../secret.html",               Outcome::Refused,       ""},
        {"..%2fsecret.html",             Outcome::NotFound,      ""},
        {"./Introduction.html",          Outcome::Refused,       ""},
        {"compare/../Introduction.html", Outcome::Refused,       ""},
        {"compare/..",                   Outcome::Refused,       ""},
        {"..\\secret.html",              Outcome::Refused,       ""},
        {"outside.html",                 Outcome::Refused,       ""},
        {"absolute.html",                Outcome::Refused,       ""},
        {"linked/secret.html",           Outcome::Refused,       ""},
        {"linked/Help/Introduction.html", Outcome::Found,        "Help/linked/Help/Introduction.html"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const auto got = LDPagePath::resolve(helpFolder, QString::fromUtf8(c.source));
        EXPECT_STREQ(outcomeName(got.outcome), outcomeName(c.outcome));
        if (c.outcome == Outcome::Found) {
            // Stops the test on a null file, which the next line would otherwise dereference.
            ASSERT_NE(got.file, nullptr);
            // The file keeps the path by which it was reached; links in it are not replaced by
            // their targets.
            EXPECT_EQ(got.file->NativePath(), path(QString::fromUtf8(c.file)));
        } else {
            EXPECT_EQ(got.file, nullptr);
        }
    }
}

TEST_F(LDPagePathTest, WithoutAHelpFolderEveryPathIsAMissingObject)
{
    EXPECT_EQ(LDPagePath::resolve(nullptr, QStringLiteral("Introduction.html")).outcome,
              Outcome::MissingObject);
}

TEST_F(LDPagePathTest, RelativePathOfAShownFileIsWhatASourceMustHold)
{
    // A link counts by its own place: "outside.html" keeps its name although its target lies
    // beside the folder. Blanks come back as they are, not as %20. A file outside the folder, and
    // the folder itself, give an empty path.
    struct Case {
        const char* file;
        const char* relative;
    };
    // clang-format off
    const Case cases[] = {
        {"Help/Introduction.html",         "Introduction.html"},
        {"Help/compare/settings/box.html", "compare/settings/box.html"},
        {"Help/my page.html",              "my page.html"},
        {"Help/it's.html",                 "it's.html"},
        {"Help/outside.html",              "outside.html"},
        {"secret.html",                    ""},
        {"Help",                           ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(LDPagePath::relativePathOf(helpFolder, item(QString::fromUtf8(c.file))),
                  QString::fromUtf8(c.relative));
    }
    // A null and an empty QString compare equal, so this asks only that there is no path.
    EXPECT_EQ(LDPagePath::relativePathOf(nullptr, item(QStringLiteral("Help/Introduction.html"))),
              QString());
}

TEST_F(LDPagePathTest, AFileShownThroughAnotherNameOfTheFolderKeepsItsRelativePath)
{
    link(QStringLiteral("HelpAlias"), QStringLiteral("Help"));
    const auto alias = outside->Child(QStringLiteral("HelpAlias"));
    // Here the folder goes by the alias and the file by the real name; the next check swaps them.
    // In neither is the folder's path, as written, a parent of the file's path, so comparing the
    // texts alone would not be enough.
    EXPECT_EQ(LDPagePath::relativePathOf(alias, item(QStringLiteral("Help/compare/open.html"))),
              QStringLiteral("compare/open.html"));
    EXPECT_EQ(
        LDPagePath::relativePathOf(helpFolder, item(QStringLiteral("HelpAlias/compare/open.html"))),
        QStringLiteral("compare/open.html"));
}

TEST_F(LDPagePathTest, AHelpFolderReachedThroughALinkStillResolvesItsOwnPages)
{
    link(QStringLiteral("HelpAlias"), QStringLiteral("Help"));
    // The help folder may itself be a link; only links that lead out of it cause a refusal.
    const auto got = LDPagePath::resolve(outside->Child(QStringLiteral("HelpAlias")),
                                         QStringLiteral("compare/open.html"));
    EXPECT_EQ(got.outcome, Outcome::Found);
}
