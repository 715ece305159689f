// The help window's contents and index lists: the contents follow the page shown, what a
// failure while reading them tells the user, chapters open and close, rows are followed to
// pages, outside addresses and scripts, the index's type-ahead, the list side's pages and the
// list tools.

#include "HelpWindowFixture.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/html/HTMLViewer.h"
#include "framework/values/OutOfBoundsException.h"
#include "framework/xml/XmlException.h"
#include "help/LDTocFailure.h"
#include "help/LumadocEngine.h"
#include "help/LumadocGlobals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <ostream>

// Row lists read as text in failure messages.
void PrintTo(const QStringList& rows, std::ostream* out)
{
    *out << '[' << rows.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace {

// Three levels of chapters, a "/" in a name, a page before a chapter of the same name, and
// a page the contents do not list.
const QByteArray kDeepToc = R"(<?xml version="1.0" encoding="UTF-8"?>
<helpbook>
  <page name="Start" source="start.html"/>
  <chapter name="Outer">
    <chapter name="Middle">
      <page name="Middle page" source="middle.html"/>
      <chapter name="Inner">
        <page name="Deep" source="deep/deep.html"/>
      </chapter>
    </chapter>
  </chapter>
  <chapter name="Twins">
    <page name="Twin" source="start.html"/>
    <chapter name="Twin">
      <page name="Hidden" source="hidden.html"/>
    </chapter>
  </chapter>
  <chapter name="In/Out">
    <page name="Either/or" source="either.html"/>
  </chapter>
  <chapter name="Empty"/>
  <page name="Web" source="https://example.org/help"/>
  <page name="Nowhere" source="missing/folder/page.html"/>
  <page name="Anchor" source="#top"/>
</helpbook>
)";

class HelpLists : public HelpWindowFixture {
public:
    void SetUp() override
    {
        HelpWindowFixture::SetUp();
        LumadocGlobals::Lumadoc = std::make_shared<LumadocEngine>();
    }
    void TearDown() override
    {
        LumadocGlobals::Lumadoc.reset();
        HelpWindowFixture::TearDown();
    }

    // A started window on the book as it now stands, with row pictures of its own.
    LumadocViewer* start()
    {
        window = openWindow();
        window->IconCategory = closedChapter;
        window->IconCategoryOpen = openChapter;
        window->IconPage = pagePicture;
        return window;
    }

    void writeDeepBook()
    {
        write(QStringLiteral("Help/ldtoc.xml"), kDeepToc);
        write(QStringLiteral("Help/start.html"), "<p>Start</p>");
        write(QStringLiteral("Help/middle.html"), "<p>Middle</p>");
        write(QStringLiteral("Help/hidden.html"), "<p>Hidden</p>");
        write(QStringLiteral("Help/either.html"), "<p>Either</p>");
        ASSERT_TRUE(QDir(path(QStringLiteral("Help"))).mkpath(QStringLiteral("deep")));
        write(QStringLiteral("Help/deep/deep.html"), "<p>Deep</p>");
        write(QStringLiteral("Help/unlisted.html"), "<p>Unlisted</p>");
    }

    // Shows a file of the help folder as the window does from outside the lists.
    void show(const QString& relative)
    {
        window->OpenPage(item(QStringLiteral("Help/") + relative));
        waitForPage();
    }

    void waitForPage()
    {
        EXPECT_TRUE(testsupport::runEventsUntil([&] { return !window->isLDLink(); }));
    }

    QString shownPage() const { return window->HelpView->shownText().trimmed(); }

    // The contents as the user sees them: two blanks per level, "+" before an open chapter,
    // ">" before a closed one, "*" after the selected row.
    static QStringList rowsOf(const fw::ListBox& list)
    {
        QStringList rows;
        for (int row = 0; row < list.ListCount(); ++row) {
            QString text(list.RowDepth(row) * 2, QLatin1Char(' '));
            if (list.RowIsFolder(row))
                text += list.Expanded(row) ? QStringLiteral("+ ") : QStringLiteral("> ");
            text += list.Cell(row, 0);
            if (list.Selected(row))
                text += QStringLiteral(" *");
            rows << text;
        }
        return rows;
    }

    int rowNamed(const QString& name) const
    {
        for (int row = 0; row < window->HelpList->ListCount(); ++row) {
            if (window->HelpList->Cell(row, 0) == name)
                return row;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }

    // A click on a contents row as the list delivers it: selected, then told.
    void clickContentsRow(int row)
    {
        window->HelpList->setListIndex(row);
        window->HelpList->CellClick(row, 0, 5, 5);
        waitForPage();
    }

    LumadocViewer* window = nullptr;
    std::shared_ptr<fw::Picture> closedChapter = fw::Picture::create(16, 16);
    std::shared_ptr<fw::Picture> openChapter = fw::Picture::create(16, 16);
    std::shared_ptr<fw::Picture> pagePicture = fw::Picture::create(16, 16);
};

} // namespace

// ---- The contents list follows the page shown ----

TEST_F(HelpLists, TheHomePageListsTheTopLevelWithItsEntrySelected)
{
    start()->OpenPage(nullptr);
    waitForPage();
    const fw::ListBox& list = *window->HelpList;
    EXPECT_EQ(rowsOf(list), QStringList({"Introduction *", "> Comparing", "Run a tool"}));
    EXPECT_EQ(list.Cell(0, 1), "helpbook/page[1]");
    EXPECT_EQ(list.Cell(0, 2), "page");
    EXPECT_EQ(list.Cell(0, 3), "Introduction.html");
    EXPECT_EQ(list.Cell(1, 1), "helpbook/chapter[1]");
    EXPECT_EQ(list.Cell(1, 2), "chapter");
    EXPECT_EQ(list.Cell(1, 3), "");
    EXPECT_EQ(list.Cell(2, 1), "helpbook/page[2]");
    EXPECT_EQ(list.RowPicture(0), pagePicture);
    EXPECT_EQ(list.RowPicture(1), closedChapter);
    EXPECT_EQ(window->HelpTabs->Value(), 0);
}

TEST_F(HelpLists, ShowingAPageTwoChaptersDeepOpensExactlyThoseChapters)
{
    start();
    show(QStringLiteral("compare/settings/box.html"));
    const fw::ListBox& list = *window->HelpList;
    EXPECT_EQ(rowsOf(list), QStringList({"Introduction", "+ Comparing", "  Opening documents",
                                         "  + Settings", "    Page box *", "Run a tool"}));
    EXPECT_EQ(list.Cell(2, 1), "helpbook/chapter[1]/page[1]");
    EXPECT_EQ(list.Cell(3, 1), "helpbook/chapter[1]/chapter[1]");
    EXPECT_EQ(list.Cell(4, 1), "helpbook/chapter[1]/chapter[1]/page[1]");
    EXPECT_EQ(list.Cell(4, 3), "compare/settings/box.html");
    EXPECT_EQ(list.RowPicture(1), openChapter);
    EXPECT_EQ(list.RowPicture(3), openChapter);
    EXPECT_EQ(shownPage(), "Box");

    // Another page from outside rebuilds the list with only its own chapters open.
    show(QStringLiteral("compare/open.html"));
    EXPECT_EQ(rowsOf(list), QStringList({"Introduction", "+ Comparing", "  Opening documents *",
                                         "  > Settings", "Run a tool"}));
}

struct FollowCase {
    const char* page;
    QStringList rows;
};

TEST_F(HelpLists, TheContentsFollowThePageShownAtEveryDepth)
{
    writeDeepBook();
    start();
    const FollowCase cases[] = {
        {"deep/deep.html",
         {"Start", "+ Outer", "  + Middle", "    Middle page", "    + Inner", "      Deep *",
          "> Twins", "> In/Out", "> Empty", "Web", "Nowhere", "Anchor"}},
        {"middle.html",
         {"Start", "+ Outer", "  + Middle", "    Middle page *", "    > Inner", "> Twins",
          "> In/Out", "> Empty", "Web", "Nowhere", "Anchor"}},
        // A page listed twice: its first entry is the one selected.
        {"start.html",
         {"Start *", "> Outer", "> Twins", "> In/Out", "> Empty", "Web", "Nowhere", "Anchor"}},
        // The page before the chapter of the same name is found first and selected, and the
        // walk goes on in the same range, where the next name is not.
        {"hidden.html",
         {"Start", "> Outer", "+ Twins", "  Twin *", "  > Twin", "> In/Out", "> Empty", "Web",
          "Nowhere", "Anchor"}},
        // Names with "/" are found all the same.
        {"either.html",
         {"Start", "> Outer", "> Twins", "+ In/Out", "  Either/or *", "> Empty", "Web", "Nowhere",
          "Anchor"}},
        // A page the contents do not list: all chapters closed, nothing selected.
        {"unlisted.html",
         {"Start", "> Outer", "> Twins", "> In/Out", "> Empty", "Web", "Nowhere", "Anchor"}},
    };
    for (const FollowCase& c : cases) {
        show(QString::fromLatin1(c.page));
        EXPECT_EQ(rowsOf(*window->HelpList), c.rows) << c.page;
    }
    EXPECT_TRUE(alerts.dialogs.empty());
}

TEST_F(HelpLists, ATableOfContentsWithAnotherRootListsButCannotWalkUp)
{
    write(QStringLiteral("Help/ldtoc.xml"),
          R"(<book><page name="Box" source="compare/settings/box.html"/></book>)");
    start();
    show(QStringLiteral("compare/settings/box.html"));
    EXPECT_EQ(rowsOf(*window->HelpList), QStringList({"Box"}));
    EXPECT_EQ(alerts.explanations(),
              QStringList({"Lumadoc cannot read the ldtoc.xml file. Please make sure that it is "
                           "located in the help folder and that it is compatible with Lumadoc."}));
}

// ---- What a failure while reading the contents tells the user ----

struct TocFailureCase {
    const char* kind;
    std::exception_ptr failure;
    LDTocFailure::Reader reader;
    const char* explanation; // nullptr: dropped without a message
};

TEST(HelpListFailures, EachReaderReportsItsOwnKindsOfFailureAndDropsTheRest)
{
    using LDTocFailure::Reader;
    const char* format = "Lumadoc cannot read the ldtoc.xml file. Please make sure that it is a "
                         "valid XML file that is compatible with Lumadoc's TOC format.";
    const char* location = "Lumadoc cannot read the ldtoc.xml file. Please make sure that it "
                           "is located in the help folder and that it is compatible with Lumadoc.";
    const auto xml = std::make_exception_ptr(fw::XmlException(QStringLiteral("bad"), 1, 1));
    const auto nil = std::make_exception_ptr(fw::NilObjectException(QStringLiteral("nil")));
    const auto range = std::make_exception_ptr(fw::OutOfBoundsException(QStringLiteral("row")));
    const auto other = std::make_exception_ptr(fw::RuntimeException(QStringLiteral("other")));
    const TocFailureCase cases[] = {
        // Building the list and opening a chapter name the child they were reading.
        {"xml", xml, Reader::Listing, format},
        {"nil", nil, Reader::Listing, location},
        {"range", range, Reader::Listing, "TOC Error: 4"},
        {"other", other, Reader::Listing, nullptr},
        // Seeking the shown page's entry reads no child by index: out of range is dropped.
        {"xml", xml, Reader::EntryWalk, format},
        {"nil", nil, Reader::EntryWalk, location},
        {"range", range, Reader::EntryWalk, nullptr},
        {"other", other, Reader::EntryWalk, nullptr},
    };
    for (const TocFailureCase& c : cases) {
        const std::optional<QString> told = LDTocFailure::explanation(c.failure, c.reader, 4);
        const bool listing = c.reader == Reader::Listing;
        if (c.explanation == nullptr) {
            EXPECT_FALSE(told.has_value()) << c.kind << (listing ? " listing" : " walk");
        } else {
            EXPECT_EQ(told.value_or(QString()), QString::fromUtf8(c.explanation))
                << c.kind << (listing ? " listing" : " walk");
        }
    }
}

// ---- Opening and closing chapters ----

TEST_F(HelpLists, ChaptersOpenLazilyAndCloseWithTheirPictures)
{
    start()->OpenPage(nullptr);
    waitForPage();
    fw::ListBox& list = *window->HelpList;

    list.setListIndex(1);
    emit list.DoubleClick();
    EXPECT_EQ(rowsOf(list), QStringList({"Introduction", "+ Comparing *", "  Opening documents",
                                         "  > Settings", "Run a tool"}));
    EXPECT_EQ(list.RowPicture(1), openChapter);
    list.setExpanded(3, true);
    EXPECT_EQ(list.ListCount(), 6);

    emit list.DoubleClick();
    EXPECT_EQ(rowsOf(list), QStringList({"Introduction", "> Comparing *", "Run a tool"}));
    EXPECT_EQ(list.RowPicture(1), closedChapter);

    // Opened again, its entries are read anew, sub-chapters closed.
    emit list.DoubleClick();
    EXPECT_EQ(rowsOf(list), QStringList({"Introduction", "+ Comparing *", "  Opening documents",
                                         "  > Settings", "Run a tool"}));
    // A page row has nothing to open.
    list.setListIndex(2);
    emit list.DoubleClick();
    EXPECT_EQ(list.ListCount(), 5);
    EXPECT_TRUE(alerts.dialogs.empty());
}

TEST_F(HelpLists, AChapterRowWhoseTagIsNoElementReportsTheOpeningsError)
{
    start()->OpenPage(nullptr);
    waitForPage();
    window->HelpList->setCellTag(1, 1, "not an element");
    window->HelpList->setExpanded(1, true);
    EXPECT_EQ(alerts.explanations(),
              QStringList({"An error occurred in Lumadoc's HelpList.ExpandRow event."}));
}

TEST_F(HelpLists, ExpandAllOpensEveryLevelAndCollapseAllLeavesTheTopLevel)
{
    writeDeepBook();
    start();
    show(QStringLiteral("start.html"));
    fw::ListBox& list = *window->HelpList;

    window->BtnExpand->MouseDown(3, 3);
    EXPECT_EQ(rowsOf(list),
              QStringList({"Start *", "+ Outer", "  + Middle", "    Middle page", "    + Inner",
                           "      Deep", "+ Twins", "  Twin", "  + Twin", "    Hidden", "+ In/Out",
                           "  Either/or", "+ Empty", "Web", "Nowhere", "Anchor"}));

    window->BtnCollapse->MouseDown(3, 3);
    EXPECT_EQ(rowsOf(list), QStringList({"Start *", "> Outer", "> Twins", "> In/Out", "> Empty",
                                         "Web", "Nowhere", "Anchor"}));
    for (int row : {1, 2, 3, 4})
        EXPECT_EQ(list.RowPicture(row), closedChapter) << row;

    // On the index page the tools do nothing.
    window->BtnIndex->MouseDown(3, 3);
    window->BtnExpand->MouseDown(3, 3);
    EXPECT_EQ(list.ListCount(), 8);
    EXPECT_TRUE(alerts.dialogs.empty());
}

// ---- Following a row ----

TEST_F(HelpLists, AContentsRowOpensItsPageAndLeavesTheListAsTheUserOpenedIt)
{
    writeDeepBook();
    start()->OpenPage(nullptr);
    waitForPage();
    fw::ListBox& list = *window->HelpList;
    list.setExpanded(rowNamed("In/Out"), true);
    list.setExpanded(rowNamed("Outer"), true);

    clickContentsRow(rowNamed("Either/or"));
    EXPECT_EQ(shownPage(), "Either");
    // Not rebuilt: both chapters are still open.
    EXPECT_TRUE(list.Expanded(rowNamed("Outer")));
    EXPECT_TRUE(list.Expanded(rowNamed("In/Out")));

    // A chapter row opens no page.
    clickContentsRow(rowNamed("Outer"));
    EXPECT_EQ(shownPage(), "Either");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(alerts.dialogs.empty());
}

TEST_F(HelpLists, OutsideIgnoredMissingAndScriptRowsDoWhatTheirSourceSays)
{
    writeDeepBook();
    start();
    show(QStringLiteral("start.html"));

    clickContentsRow(rowNamed("Web"));
    EXPECT_EQ(opened, QStringList({"https://example.org/help"}));
    clickContentsRow(rowNamed("Anchor"));
    EXPECT_EQ(shownPage(), "Start");
    EXPECT_TRUE(alerts.dialogs.empty());

    clickContentsRow(rowNamed("Nowhere"));
    EXPECT_EQ(alerts.explanations(),
              QStringList({"The requested file is either invalid or could not be found or there "
                           "is not enough memory to open it."}));
    EXPECT_EQ(shownPage(), "Start");
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(HelpLists, AScriptRowRunsItsCodeInTheEngine)
{
    start()->OpenPage(nullptr);
    waitForPage();
    // The example's code, a "b", does not compile: the engine's alert shows it ran.
    clickContentsRow(2);
    ASSERT_EQ(alerts.dialogs.size(), 1u);
    EXPECT_TRUE(alerts.dialogs.front().explanation.contains("Compile Error"))
        << alerts.dialogs.front().explanation.toStdString();

    // Without an engine the row reports the missing object.
    LumadocGlobals::Lumadoc.reset();
    clickContentsRow(2);
    EXPECT_EQ(alerts.explanations().last(),
              "The requested file is either invalid or could not be found or there is not "
              "enough memory to open it.");
}

TEST_F(HelpLists, AnIndexTopicShowsItsPageAndRebuildsTheContentsAroundIt)
{
    start()->OpenPage(nullptr);
    waitForPage();
    fw::ListBox& index = *window->IndexList;
    ASSERT_EQ(index.ListCount(), 2);
    EXPECT_EQ(index.Cell(0, 0), "box, page");
    EXPECT_EQ(index.Cell(0, 1), "helpindex/topic[1]");
    EXPECT_EQ(index.Cell(0, 2), "topic");
    EXPECT_EQ(index.Cell(0, 3), "compare/settings/box.html");
    EXPECT_EQ(index.Cell(1, 1), "helpindex/topic[2]");
    EXPECT_EQ(index.RowPicture(0), nullptr);

    window->BtnIndex->MouseDown(3, 3);
    index.setListIndex(0);
    waitForPage();
    EXPECT_EQ(shownPage(), "Box");
    EXPECT_EQ(rowsOf(*window->HelpList),
              QStringList({"Introduction", "+ Comparing", "  Opening documents", "  + Settings",
                           "    Page box *", "Run a tool"}));
    // The index page stays in front.
    EXPECT_EQ(window->HelpTabs->Value(), 1);
}

// ---- Type-ahead in the index ----

TEST_F(HelpLists, TypingScrollsTheFirstTopicThatBeginsWithTheTextToTheTop)
{
    QByteArray index = R"(<?xml version="1.0"?><helpindex>
      <topic name="apple" source="a.html"/><topic name="Banana" source="b.html"/>
      <topic name="box" source="c.html"/>)";
    for (int i = 0; i < 40; ++i)
        index += "<topic name=\"zz" + QByteArray::number(i) + "\" source=\"z.html\"/>";
    index += "</helpindex>";
    write(QStringLiteral("Help/ldindex.xml"), index);
    start();
    window->BtnIndex->MouseDown(3, 3);
    fw::ListBox& list = *window->IndexList;
    ASSERT_EQ(list.ListCount(), 43);

    const struct {
        const char* typed;
        int top;
    } cases[] = {{"b", 1}, {"bo", 2}, {"x", 2}, {"", 0}, {"ZZ3", 6}, {"zz39", 42}};
    for (const auto& c : cases) {
        window->IndexField->setText(QString::fromLatin1(c.typed));
        const int expected = std::min(c.top, list.verticalScrollBar()->maximum());
        EXPECT_EQ(list.ScrollPosition(), expected) << c.typed;
    }
    // Nothing is selected or opened on the way.
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(alerts.dialogs.empty());
}

// Return (or Enter) in the index field opens the topic the typing brought to the top, as a click
// on it would; the field's text is kept.
TEST_F(HelpLists, ReturnInTheIndexFieldOpensTheTopicTheTypingFound)
{
    start()->OpenPage(nullptr);
    waitForPage();
    window->BtnIndex->MouseDown(3, 3);
    fw::ListBox& index = *window->IndexList;
    int beeps = 0;
    fw::SeamOverride seams;
    seams->beep = [&] { ++beeps; };
    const auto typeAndPress = [&](const char* typed, int key) {
        window->IndexField->setText(QString::fromLatin1(typed));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(window->IndexField, &press);
    };

    typeAndPress("OP", Qt::Key_Return);
    waitForPage();
    EXPECT_EQ(index.ListIndex(), 1);
    EXPECT_EQ(shownPage(), "Opening");
    EXPECT_EQ(window->IndexField->text(), "OP");

    typeAndPress("b", Qt::Key_Enter);
    waitForPage();
    EXPECT_EQ(index.ListIndex(), 0);
    EXPECT_EQ(shownPage(), "Box");

    // The topic already selected opens again once another page is shown.
    show(QStringLiteral("Introduction.html"));
    window->BtnIndex->MouseDown(3, 3);
    typeAndPress("box", Qt::Key_Return);
    waitForPage();
    EXPECT_EQ(shownPage(), "Box");

    // No topic begins with the text: the alert sound, and nothing changes; an empty field
    // names no topic.
    show(QStringLiteral("Introduction.html"));
    window->BtnIndex->MouseDown(3, 3);
    typeAndPress("x", Qt::Key_Return);
    typeAndPress("", Qt::Key_Return);
    waitForPage();
    EXPECT_EQ(shownPage(), "Introduction");
    EXPECT_EQ(index.ListIndex(), 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(alerts.dialogs.empty());
}

// ---- The list side's pages and the list tools ----

TEST_F(HelpLists, TheTabButtonsSwitchPagesAndTheContentsTools)
{
    start()->OpenPage(nullptr);
    waitForPage();
    window->StatusLabel->setText(QStringLiteral("a link"));

    EXPECT_FALSE(window->BtnIndex->MouseDown(3, 3));
    EXPECT_EQ(window->HelpTabs->Value(), 1);
    EXPECT_TRUE(window->StatusLabel->text().isEmpty());
    EXPECT_TRUE(window->BtnCollapse->isHidden());
    EXPECT_FALSE(window->BtnExpand->isEnabled());

    EXPECT_FALSE(window->BtnSearch->MouseDown(3, 3));
    EXPECT_EQ(window->HelpTabs->Value(), 2);
    EXPECT_TRUE(window->BtnExpand->isHidden());

    EXPECT_FALSE(window->BtnContents->MouseDown(3, 3));
    EXPECT_EQ(window->HelpTabs->Value(), 0);
    EXPECT_FALSE(window->BtnCollapse->isHidden());
    EXPECT_TRUE(window->BtnCollapse->isEnabled());
    EXPECT_TRUE(window->BtnExpand->isEnabled());
}

TEST_F(HelpLists, UpAndDownStepThroughTheVisibleContentsRows)
{
    start();
    show(QStringLiteral("compare/open.html"));
    fw::ListBox& list = *window->HelpList;
    ASSERT_EQ(list.Text(), "Opening documents");

    // Up onto the chapter selects it and opens nothing.
    EXPECT_FALSE(window->BtnUp->MouseDown(3, 3));
    EXPECT_EQ(list.Text(), "Comparing");
    EXPECT_EQ(shownPage(), "Opening");
    window->BtnUp->MouseDown(3, 3);
    EXPECT_EQ(list.Text(), "Introduction");
    waitForPage();
    EXPECT_EQ(shownPage(), "Introduction");
    // Up on the first row does nothing.
    window->BtnUp->MouseDown(3, 3);
    EXPECT_EQ(list.ListIndex(), 0);

    // Down steps over the chapter's rows without opening anything.
    list.setListIndex(list.ListCount() - 2);
    EXPECT_EQ(list.Text(), "Settings");
    window->BtnDown->MouseDown(3, 3);
    EXPECT_EQ(list.Text(), "Run a tool");
    EXPECT_FALSE(list.Expanded(3));
    alerts.dialogs.clear();
    // Down on the last row, and either with no row selected, do nothing.
    window->BtnDown->MouseDown(3, 3);
    EXPECT_EQ(list.ListIndex(), list.ListCount() - 1);
    list.setListIndex(-1);
    window->BtnDown->MouseDown(3, 3);
    window->BtnUp->MouseDown(3, 3);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(alerts.dialogs.empty());
}

TEST_F(HelpLists, DownInTheIndexFollowsTheNextTopicThroughItsChange)
{
    start()->OpenPage(nullptr);
    waitForPage();
    window->BtnIndex->MouseDown(3, 3);
    fw::ListBox& index = *window->IndexList;
    index.setListIndex(0);
    waitForPage();
    ASSERT_EQ(shownPage(), "Box");

    window->BtnDown->MouseDown(3, 3);
    waitForPage();
    EXPECT_EQ(index.ListIndex(), 1);
    EXPECT_EQ(shownPage(), "Opening");
    window->BtnDown->MouseDown(3, 3);
    EXPECT_EQ(index.ListIndex(), 1);

    // An empty search list: nothing happens.
    window->BtnSearch->MouseDown(3, 3);
    window->SearchList->DeleteAllRows();
    window->BtnUp->MouseDown(3, 3);
    EXPECT_EQ(window->SearchList->ListIndex(), -1);
    EXPECT_TRUE(alerts.dialogs.empty());
}
