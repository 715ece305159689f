// The controller's document side: Browse, loading, start pages, the page navigator, Clear,
// Check All Pages and the engine's notifications.

#include "ControllerTestSupport.h"
#include "controls/contPageSelector.h"
#include "core/ifDebugReceiver.h"
#include "core/modDebug.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace controllertest;
using enginetest::pdfWithPages;
using enginetest::pumpUntilIdle;

namespace {

// Keeps each debug message whole and in order of arrival, so a test can look for one exact line.
class LineCollector : public ifDebugReceiver {
public:
    void handleMessage(const QString& message) override { lines.append(message); }
    QStringList lines;
};

// A file the engine cannot open as a PDF.
std::shared_ptr<fw::FolderItem> brokenPdf(const QTemporaryDir& dir)
{
    // The file lives in the caller's temporary directory, which therefore has to outlive every use
    // of the returned item.
    const QString path = dir.filePath(QStringLiteral("broken.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a PDF at all");
    // Closing writes out the buffered text, so the file has its content before anyone opens the
    // path.
    file.close();
    return fw::FolderItem::FromPath(path);
}

} // namespace

class ControllerDocuments : public ControllerTest {
protected:
    // The four controls that act on both documents.
    static bool documentButtonsEnabled(const winController& w)
    {
        // One button's state stands for all four. The others are checked against it here, so a
        // single control out of step fails the test whichever answer the caller expects.
        const bool on = w.pbAutocheck->isEnabled();
        EXPECT_EQ(w.pbClear->isEnabled(), on);
        EXPECT_EQ(w.puApplyIgnore->isEnabled(), on);
        EXPECT_EQ(w.bevelPDF2Offsets->isEnabled(), on);
        return on;
    }

