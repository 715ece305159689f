// The help window against hostile copies of its book. Each row of the table is the example
// book with one hostile change, what the user then does with the help, and what must follow:
// exactly the alerts named (a refusal is always told, never a crash), nothing from outside
// the help folder shown or listed, and the help still answering afterwards (a good page
// opens). A freeze is caught by the test's own time limit; nothing here is timed.
//
// A new row needs a spoil function (one change, made with the fixture's helpers before the
// help is asked for), a use function (what the user does; openHelp and searchHelp), the
// alerts expected, whether a help window stays open, and, when the row has more to look at,
// a check function.

#include "HelpWindowFixture.h"
#include "framework/app/Application.h"
#include "framework/controls/ListBox.h"
#include "framework/html/HTMLFileGate.h"
#include "framework/html/HTMLViewer.h"
#include "framework/script/SandboxedScriptRunner.h"
#include "help/LDBookLoader.h"
#include "help/LumadocEngine.h"
#include "help/LumadocGlobals.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <chrono>
#include <ostream>
#include <string>

namespace {

// Every file outside the help folder holds this text, in its pages and in its entries' names.
const QString kOutside = QStringLiteral("not part of the book");

const QString kRequestedFile = QStringLiteral(
    "The requested file is either invalid or could not be found or there is not enough memory "
    "to open it.");
// The book's messages, whose texts LDBookLoader's own test holds.
const QString kTocLocation = LDBookLoader::locationMessage(LDBookLoader::BookFile::TOC);
const QString kTocFormat = LDBookLoader::formatMessage(LDBookLoader::BookFile::TOC);
const QString kIndexLocation = LDBookLoader::locationMessage(LDBookLoader::BookFile::Index);

constexpr qint64 kMegabyte = 1024 * 1024;

// The engine's settings on the test's book.
class BookEngine : public LumadocEngine {
public:
    explicit BookEngine(const FolderItemPtr& book) { HelpFolder = book; }
};

class HostileBookTest;

struct HostileRow {
    const char* name;                               // the test's name
    void (*spoil)(HostileBookTest& book);           // the one hostile change to the example book
    void (*use)(HostileBookTest& book);             // what the user does with the help
    QStringList alerts;                             // the explanations shown, in order
    bool windowOpen;                                // whether a help window is open afterwards
    void (*check)(HostileBookTest& book) = nullptr; // anything more the row looks at
};

// A row is named by its name in the test's output.
void PrintTo(const HostileRow& row, std::ostream* out)
{
    *out << row.name;
}

class HostileBookTest : public HelpWindowFixture, public ::testing::WithParamInterface<HostileRow> {
public:
    void SetUp() override
    {
        HelpWindowFixture::SetUp();
        LumadocGlobals::initialize();
        m_app.registerAsApplication();
        engine = std::make_shared<BookEngine>(helpFolder);
        LumadocGlobals::Lumadoc = engine;
    }

    void TearDown() override
    {
        LumadocGlobals::Lumadoc.reset();
        HelpWindowFixture::TearDown();
    }

    // ---- Spoiling the book ----

    // The file at `relative` (below the temporary folder) becomes a symbolic link to `target`.
    void linkInstead(const QString& relative, const QString& target)
    {
        QFile::remove(path(relative));
        link(relative, target);
    }

    // The example's table of contents with one more page entry at its end.
    void addTocPage(const QString& name, const QString& source)
    {
        QByteArray toc = kExampleToc;
        const QByteArray entry = QStringLiteral("  <page name=\"%1\" source=\"%2\"/>\n</helpbook>")
                                     .arg(name, source)
                                     .toUtf8();
        toc.replace("</helpbook>", entry);
        write(QStringLiteral("Help/ldtoc.xml"), toc);
    }

    // ---- Using the help ----

    // Asks the engine for help on a page (the home page when `relative` is empty) and waits
    // for the page, if one loads.
    void openHelp(const QString& relative = QString())
    {
        engine->Run(relative.isEmpty() ? LumadocEngine::FolderItemPtr() : item(relative));
        settle();
    }

    // Asks the engine for help on a search and waits for the first hit's page, if one loads.
    void searchHelp(const QString& query)
    {
        engine->Run(query);
        settle();
    }

    // The help window that is open, or nullptr.
    LumadocViewer* openWindow() const
    {
        for (fw::Window* window : m_app.windows()) {
            auto* viewer = qobject_cast<LumadocViewer*>(window);
            if (viewer != nullptr && !viewer->isClosed())
                return viewer;
        }
        return nullptr;
    }

