// The help book that ships beside the program passes the book check, the build lays it out
// beside the executable as written, and the check finds each fault of a small broken book.

#include "HelpBookCheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

namespace {

// Puts one problem on each line, so a failed expectation prints the whole list.
QString joined(const QStringList& problems)
{
    return problems.join(QLatin1Char('\n'));
}

// The order matters: checkName uses the value as an index into its names. A new enumerator needs a
// name there, a case in run, and a place in the two lists of values the tests go through.
enum class Check { Contents, Index, Pages, Reach };

// Lets a test carry the choice of a check as plain data, in a parameter or in a row of the table.
QStringList run(const HelpBookCheck& check, Check which)
{
    switch (which) {
    case Check::Contents:
        return check.contentsProblems();
    case Check::Index:
        return check.indexProblems();
    case Check::Pages:
        return check.pageProblems();
    case Check::Reach:
        return check.reachabilityProblems();
    }
    // Each enumerator returns above, so this serves a value outside the enumeration. With no
    // default case, compilers can warn about an enumerator that has been left out.
    return {};
}

// ---------------------------------------------------------------------------------------
// The shipped book

// Each check in turn: the contents name every page by its relative path with a key and a
// description; the index is sorted and points at pages of the contents; pages link inside
// the book or out through https and mail only; every file is reached from the contents.
class ShippedHelpBookPasses : public ::testing::TestWithParam<Check> {};

TEST_P(ShippedHelpBookPasses, TheCheck)
{
    // The macro has to be a string literal set by the build, as QStringLiteral accepts nothing
    // else. The checker is a temporary, which is enough because run returns its list by value.
    const QStringList problems = run(HelpBookCheck(QStringLiteral(QV_HELP_BOOK_DIR)), GetParam());
    EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
}

// GoogleTest calls this for the last part of each test's name, giving for example
// "Book/ShippedHelpBookPasses.TheCheck/Index" where a bare number would stand otherwise.
std::string checkName(const ::testing::TestParamInfo<Check>& row)
{
    // Check::Pages has the value 2 and so picks "Pages".
    static const char* const names[] = {"Contents", "Index", "Pages", "Reach"};
    return names[static_cast<int>(row.param)];
}

// A check that is not listed here does not run on the shipped book.
INSTANTIATE_TEST_SUITE_P(Book, ShippedHelpBookPasses,
                         ::testing::Values(Check::Contents, Check::Index, Check::Pages,
                                           Check::Reach),
                         checkName);

// Compares the two folders in two steps, first the lists of relative paths and then the content of
// each file. A file too many or too few shows in the first step, a changed one in the second.
TEST(ShippedHelpBook, TheBuildLaysOutTheBookBesideTheProgramAsWritten)
{
    const HelpBookCheck check(QStringLiteral(QV_HELP_BOOK_DIR));
    const QStringList written = HelpBookCheck(QStringLiteral(QV_HELP_BOOK_SOURCE)).files();
    // Stops the test when the source folder is empty or wrong. Two empty lists would be equal and
    // the loop below would have nothing to compare, so the test would pass without having looked
    // at a book.
    ASSERT_TRUE(written.contains(HelpBookCheck::homePage()));
    EXPECT_EQ(check.files(), written);
    // A file that cannot be opened gives an empty array, which no real digest equals: SHA-256
    // gives 32 bytes even for an empty file. A file missing from the build's folder therefore
    // differs from its source.
    const auto digest = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
    };
    // Runs even when the lists differ, since that was only an expectation, and names each file
    // whose content is not the same.
    for (const QString& name : written)
        EXPECT_EQ(digest(QDir(QStringLiteral(QV_HELP_BOOK_DIR)).filePath(name)),
                  digest(QDir(QStringLiteral(QV_HELP_BOOK_SOURCE)).filePath(name)))
            << name.toStdString();
}

// ---------------------------------------------------------------------------------------
// The check itself, on a small book made sound and then broken one fault at a time

using Files = std::map<QString, QString>;