    // File names follow the page counts, so 12 pages gives "pages12.pdf". The ASSERT only leaves
    // this helper: when it fails, the calling test is marked as failed but goes on running.
    void loadBoth(winController& w, int pages1, int pages2)
    {
        w.loadPDF1(pdfWithPages(QStringLiteral("pages%1.pdf").arg(pages1), pages1));
        w.loadPDF2(pdfWithPages(QStringLiteral("pages%1.pdf").arg(pages2), pages2));
        ASSERT_TRUE(pumpUntilIdle());
    }
};

TEST_F(ControllerDocuments, LoadingOneThenTheOtherFillsTheWindow)
{
    winController& w = window();
    const auto file = pdfWithPages(QStringLiteral("pages12.pdf"), 12);
    w.loadPDF1(file);
    EXPECT_EQ(w.stPath1->text(), "pages12.pdf");
    EXPECT_EQ(w.GroupBox1->toolTip(), file->NativePath());
    // One row per page. Rows count from 0, so row 11 carries page 12.
    EXPECT_EQ(w.puStart1->ListCount(), 12);
    EXPECT_EQ(w.puStart1->itemText(11), "12");
    EXPECT_EQ(w.puStart1->ListIndex(), 0);
    // The navigator and the shared buttons need both documents, so one loaded file leaves them
    // disabled.
    EXPECT_FALSE(w.contPageSelector1->puPage->isEnabled());
    EXPECT_FALSE(documentButtonsEnabled(w));

    w.loadPDF2(pdfWithPages(QStringLiteral("pages3.pdf"), 3));
    EXPECT_EQ(w.stPath2->text(), "pages3.pdf");
    // The navigator offers only pages that both documents have: 12 and 3 pages give 3 rows.
    EXPECT_EQ(w.contPageSelector1->puPage->ListCount(), 3);
    EXPECT_TRUE(w.contPageSelector1->puPage->isEnabled());
    EXPECT_EQ(w.contPageSelector1->page(), 1);
    EXPECT_TRUE(documentButtonsEnabled(w));
    EXPECT_EQ(w.stPath1->text(), "pages12.pdf"); // replacing one keeps the other
}

TEST_F(ControllerDocuments, AFileThatFailsToOpenLeavesItsSlotEmpty)
{
    winController& w = window();
    // Both slots are filled first, so the failed load has a name, a help tag, rows and enabled
    // buttons to take away.
    loadBoth(w, 4, 4);
    ASSERT_TRUE(documentButtonsEnabled(w));
    QTemporaryDir dir;
    w.loadPDF1(brokenPdf(dir));
    // An ASSERT, because the next line indexes the first dialog.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Failed to open PDF file!");
    EXPECT_EQ(w.stPath1->text(), "Select a PDF...");
    EXPECT_EQ(w.GroupBox1->toolTip(), "");
    EXPECT_EQ(w.puStart1->ListCount(), 0);
    EXPECT_FALSE(w.contPageSelector1->puPage->isEnabled());
    EXPECT_FALSE(documentButtonsEnabled(w));
    // The failure stays in its own slot; the second document keeps its name.
    EXPECT_EQ(w.stPath2->text(), "pages4.pdf");
}

TEST_F(ControllerDocuments, EveryLoadCancelsTheCheckAndANullFileChangesNoDocument)
{
    winController& w = window();
    // The listener writes its calls to the shared log with the prefix "L:", and the counts below
    // look for that prefix.
    enginetest::RecordingListener listener("L", log);
    engine().subscribe(&listener);
    w.loadPDF1(pdfWithPages(QStringLiteral("pages2.pdf"), 2));
    EXPECT_EQ(enginetest::countOf(log, "L:autoCheckCancelled(true)"), 1);
    // Even a null file cancels the check, taking the count from 1 to 2, while slot 2 stays empty
    // and document 1 keeps its two pages.
    w.loadPDF2(nullptr);
    EXPECT_EQ(enginetest::countOf(log, "L:autoCheckCancelled(true)"), 2);
    EXPECT_EQ(w.stPath2->text(), "Select a PDF...");
    EXPECT_EQ(w.stPath1->text(), "pages2.pdf");
    EXPECT_EQ(engine().getPDF1PageCount(), 2);
    // The listener is a local, so it has to leave the engine before it goes out of scope.
    engine().unsubscribe(&listener);
}

TEST_F(ControllerDocuments, BrowseAsksForAPdfAndStartsAtPageOne)
{
    winController& w = window();
    loadBoth(w, 5, 5);
    // Moving to page 5 first makes both outcomes visible: a cancelled dialog stays there, a chosen
    // file goes back to page 1.
    w.contPageSelector1->bbLast->click();
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(engine().getCurrentPage(), 5);

    // No answer is queued, so the dialog seam returns an empty path, which counts as a cancel. The
    // request is still recorded, as title, bar and file types.
    w.PushButton3->click(); // cancelled
    EXPECT_EQ(openRequests, QStringList({"Select PDF file 1|application/pdf"}));
    EXPECT_EQ(w.stPath1->text(), "pages5.pdf");
    EXPECT_EQ(w.contPageSelector1->page(), 5);

    // The next dialog takes this one queued answer.
    openAnswers = {pdfWithPages(QStringLiteral("pages7.pdf"), 7)->NativePath()};
    w.PushButton4->click();
    EXPECT_EQ(openRequests.last(), "Select PDF file 2|application/pdf");
    EXPECT_EQ(w.stPath2->text(), "pages7.pdf");
    EXPECT_EQ(w.puStart2->ListCount(), 7);
    // Page 5 exists in both documents (5 and 7 pages), so the return to page 1 comes from browsing
    // and not from a page that has gone.
    EXPECT_EQ(engine().getCurrentPage(), 1);
    EXPECT_EQ(w.contPageSelector1->page(), 1);
}

TEST_F(ControllerDocuments, StartPagesAndTheNavigatorGoToTheEngine)
{
    winController& w = window();
    loadBoth(w, 12, 12);
    // Rows count from 0 and start pages from 1: row 4 is page 5, and row 1 below is page 2.
    choose(w.puStart1, 4);
    EXPECT_EQ(engine().getPDF1Start(), 5);
    choose(w.puStart2, 1);
    EXPECT_EQ(engine().getPDF2Start(), 2);
    ASSERT_TRUE(pumpUntilIdle());
    // No row chosen is no start page.
    emit w.puStart1->activated(-1);
    // Row -1 taken as a page would be 0; the start page has to stay at 5 instead.
    EXPECT_EQ(engine().getPDF1Start(), 5);

    // The navigator's signal carries a page number, not a row, so 3 arrives as 3.
    emit w.contPageSelector1->valueChanged(3);
    EXPECT_EQ(engine().getCurrentPage(), 3);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(w.contPageSelector1->page(), 3);
}

TEST_F(ControllerDocuments, FillIntegerPopupMenu)
{
    fw::PopupMenu menu;
    // A row already in the menu shows that filling replaces the rows and does not append to them.
    menu.AddRow(QStringLiteral("old"));
    struct Case {
        qint32 first, last;
        QStringList rows;
    };
    // Both ends are included. A last value below the first, as in 1 to 0, leaves the menu empty.
    const Case cases[] = {
        {1, 0, {}}, {3, 5, {"3", "4", "5"}}, {-1, 1, {"-1", "0", "1"}}, {7, 7, {"7"}}};
    for (const Case& c : cases) {
        winController::fillIntegerPopupMenu(menu, c.first, c.last);
        EXPECT_EQ(rowTexts(menu), c.rows) << c.first << ".." << c.last;
        // Filling selects nothing, so a caller that wants a row shown has to choose it afterwards.
        EXPECT_EQ(menu.ListIndex(), -1);
    }
}

TEST_F(ControllerDocuments, ClearEmptiesTheDocumentsAndKeepsTheRest)
{
    winController& w = window();
    // Different page counts keep the two start popups distinguishable after Clear.
    loadBoth(w, 3, 4);
    emit w.contPageSelector1->valueChanged(2);
    ASSERT_TRUE(pumpUntilIdle());
    auto p = engine().getRasterParams();
    p.rasterFactor = 2.0;
    engine().setRasterParams(p);
    ASSERT_TRUE(pumpUntilIdle());

    w.pbClear->click();
    EXPECT_EQ(w.stPath1->text(), "Select a PDF...");
    EXPECT_EQ(w.stPath2->text(), "Select a PDF...");
    EXPECT_EQ(w.GroupBox1->toolTip(), "");
    EXPECT_EQ(w.GroupBox2->toolTip(), "");
    EXPECT_FALSE(documentButtonsEnabled(w));
    EXPECT_FALSE(w.contPageSelector1->puPage->isEnabled());
    // Clear empties the navigator, but the start popups keep their 3 and 4 rows, and page and
    // raster factor survive as well.
    EXPECT_EQ(w.contPageSelector1->puPage->ListCount(), 0);
    EXPECT_EQ(w.puStart1->ListCount(), 3);
    EXPECT_EQ(w.puStart2->ListCount(), 4);
    EXPECT_EQ(engine().getCurrentPage(), 2);
    EXPECT_EQ(engine().getRasterParams().rasterFactor, 2.0);
}

TEST_F(ControllerDocuments, NewPicturesEndTheWaitCursorAndFollowTheEngine)
{
    winController& w = window();
    loadBoth(w, 5, 6);
    // The page is set on the engine, not through the window, so the navigator can only follow
    // through a notification.
    engine().setPage(4);
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_FALSE(cursors.empty());
    EXPECT_EQ(cursors.back(), fw::CursorKind::Standard);
    EXPECT_EQ(w.contPageSelector1->page(), 4);
    EXPECT_EQ(w.contPageSelector1->puPage->ListCount(), 5);
}

TEST_F(ControllerDocuments, CheckAllPagesShowsTheCheckWindowAndLogsProgress)
{
    auto collector = std::make_shared<LineCollector>();
    modDebug::gDebuggingON = true;
    modDebug::subscribe(collector);
    winController& w = window();
    loadBoth(w, 3, 3);
    // Page 2 is scripted to yield 17 differences, which must turn up in the second row of the
    // list.
    enginetest::script().checkCounts = {{2, 17}};
    // Holding page 1 keeps the check from finishing, so the window can be examined in mid-check.
    // It has to be set before the click that starts the check.
    enginetest::script().holdCheckPage = 1;

    w.pbAutocheck->click();
    winAutoCheck* check = winAutoCheck::existing();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    // The first page is still being checked, and can already be cancelled.
    EXPECT_TRUE(check->pbCancel->isEnabled());
    // The hold is lifted before waiting, so that the check can run to its end.
    enginetest::script().holdCheckPage = 0;
    ASSERT_TRUE(pumpUntilIdle());

    EXPECT_EQ(check->Listbox1->rowCount(), 3);
    // Rows count from 0, so row 1 is page 2.
    EXPECT_EQ(check->Listbox1->item(1, 1)->text(), "17");
    EXPECT_EQ(check->stCurrentPage->text(), "Idle");
    EXPECT_TRUE(collector->lines.contains("Progress method - numPages = 3   |   currentPage = 2"));
    modDebug::finalize();
}
