// The Document Check window: status, bar, Cancel, rows, colours, shading and double-click.

#include "ControllerTestSupport.h"
#include "RenderTestSupport.h"
#include "core/PrefKeys.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

using namespace controllertest;

// Feeds the window by calling its progress, complete and cancelled methods directly, as a check
// would, and reads the result from its widgets. Only the tests that call on the engine need more
// than the window.
class AutoCheck : public ControllerTest {
protected:
    winAutoCheck& check()
    {
        winAutoCheck* w = winAutoCheck::instance();
        w->ensureOpened();
        return *w;
    }
    // Reads a column from top to bottom, so a comparison covers the number of rows and their order
    // as well as the texts.
    static QStringList column(const winAutoCheck& w, int col)
    {
        QStringList texts;
        for (int row = 0; row < w.Listbox1->rowCount(); ++row)
            texts << w.Listbox1->item(row, col)->text();
        return texts;
    }
};

TEST_F(AutoCheck, ANewWindow)
{
    winAutoCheck& w = check();
    EXPECT_EQ(w.Title(), "Document Check");
    EXPECT_EQ(w.size(), QSize(185, 450));
    EXPECT_EQ(w.minimumSize(), QSize(185, 300));
    EXPECT_EQ(w.maximumSize(), QSize(185, 32000));
    EXPECT_EQ(w.stCurrentPage->text(), "");
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    EXPECT_EQ(w.ProgressBar1->maximum(), 100);
    EXPECT_FALSE(w.pbCancel->isEnabled());
    EXPECT_EQ(w.pbCancel->toolTip(), "Cancel the background comparison process.");
    EXPECT_EQ(w.Listbox1->rowCount(), 0);
    EXPECT_EQ(w.Listbox1->horizontalHeaderItem(0)->text(), "Page");
    EXPECT_EQ(w.Listbox1->horizontalHeaderItem(1)->text(), "Difference Count");
    EXPECT_EQ(w.Listbox1->columnWidth(0), 47);
    EXPECT_EQ(w.Listbox1->toolTip(), "Double-click a page to view it now.");
    // The list keeps 20 pixels to the right and below: 20 + 145 = 165 of 185, and 93 + 337 = 430
    // of 450. The window's own position below comes from whole-number halves: 799 - 92 = 707
    // across and 499 - 225 = 274 down.
    EXPECT_EQ(w.Listbox1->geometry(), QRect(20, 93, 145, 337));
    // Centred on the main screen (1600 x 1000 in the test) with no stored position.
    EXPECT_EQ(w.geometry().topLeft(), QPoint(707, 274));
}