// Maps relative paths to contents for a book that passes all four checks and uses the kinds of
// link they accept: anchors here and in another page, a step up, a picture, a style sheet, https
// and mailto. back.png is reached only by way of Introduction.html and book.css. The rows below
// replace single files of this book, so a change here can alter what they report.
const Files& soundBook()
{
    // Built once and handed out by reference; writeBook works on a copy. The pictures hold plain
    // text, which is enough because the check goes by their names and existence and does not
    // decode them.
    static const Files files{
        {QStringLiteral("ldtoc.xml"),
         QStringLiteral("<?xml version=\"1.0\"?>\n<helpbook>\n"
                        " <page name=\"Introduction\" source=\"Introduction.html\" key=\"start\""
                        " desc=\"what it does\"/>\n"
                        " <chapter name=\"Comparing\">\n"
                        "  <page name=\"Opening\" source=\"compare/open.html\" key=\"open\""
                        " desc=\"choose the documents\"/>\n"
                        " </chapter>\n</helpbook>\n")},
        {QStringLiteral("ldindex.xml"),
         QStringLiteral("<helpindex>\n"
                        " <topic name=\"Introduction\" source=\"Introduction.html\"/>\n"
                        " <topic name=\"opening\" source=\"compare/open.html\"/>\n"
                        "</helpindex>\n")},
        {QStringLiteral("Introduction.html"),
         QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"book.css\"></head><body>"
                        "<a name=\"top\"></a><a href=\"compare/open.html#how\">Open</a>"
                        "<img src=\"pic.png\"><a href=\"https://example.com/\">site</a>"
                        "<a href=\"mailto:help@example.com\">mail</a><a href=\"#top\">top</a>"
                        "</body></html>")},
        {QStringLiteral("compare/open.html"),
         QStringLiteral("<html><body><h1><a name=\"how\"></a>How</h1>"
                        "<a href=\"../Introduction.html\">back</a></body></html>")},
        {QStringLiteral("book.css"), QStringLiteral("body { background: url(back.png); }")},
        {QStringLiteral("pic.png"), QStringLiteral("picture")},
        {QStringLiteral("back.png"), QStringLiteral("picture")},
    };
    return files;
}

// A row says how to break the sound book, which check to run and what that check must then say.
struct BrokenBook {
    // Shown in messages and, cut down to letters and digits, used as the test's name. Two rows
    // must therefore differ in more than blanks or punctuation.
    const char* fault;
    // An entry replaces the whole content of a file, not a part of it; a path the sound book
    // lacks, such as compare/lost.html, adds a file.
    Files changes; // files written over the sound book; an empty text removes one
    Check check;
    // Looked for anywhere in the report, so it should be words that belong to the wanted problem.
    // Other problems may stand beside it: the row "script link" also gives a line about a link
    // that is not plain.
    const char* expected; // a part of the problem the check reports
    // A flag of its own because Files can describe contents but not links. It comes last with a
    // default, so rows that need no link leave it out.
    bool linkOut = false; // compare/out.html becomes a symbolic link to a file outside
};