    // Every text the help windows, open or closed unseen, show or list.
    QStringList everythingShown() const
    {
        QStringList shown;
        for (fw::Window* window : m_app.windows()) {
            auto* viewer = qobject_cast<LumadocViewer*>(window);
            if (viewer == nullptr)
                continue;
            shown << viewer->HelpView->shownText();
            for (const fw::ListBox* list :
                 {viewer->HelpList, viewer->IndexList, viewer->SearchList}) {
                for (int row = 0; row < list->ListCount(); ++row)
                    shown << list->Cell(row, 0);
            }
        }
        return shown;
    }

    // Puts the example book back as it was.
    void repairBook()
    {
        ASSERT_TRUE(QDir(helpFolder->NativePath()).removeRecursively());
        ExampleHelpBook::SetUp();
        engine->HelpFolder = helpFolder;
    }

    std::shared_ptr<BookEngine> engine;

private:
    void settle() const
    {
        testsupport::runEventsUntil([this] {
            const LumadocViewer* window = openWindow();
            return window == nullptr || !window->isLDLink();
        });
    }

    fw::Application m_app;
};

// A table of contents with `levels` elements below its root, each inside the one before, in
// as few bytes as it takes.
QByteArray nestedToc(int levels)
{
    const QByteArray open = QByteArray("<c>").repeated(levels);
    const QByteArray close = QByteArray("</c>").repeated(levels);
    return "<helpbook>" + open + close + "</helpbook>";
}

// The book's document `name` becomes a link to a document beside the help folder, whose
// entries (%1 in `xml`) are named so as to show if they were listed.
void linkDocumentOutside(HostileBookTest& book, const QString& name, const QByteArray& xml)
{
    book.write(name, QString::fromUtf8(xml).arg(kOutside).toUtf8());
    book.linkInstead(QStringLiteral("Help/") + name, book.path(name));
}

// A page of 50 MB in the book: a few words, then zeros.
void writeFiftyMegabytePage(HostileBookTest& book)
{
    book.write(QStringLiteral("Help/big.html"), "<html><body>Big</body></html>");
    book.makeSparse(QStringLiteral("Help/big.html"), 50 * kMegabyte);
}

// The user asks for help: the home page.
void askForHelp(HostileBookTest& book)
{
    book.openHelp();
}

// A page of about 6 MB in short paragraphs, each naming the zebra twice.
constexpr int kZebraParagraphs = 80000;

void writeZebraPage(HostileBookTest& book)
{
    const QByteArray paragraph =
        "<p class=\"text\">The zebra crossing of the page, a <b>Zebra</b> box here</p>\n";
    book.write(QStringLiteral("Help/zebras.html"),
               "<html><body>\n" + paragraph.repeated(kZebraParagraphs) + "</body></html>\n");
}

// The number of runs the shown page has marked on yellow.
int markedRuns(HostileBookTest& book)
{
    const QTextDocument* page = book.openWindow()->HelpView->findChild<QTextBrowser*>()->document();
    int marked = 0;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            marked += it.fragment().charFormat().background().color() == QColor(0xFF, 0xFF, 0x66);
    }
    return marked;
}

// The user opens the contents entry added last: the book's script link runs.
void clickLastContentsEntry(HostileBookTest& book)
{
    book.openHelp();
    LumadocViewer* window = book.openWindow();
    ASSERT_NE(window, nullptr);
    const int row = window->HelpList->ListCount() - 1;
    window->HelpList->setListIndex(row);
    window->HelpList->CellClick(row, 0, 5, 5);
}