TEST_F(AutoCheck, ProgressThenCompleteThenASecondCheck)
{
    winAutoCheck& w = check();
    // The arguments are the number of pages, the page just finished and its difference count. The
    // first call also enables Cancel and sets the bar's maximum to the number of pages.
    w.autoCheckProgress(3, 1, 0);
    EXPECT_TRUE(w.pbCancel->isEnabled());
    EXPECT_EQ(w.stCurrentPage->text(), "Page 1 of 3");
    EXPECT_EQ(w.ProgressBar1->maximum(), 3);
    EXPECT_EQ(w.ProgressBar1->value(), 1);
    w.autoCheckProgress(3, 2, 1);
    w.autoCheckProgress(3, 3, -1);
    EXPECT_EQ(column(w, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(w, 1), QStringList({"0", "1", "Not compared"}));
    // The colour follows the count but is set on the page number as well, so the whole row reads
    // red or green.
    EXPECT_EQ(w.Listbox1->item(2, 0)->foreground().color(), QColor(0xAA, 0, 0));
    EXPECT_EQ(w.Listbox1->item(1, 0)->foreground().color(), QColor(0xAA, 0, 0));
    EXPECT_EQ(w.Listbox1->item(0, 1)->foreground().color(), QColor(0, 0xAA, 0));
    // Only the horizontal flag is picked out, since the alignment may carry a vertical one too.
    EXPECT_EQ(w.Listbox1->item(0, 0)->textAlignment() & Qt::AlignRight, Qt::AlignRight);

    // Element 0 belongs to no page; elements 1 to 3 are the counts of pages 1 to 3. Completing
    // resets the status and the bar's value but keeps the rows, so the result can still be read.
    w.autoCheckComplete({0, 0, 1, -1});
    EXPECT_EQ(w.stCurrentPage->text(), "Idle");
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    EXPECT_EQ(w.ProgressBar1->maximum(), 3);
    EXPECT_FALSE(w.pbCancel->isEnabled());
    EXPECT_EQ(w.Listbox1->rowCount(), 3);

    // The old rows go when the first page of the next check arrives, not at completion, so only
    // the row with 5 is left of four reported pages.
    w.autoCheckProgress(2, 1, 5); // a second check starts a new list
    EXPECT_EQ(column(w, 1), QStringList({"5"}));
}

TEST_F(AutoCheck, CancelledWithClearEmptiesTheListOnly)
{
    winAutoCheck& w = check();
    w.autoCheckProgress(2, 1, 4);
    // The flag decides about the rows alone: false keeps them, true removes them. Status text and
    // Cancel button stay as the last progress left them in both cases.
    w.autoCheckCancelled(false);
    EXPECT_EQ(w.Listbox1->rowCount(), 1);
    w.autoCheckCancelled(true);
    EXPECT_EQ(w.Listbox1->rowCount(), 0);
    EXPECT_EQ(w.stCurrentPage->text(), "Page 1 of 2");
    EXPECT_TRUE(w.pbCancel->isEnabled());
}

TEST_F(AutoCheck, CountTextsColoursAndRowShades)
{
    struct Case {
        qint32 count;
        const char* text;
        bool red;
    };
    // Below 0: the engine could not compare the page.
    // clang-format off
    const Case cases[] = {{0, "0", false},
                          {1, "1", true},
                          {250000, "250000", true},
                          {-1, "Not compared", true}};
    // clang-format on
    for (const Case& c : cases) {
        // A negative count is red like a real difference, so that a page which was not compared
        // cannot pass for an equal one.
        EXPECT_EQ(winAutoCheck::textOfCount(c.count), c.text) << c.count;
        EXPECT_EQ(winAutoCheck::colourOfCount(c.count),
                  c.red ? QColor(0xAA, 0, 0) : QColor(0, 0xAA, 0))
            << c.count;
    }
    // Rows count from 0 and the even ones are shaded. For odd rows the colour is invalid, which
    // stands for no shading.
    EXPECT_EQ(winAutoCheckList::shadeOfRow(0), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_FALSE(winAutoCheckList::shadeOfRow(1).isValid());
    EXPECT_EQ(winAutoCheckList::shadeOfRow(4), QColor(0xEE, 0xEE, 0xEE));

    // Drawn: the first row and the empty third position are shaded, the second is not.
    winAutoCheck& w = check();
    w.autoCheckProgress(2, 1, 0);
    w.autoCheckProgress(2, 2, 3);
    // A selected row is painted in the highlight colour, which would hide the shade being
    // measured.
    w.Listbox1->clearSelection();
    const QImage shot = w.Listbox1->viewport()->grab().toImage();
    const int rowHeight = w.Listbox1->rowHeight(0);
    const int x = w.Listbox1->viewport()->width() - 4;
    // Each sample is taken at half height of its row. With a row height of 20, the three lie at
    // 10, 30 and 50, the last one below the two existing rows.
    EXPECT_EQ(shot.pixelColor(x, rowHeight / 2), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_NE(shot.pixelColor(x, rowHeight + rowHeight / 2), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(shot.pixelColor(x, 2 * rowHeight + rowHeight / 2), QColor(0xEE, 0xEE, 0xEE));
}

// Scrolled to the end of a long list, every row still has its own shade under it.
TEST_F(AutoCheck, ScrolledRowsKeepTheirShades)
{
    winAutoCheck& w = check();
    for (int page = 1; page <= 40; ++page)
        w.autoCheckProgress(40, page, page % 3);
    w.Listbox1->clearSelection();
    w.Show();
    QCoreApplication::processEvents();
    // Looks at the end of the list and then at a place further up, so the shade is checked after
    // scrolling in both directions.
    for (const int value : {w.Listbox1->verticalScrollBar()->maximum(), 7}) {
        w.Listbox1->verticalScrollBar()->setValue(value);
        QCoreApplication::processEvents();
        const QImage shot = w.Listbox1->viewport()->grab().toImage();
        const int x = w.Listbox1->viewport()->width() - 4;
        int checked = 0;
        for (int row = 0; row < w.Listbox1->rowCount(); ++row) {
            const int y = w.Listbox1->rowViewportPosition(row) + w.Listbox1->rowHeight(row) / 2;
            // Rows scrolled out of view have their middle above or below the picture, where there
            // is no pixel to read.
            if (y < 0 || y >= shot.height())
                continue;
            ++checked;
            // Comparing two truth values checks both ways: even rows must have the shade and odd
            // rows must not.
            EXPECT_EQ(shot.pixelColor(x, y) == QColor(0xEE, 0xEE, 0xEE), row % 2 == 0)
                << "row " << row << " at scroll " << value;
        }
        // Without this the test would also pass if every row had been skipped.
        EXPECT_GT(checked, 5);
    }
}

TEST_F(AutoCheck, DoubleClickShowsThePageAndCancelAsksTheEngine)
{
    openDocuments(4, 4);
    winAutoCheck& w = check();
    for (int page = 1; page <= 4; ++page)
        w.autoCheckProgress(4, page, 0);
    // The page is taken from the selection and not from the row in the signal, so with nothing
    // selected the engine stays on page 1.
    emit w.Listbox1->cellDoubleClicked(2, 0); // nothing selected
    EXPECT_EQ(engine().getCurrentPage(), 1);
    // Row 2 is the third row and therefore page 3.
    w.Listbox1->selectRow(2);
    emit w.Listbox1->cellDoubleClicked(2, 0);
    EXPECT_EQ(engine().getCurrentPage(), 3);

    enginetest::RecordingListener listener("L", log);
    engine().subscribe(&listener);
    // A disabled button ignores click(), so two notifications also show that Cancel stays enabled
    // after the first. They carry false, which is why the four rows remain.
    w.pbCancel->click();
    w.pbCancel->click();
    EXPECT_EQ(enginetest::countOf(log, "L:autoCheckCancelled(false)"), 2);
    EXPECT_EQ(w.Listbox1->rowCount(), 4);
    // The engine was given a pointer to a local object, so it must be taken back before the test
    // ends.
    engine().unsubscribe(&listener);
}

TEST_F(AutoCheck, ClosingForgetsTheWindowAndKeepsItsPosition)
{
    winAutoCheck& w = check();
    w.Show();
    w.move(200, 150);
    QCoreApplication::processEvents();
    // The position is stored when the window moves, so it is already there before Close().
    ASSERT_TRUE(modGlobals::gThePrefs->hasPref(PrefKeys::winAutoCheck + PrefKeys::Top));
    // Read back instead of assuming 200, 150: move() places the frame, while geometry() leaves the
    // frame out.
    const QPoint where = w.geometry().topLeft();
    ASSERT_TRUE(w.Close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // existing() only looks, whereas instance() would make a new window here.
    EXPECT_EQ(winAutoCheck::existing(), nullptr);
    // A check after closing reports to nobody, and a new window starts empty where the old was.
    engine().notifyListenersAutoCheckCancelled(true);
    winAutoCheck& again = check();
    EXPECT_EQ(again.Listbox1->rowCount(), 0);
    EXPECT_EQ(again.geometry().topLeft(), where);
}

// The real threads draw the pages: one page of PDF 1 is far too large to draw, so the check
// cannot compare it. Its row must not read like a page without differences.
TEST_F(AutoCheck, APageThatCannotBeDrawnIsListedRedAsNotCompared)
{
    ASSERT_TRUE(rendertest::bundlesLoaded());
    // Set before the fresh engine is made, so that its pages are drawn by the real threads.
    clsPDFRasterizationManager::setThreadFactories({}, {});
    freshEngine();
    pdftest::PageSpec undrawable;
    // At 72 points to the inch, each side is about 69,444 inches long. The first page keeps the
    // default size and can be drawn, so the two rows differ.
    undrawable.media = {0, 0, 5'000'000, 5'000'000};
    winController& controller = window();
    controller.loadPDF1(enginetest::pdfFile(QStringLiteral("one-undrawable.pdf"),
                                            {pdftest::PageSpec{}, undrawable}));
    controller.loadPDF2(enginetest::pdfWithPages(QStringLiteral("two-pages.pdf"), 2));
    controller.pbAutocheck->click();
    // The window must have been opened by the click on the controller's button, as existing()
    // makes none.
    winAutoCheck* w = winAutoCheck::existing();
    ASSERT_NE(w, nullptr);
    // The work is done on other threads, so events are processed until the end shows. A new window
    // has an empty status, so "Idle" cannot match before the check has finished.
    ASSERT_TRUE(enginetest::pumpUntil([w] { return w->stCurrentPage->text() == "Idle"; }));

    EXPECT_EQ(column(*w, 0), QStringList({"1", "2"}));
    EXPECT_EQ(column(*w, 1), QStringList({"0", "Not compared"}));
    const QColor green(0, 0xAA, 0), red(0xAA, 0, 0);
    for (int col : {0, 1}) {
        EXPECT_EQ(w->Listbox1->item(0, col)->foreground().color(), green) << col;
        EXPECT_EQ(w->Listbox1->item(1, col)->foreground().color(), red) << col;
    }
    // Only the row that was not compared gets a tooltip on its count; the page number is the row
    // plus one.
    EXPECT_EQ(w->Listbox1->item(1, 1)->toolTip(),
              "Page 2 could not be compared. Double-click to see why.");
    EXPECT_EQ(w->Listbox1->item(0, 1)->toolTip(), "");

    // Showing it has the engine say why.
    w->Listbox1->selectRow(1);
    emit w->Listbox1->cellDoubleClicked(1, 1);
    // The message does not come from the double-click directly: the page has to be tried again
    // first, so the test waits for the dialog.
    ASSERT_TRUE(enginetest::pumpUntil([this] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs.back().message, "Page 2 could not be compared.");
    EXPECT_TRUE(dialogs.back().explanation.contains("too large"));
    // The engine keeps its own record of the page as before.
    EXPECT_EQ(engine().mAutoCheckResults, (std::vector<qint32>{0, 0, -1}));
}