// One fault per row; the sound book itself must pass every check.
// clang-format off
const BrokenBook kBrokenBooks[] = {
    {"contents not well-formed", {{"ldtoc.xml", "<helpbook><page"}}, Check::Contents,
     "not well-formed"},
    {"contents missing", {{"ldtoc.xml", ""}}, Check::Contents, "missing"},
    {"contents root", {{"ldtoc.xml", "<book/>"}}, Check::Contents, "not <helpbook>"},
    {"source with an anchor",
     {{"ldtoc.xml", "<helpbook><page name='I' source='Introduction.html' key='k' desc='d'/>"
                    "<page name='O' source='compare/open.html#how' key='k' desc='d'/>"
                    "</helpbook>"}},
     Check::Contents, "not a plain relative path"},
    {"source with an encoded blank",
     {{"ldtoc.xml", "<helpbook><page name='I' source='Introduction%20.html' key='k' "
                    "desc='d'/></helpbook>"}},
     Check::Contents, "not a plain relative path"},
    {"source stepping up",
     {{"ldtoc.xml", "<helpbook><page name='I' source='compare/../Introduction.html' key='k' "
                    "desc='d'/></helpbook>"}},
     Check::Contents, "steps with"},
    {"source of no file",
     {{"ldtoc.xml", "<helpbook><page name='I' source='Introduction.html' key='k' desc='d'/>"
                    "<page name='G' source='compare/gone.html' key='k' desc='d'/></helpbook>"}},
     Check::Contents, "names no file"},
    {"source in other letter case",
     {{"ldtoc.xml", "<helpbook><page name='I' source='introduction.html' key='k' "
                    "desc='d'/></helpbook>"}},
     Check::Contents, "names no file"},
    {"source through a link out",
     {{"ldtoc.xml", "<helpbook><page name='I' source='Introduction.html' key='k' desc='d'/>"
                    "<page name='O' source='compare/out.html' key='k' desc='d'/></helpbook>"}},
     Check::Contents, "names no file inside", true},
    {"page without a key",
     {{"ldtoc.xml", "<helpbook><page name='I' source='Introduction.html' desc='d'/>"
                    "</helpbook>"}},
     Check::Contents, "page without key"},
    {"empty chapter",
     {{"ldtoc.xml", "<helpbook><page name='I' source='Introduction.html' key='k' desc='d'/>"
                    "<chapter name='C'/></helpbook>"}},
     Check::Contents, "chapter without entries"},
    {"stray element",
     {{"ldtoc.xml", "<helpbook><page name='I' source='Introduction.html' key='k' desc='d'/>"
                    "<topic name='T' source='Introduction.html'/></helpbook>"}},
     Check::Contents, "neither a chapter nor a page"},
    {"home page not listed",
     {{"ldtoc.xml", "<helpbook><page name='O' source='compare/open.html' key='k' desc='d'/>"
                    "</helpbook>"}},
     Check::Contents, "is not one of its pages"},
    {"home page missing", {{"Introduction.html", ""}}, Check::Contents,
     "home page Introduction.html is missing"},
    {"index root", {{"ldindex.xml", "<topics/>"}}, Check::Index, "not <helpindex>"},
    {"index out of order",
     {{"ldindex.xml", "<helpindex><topic name='opening' source='compare/open.html'/>"
                      "<topic name='Introduction' source='Introduction.html'/></helpindex>"}},
     Check::Index, "out of order"},
    {"index topic outside the contents",
     {{"ldindex.xml", "<helpindex><topic name='pictures' source='pic.png'/></helpindex>"}},
     Check::Index, "not a page of the contents"},
    {"link to no file",
     {{"compare/open.html", "<a href=\"gone.html\">gone</a><a href=\"../Introduction.html\">"
                            "back</a>"}},
     Check::Pages, "names no file inside"},
    {"link out of the book",
     {{"compare/open.html", "<a href=\"../../outside.html\">out</a>"}}, Check::Pages,
     "names no file inside"},
    {"link through a symbolic link out",
     {{"compare/open.html", "<a href=\"out.html\">out</a>"}}, Check::Pages,
     "names no file inside", true},
    {"plain web link", {{"compare/open.html", "<a href=\"http://example.com/\">web</a>"}},
     Check::Pages, "not a plain relative link"},
    {"file link", {{"compare/open.html", "<a href=\"file:///etc/passwd\">file</a>"}},
     Check::Pages, "not a plain relative link"},
    {"script link", {{"compare/open.html", "<a href=\"LDScript:beep\">run</a>"}},
     Check::Pages, "runs a script"},
    {"script element", {{"compare/open.html", "<script>alert(1)</script>"}}, Check::Pages,
     "runs a script"},
    {"unquoted picture", {{"compare/open.html", "<img src=gone.png>"}}, Check::Pages,
     "names no file inside"},
    {"missing anchor",
     {{"compare/open.html", "<a href=\"../Introduction.html#bottom\">bottom</a>"}},
     Check::Pages, "names no anchor"},
    {"style sheet picture missing", {{"book.css", "h1 { background: url('gone.png') }"}},
     Check::Pages, "names no file inside"},
    {"empty mail link", {{"compare/open.html", "<a href=\"mailto:\">mail</a>"}}, Check::Pages,
     "has no address"},
    {"file nothing links to", {{"compare/lost.html", "<p>lost</p>"}}, Check::Reach,
     "compare/lost.html: not reached"},
    {"picture nothing shows", {{"unused.png", "picture"}},
     Check::Reach, "unused.png: not reached"},
};
// clang-format on