const HostileRow kRows[] = {
    {"HomePageLinkedOutsideTheFolder",
     [](HostileBookTest& b) {
         b.linkInstead(QStringLiteral("Help/Introduction.html"),
                       b.path(QStringLiteral("secret.html")));
     },
     askForHelp,
     {kRequestedFile},
     true},
    {"HomePageLinkedToDevZero",
     [](HostileBookTest& b) {
         b.linkInstead(QStringLiteral("Help/Introduction.html"), QStringLiteral("/dev/zero"));
     },
     askForHelp,
     {kRequestedFile},
     true},
    {"PageHandedInThroughALinkOutsideTheFolder",
     [](HostileBookTest& b) {
         b.link(QStringLiteral("Help/compare/alias.html"), b.path(QStringLiteral("secret.html")));
     },
     [](HostileBookTest& b) { b.openHelp(QStringLiteral("Help/compare/alias.html")); },
     {kRequestedFile},
     true},
    {"ContentsLinkedOutsideTheFolder",
     [](HostileBookTest& b) {
         linkDocumentOutside(b, QStringLiteral("ldtoc.xml"),
                             "<helpbook><page name=\"%1\" source=\"Introduction.html\"/>"
                             "</helpbook>");
     },
     askForHelp,
     {kTocLocation},
     false},
    {"IndexLinkedOutsideTheFolder",
     [](HostileBookTest& b) {
         linkDocumentOutside(b, QStringLiteral("ldindex.xml"),
                             "<helpindex><topic name=\"%1\" source=\"Introduction.html\"/>"
                             "</helpindex>");
     },
     askForHelp,
     {kIndexLocation},
     false},
    {"ContentsLinkedToDevZero",
     [](HostileBookTest& b) {
         b.linkInstead(QStringLiteral("Help/ldtoc.xml"), QStringLiteral("/dev/zero"));
     },
     askForHelp,
     {kTocLocation},
     false},
    {"IndexLargerThanTheBound",
     [](HostileBookTest& b) {
         b.makeSparse(QStringLiteral("Help/ldindex.xml"), LDBookLoader::kMaxDocumentBytes + 1);
     },
     askForHelp,
     {kIndexLocation},
     false},
    {"ContentsNestedToTheBound",
     // The root and 63 levels below it: as deep as a book may go.
     [](HostileBookTest& b) { b.write(QStringLiteral("Help/ldtoc.xml"), nestedToc(63)); },
     askForHelp,
     {},
     true},
    {"ContentsNestedAHundredThousandLevels",
     [](HostileBookTest& b) { b.write(QStringLiteral("Help/ldtoc.xml"), nestedToc(100000)); },
     askForHelp,
     {kTocFormat},
     false},
    {"FiftyMegabytePage",
     writeFiftyMegabytePage,
     [](HostileBookTest& b) { b.openHelp(QStringLiteral("Help/big.html")); },
     {kRequestedFile},
     true},
    {"FiftyMegabytePageOpenedFromASearch",
     [](HostileBookTest& b) {
         b.addTocPage(QStringLiteral("Big"), QStringLiteral("big.html"));
         writeFiftyMegabytePage(b);
     },
     // Found by its name; opening the hit reads the page to mark the query in it.
     [](HostileBookTest& b) { b.searchHelp(QStringLiteral("Big")); },
     {kRequestedFile},
     true},
    {"SixMegabytePageWithAHundredAndSixtyThousandHitsOpenedFromASearch",
     [](HostileBookTest& b) {
         b.addTocPage(QStringLiteral("Crossings"), QStringLiteral("zebras.html"));
         writeZebraPage(b);
     },
     // Found by its text; every hit is marked before the page shows.
     [](HostileBookTest& b) { b.searchHelp(QStringLiteral("zebra")); },
     {},
     true,
     [](HostileBookTest& b) { EXPECT_EQ(markedRuns(b), 2 * kZebraParagraphs); }},
    {"ScriptLinkWithOneLongCallOfABuiltIn",
     // One call that runs past the limit, where the engine cannot stop it: several seconds on
     // a fast machine (a machine's speed must not decide whether the limit is reached), well
     // within the patient wait below on a slow one.
     [](HostileBookTest& b) {
         b.addTocPage(QStringLiteral("Count"),
                      QStringLiteral("LDScript:var%20found%20=%20Array(1e9).includes(1);"));
     },
     clickLastContentsEntry,
     {QStringLiteral("Quillet Runtime Error: The script ran longer than 2000 ms and was "
                     "stopped. at Line 0")},
     true,
     [](HostileBookTest& b) {
         // The call ends on its own: a script with time enough waits for that, and the book's
         // scripts run as before.
         fw::SandboxedScriptRunner patient(std::chrono::minutes(2));
         EXPECT_FALSE(patient.Run(QStringLiteral("var waited = 1;")).failed());
         b.alerts.dialogs.clear();
         b.engine->RunScript(QStringLiteral("throw 6 * 7;"));
         EXPECT_EQ(b.alerts.explanations(),
                   QStringList{QStringLiteral("Quillet Runtime Error: 42 at Line 1")});
     }},
};

TEST_P(HostileBookTest, IsRefusedVisiblyShowsNothingFromOutsideAndTheHelpStillAnswers)
{
    const HostileRow& row = GetParam();
    row.spoil(*this);
    row.use(*this);

    EXPECT_EQ(alerts.explanations(), row.alerts);
    EXPECT_EQ(openWindow() != nullptr, row.windowOpen);
    const QStringList shown = everythingShown();
    EXPECT_TRUE(shown.filter(kOutside).isEmpty()) << shown.join(u'|').toStdString();
    if (row.check)
        row.check(*this);

    // The open window goes on to a good page; after a refused start, the repaired book opens.
    alerts.dialogs.clear();
    LumadocViewer* window = openWindow();
    if (window == nullptr) {
        repairBook();
        openHelp();
        window = openWindow();
        ASSERT_NE(window, nullptr);
    }
    window->OpenPage(item(QStringLiteral("Help/compare/open.html")));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !window->isLDLink(); }));
    EXPECT_EQ(window->HelpView->shownText().trimmed(), QStringLiteral("Opening"));
    EXPECT_TRUE(alerts.dialogs.empty()) << alerts.explanations().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, HostileBookTest, ::testing::ValuesIn(kRows),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