// Names the row in the test's output instead of dumping its bytes.
void PrintTo(const BrokenBook& row, std::ostream* out)
{
    *out << row.fault;
}

// Serves both the plain test and the rows. The plain test has no parameter and must not call
// GetParam. GoogleTest makes a new fixture object for each test, so each one has a temporary
// folder of its own.
class HelpBookCheckOnBrokenBooks : public ::testing::TestWithParam<BrokenBook> {
protected:
    // Writes the sound book with `changes` applied into book/ of a temporary folder, with
    // outside.html beside book/ for the links that try to leave it.
    QString writeBook(const Files& changes, bool linkOut)
    {
        // An expectation and not an assertion, because the ASSERT macros return without a value
        // and this method returns a text.
        EXPECT_TRUE(mTemp.isValid());
        const QDir root(mTemp.path());
        root.mkpath(QStringLiteral("book/compare"));
        // The file really exists, so a link to it is refused for lying outside the book and not
        // for being missing. From compare/open.html, "../../outside.html" leads exactly here.
        writeFile(root.filePath(QStringLiteral("outside.html")), QStringLiteral("<p>out</p>"));
        // A copy, so the shared sound book stays whole for the tests that follow.
        Files files = soundBook();
        for (const auto& [name, content] : changes)
            files[name] = content;
        const QDir book(root.filePath(QStringLiteral("book")));
        // Removing a file means not writing it: the entry {"ldtoc.xml", ""} leaves the folder
        // without contents. A row can therefore not ask for a file that exists but is empty.
        for (const auto& [name, content] : files)
            if (!content.isEmpty())
                writeFile(book.filePath(name), content);
        if (linkOut) {
            // The link lies inside the book and its target does not, so the path looks fine until
            // the link is resolved. This runs after the files are written, when the folder compare
            // is sure to be there.
            EXPECT_TRUE(QFile::link(root.filePath(QStringLiteral("outside.html")),
                                    book.filePath(QStringLiteral("compare/out.html"))));
        }
        return book.path();
    }

private:
    // Returns nothing so that the assertion below can be used. When that fails, it leaves this
    // function only; the test is marked as failed but goes on.
    static void writeFile(const QString& path, const QString& content)
    {
        // Makes the folders on the way first, since opening a file for writing does not create
        // them.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
    }

    // Deleted with its content when the fixture goes. The checker reads the disk each time a check
    // runs, so the folder has to last as long as the checker is used.
    QTemporaryDir mTemp;
};

// The ground the rows stand on: if the sound book had a problem itself, a row could find its words
// without its change having caused them.
TEST_F(HelpBookCheckOnBrokenBooks, FindsNothingWrongWithTheSoundBook)
{
    const HelpBookCheck check(writeBook({}, false));
    // The second run, for the message, happens only when the expectation fails.
    for (Check which : {Check::Contents, Check::Index, Check::Pages, Check::Reach})
        EXPECT_TRUE(run(check, which).isEmpty()) << joined(run(check, which)).toStdString();
}

TEST_P(HelpBookCheckOnBrokenBooks, ReportsTheFault)
{
    const BrokenBook& row = GetParam();
    const HelpBookCheck check(writeBook(row.changes, row.linkOut));
    // Only the row's own check runs, as one change can disturb several: without Introduction.html,
    // links to that page break as well.
    const QString problems = joined(run(check, row.check));
    // An empty report fails here too, so a fault that goes unnoticed is caught as well as one
    // described in other words.
    EXPECT_TRUE(problems.contains(QLatin1String(row.expected)))
        << row.fault << ": expected \"" << row.expected << "\", got:\n"
        << problems.toStdString();
}

// Makes one test of each row, so adding a row to kBrokenBooks is enough to have it run.
INSTANTIATE_TEST_SUITE_P(OneFaultEach, HelpBookCheckOnBrokenBooks,
                         ::testing::ValuesIn(kBrokenBooks),
                         [](const ::testing::TestParamInfo<BrokenBook>& row) {
                             // GoogleTest wants names of letters, digits and underscores, without
                             // repeats: "page without a key" becomes "pagewithoutakey".
                             std::string name;
                             // isalnum is defined for the values of unsigned char and EOF, and a
                             // plain char can be negative, hence the cast.
                             for (const char* c = row.param.fault; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
