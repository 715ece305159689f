// Render requests for the current page and the automatic check of all pages.

#include "ManagerTestSupport.h"
#include "framework/threads/Thread.h"

#include <functional>
#include <utility>

using namespace enginetest;

namespace {

// Keeps order and repeats, so a check that was restarted during page 2 reads 1, 2, 1, 2, 3 and not
// as a mere set of pages.
std::vector<qint32> pagesOf(const std::vector<RunRecord>& runs)
{
    std::vector<qint32> pages;
    for (const auto& run : runs)
        pages.push_back(run.page1);
    return pages;
}

} // namespace

using ManagerRendering = ManagerTest;
using ManagerAutoCheck = ManagerTest;

// The start page of PDF 2 is moved so that the two documents run out of step. Comparison page 2
// then pairs page 2 of PDF 1 (1 + 2 - 1) with page 4 of PDF 2 (3 + 2 - 1).
TEST_F(ManagerRendering, ARequestHandsTheThreadThePagesAndAFullRender)
{
    openDocuments(10, 8);
    engine().setPDF2Start(3);
    // Moving the start page asks for a rendering of its own. That has to be over and out of the
    // records before the exact lists below can speak for setPage alone.
    settle();
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().setPage(2);
    // Looked at before any events are pumped: the wait cursor comes from within setPage itself,
    // not from the thread's start or its result.
    EXPECT_EQ(cursors, std::vector<fw::CursorKind>{fw::CursorKind::Wait});
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(script().renderRuns.size(), 1u);
    EXPECT_EQ(script().renderRuns[0].page1, 2);
    EXPECT_EQ(script().renderRuns[0].page2, 4);
    EXPECT_FALSE(script().renderRuns[0].diffOnly);
    EXPECT_EQ(log, std::vector<std::string>{"A:newPixReady"});
    EXPECT_EQ(engine().getNumDiffPixels(), renderCountFor(2));
    EXPECT_NE(engine().getP1(), nullptr);
    EXPECT_NE(engine().getP2(), nullptr);
    EXPECT_NE(engine().getPDiff(), nullptr);
    // The standard pointer is the controller's to set after a page rendering.
    EXPECT_EQ(cursors, std::vector<fw::CursorKind>{fw::CursorKind::Wait});
    // The engine was given the address of a local object, so the listener has to be taken out
    // before it goes out of scope.
    engine().unsubscribe(&a);
}

// A listener of a rendering runs on the render thread; a page turn it asks for is carried
// out later from the main thread. The page shown changes only with that request, so whoever
// looks in between (the listener itself, other listeners, a repaint) sees the count under the
// page it was computed for.
TEST_F(ManagerRendering, APageTurnFromARenderListenerChangesThePageWithItsRendering)
{
    const struct {
        const char* what;
        std::function<void(clsPDFRasterizationManager&)> turn;
        qint32 page1; // the page of PDF 1 shown at the end
    } cases[] = {
        {"setPage", [](clsPDFRasterizationManager& e) { e.setPage(3); }, 3},
        {"moveNext", [](clsPDFRasterizationManager& e) { e.moveNext(); }, 2},
        {"setPDF1Start", [](clsPDFRasterizationManager& e) { e.setPDF1Start(2); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, so that neither the page nor the start page left by one turn
        // shifts the pages expected of the next.
        freshEngine();
        openDocuments(4, 4);
        std::vector<std::pair<qint32, qint32>> looks; // page of PDF 1 shown, count
        const auto look = [&] {
            // The page is recorded as a page of PDF 1, not as the comparison page. setPDF1Start(2)
            // leaves the comparison page at 1 and shows only here, as page 2.
            looks.emplace_back(engine().getActualPageNumPDF1(engine().getCurrentPage()),
                               engine().getNumDiffPixels());
        };
        bool turned = false;
        RecordingListener a("A", log);
        // Other events, such as those a changed start page may raise, are passed over. They would
        // add looks and upset the count of three awaited below.
        a.afterCall = [&](const std::string& event) {
            if (event != "newPixReady")
                return;
            look();
            // The flag is set before the turn is asked for, so the second newPixReady, which the
            // turn itself brings about, only looks. Otherwise each rendering would ask for another
            // one.
            if (!std::exchange(turned, true)) {
                c.turn(engine());
                look();
            }
        };
        engine().subscribe(&a);
        engine().doRasterize(false);
        // Three looks are due: on the first newPixReady, right after the turn was asked for, and
        // on the newPixReady of the turned page. For setPage(3) they see pages 1, 1 and 3, each
        // with its own count.
        ASSERT_TRUE(pumpUntil([&] { return allThreadsIdle() && looks.size() == 3; }));
        for (const auto& [page1, count] : looks)
            EXPECT_EQ(count, renderCountFor(page1)) << "page " << page1;
        EXPECT_EQ(looks.back().first, c.page1);
        EXPECT_EQ(countOf(log, "A:newPixReady"), 2);
        engine().unsubscribe(&a);
    }
}

// Two page turns in a row must share one thread object. How many runs they make is left open,
// since the second request may replace the first before its run begins; only the last run is
// looked at.
TEST_F(ManagerRendering, OneThreadObjectServesEveryRequestAtPriorityTen)
{
    openDocuments(4, 4);
    engine().setPage(2);
    engine().setPage(3);
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(script().threads.size(), 1u);
    ASSERT_FALSE(script().renderRuns.empty());
    EXPECT_EQ(script().renderRuns.back().priority, 10);
}

// Both requests are made before events are pumped, so the first is out of date by the time a
// result could be taken over. Its count must not reach the listeners, not even for a moment.
TEST_F(ManagerRendering, TwoQuickRequestsGiveOneNewPixReadyForTheSecond)
{
    openDocuments(5, 5);
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().setPage(2);
    engine().setPage(3);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(log, std::vector<std::string>{"A:newPixReady"});
    EXPECT_EQ(engine().getNumDiffPixels(), renderCountFor(3));

    // Also when the first has already begun its work.
    log.clear();
    // The held run stays in progress until the flag is cleared. This makes sure that the second
    // request meets a working thread and not an idle one.
    script().holdRenders = true;
    const size_t runsBefore = script().renderRuns.size();
    engine().setPage(4);
    // A run is recorded when it begins, so a longer list shows that page 4 is being worked on.
    // Comparing with the earlier size is needed because the requests above may have left one run
    // or two.
    ASSERT_TRUE(pumpUntil([&] { return script().renderRuns.size() > runsBefore; }));
    engine().setPage(5);
    // Released only after page 5 was asked for. The other way round, page 4 could finish first and
    // rightly be reported, giving two events.
    script().holdRenders = false;
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(log, std::vector<std::string>{"A:newPixReady"});
    EXPECT_EQ(engine().getNumDiffPixels(), renderCountFor(5));
    engine().unsubscribe(&a);
}

// A run may bring a new difference picture and count but no page pictures, as a difference-only
// run would. The engine then has to keep the page pictures it holds instead of clearing them.
TEST_F(ManagerRendering, ARunWithoutPagePicturesKeepsThemAndReplacesTheRest)
{
    openDocuments(3, 3);
    const auto p1 = engine().getP1();
    const auto p2 = engine().getP2();
    const auto diff = engine().getPDiff();
    ASSERT_NE(p1, nullptr);
    script().renderPagePictures = false;
    engine().setPage(2);
    ASSERT_TRUE(pumpUntilIdle());
    // Compared by pointer: the same picture objects must still be there, not just pictures that
    // look alike. The difference picture has to be another object.
    EXPECT_EQ(engine().getP1(), p1);
    EXPECT_EQ(engine().getP2(), p2);
    EXPECT_NE(engine().getPDiff(), diff);
    EXPECT_EQ(engine().getNumDiffPixels(), renderCountFor(2));
}

// Asks first with no document and then with one, in both forms of the request. No thread object
// may even be created, and the cursor must stay as it is, because no result would come to end the
// wait.
TEST_F(ManagerRendering, NothingWithoutBothDocuments)
{
    engine().doRasterize(false);
    engine().setPDF1(pdfWithPages(QStringLiteral("pages3.pdf"), 3));
    engine().doRasterize(true);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_TRUE(script().threads.empty());
    EXPECT_TRUE(cursors.empty());
}

// A failed rendering clears all three pictures and the count, so that nothing of the former page
// stays on show under the new page number. The reason given by the run becomes the explanation of
// a single alert.
TEST_F(ManagerRendering, AFailedRunShowsNoPicturesAndTellsTheUserOnceFromTheMainThread)
{
    openDocuments(3, 3);
    ASSERT_NE(engine().getP1(), nullptr);
    std::vector<const fw::Thread*> alertThreads;
    fw::SeamOverride seams;
    // This handler stands in for the fixture's own while the override lives, so it has to fill the
    // dialog list itself. It also notes which thread it was called on.
    seams->messageDialog = [&](const fw::MessageDialogRequest& request) {
        dialogs.push_back(request);
        alertThreads.push_back(fw::Thread::current());
        return 0;
    };
    RecordingListener a("A", log);
    engine().subscribe(&a);
    script().renderFailure = QStringLiteral("PDF 2 has no page 9");
    engine().setPage(2);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(engine().getP1(), nullptr);
    EXPECT_EQ(engine().getP2(), nullptr);
    EXPECT_EQ(engine().getPDiff(), nullptr);
    EXPECT_EQ(engine().getNumDiffPixels(), 0);
    // Listeners are told of a failed run just as of a good one; this is how they learn that the
    // pictures are gone.
    EXPECT_EQ(log, std::vector<std::string>{"A:newPixReady"});
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].icon, fw::MessageIcon::Caution);
    EXPECT_TRUE(dialogs[0].message.contains(QStringLiteral("2")))
        << dialogs[0].message.toStdString();
    EXPECT_EQ(dialogs[0].explanation, QStringLiteral("PDF 2 has no page 9"));
    // One entry means one alert. A null entry means that the call came from no framework thread,
    // which is how the main thread shows itself here.
    EXPECT_EQ(alertThreads, std::vector<const fw::Thread*>{nullptr});

    // The next good run shows pictures again, without an alert.
    script().renderFailure.clear();
    engine().setPage(3);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_NE(engine().getP1(), nullptr);
    EXPECT_EQ(dialogs.size(), 1u);
    engine().unsubscribe(&a);
}

// The engine takes results only from the thread it started itself. A foreign thread object and a
// null pointer must both be turned away without any event.
TEST_F(ManagerRendering, ResultsOfAThreadTheEngineDidNotStartAreDropped)
{
    openDocuments(3, 3);
    const auto p1 = engine().getP1();
    const qint32 count = engine().getNumDiffPixels();
    RecordingListener a("A", log);
    engine().subscribe(&a);
    clsPDFRasterThread stranger;
    // A real picture and a count of 99 are handed over, so that a result taken by mistake would
    // change the first picture and the count checked below.
    engine().rasterizationComplete(&stranger, fw::Picture::create(1, 1), nullptr, nullptr, 99);
    engine().rasterizationComplete(nullptr, fw::Picture::create(1, 1), nullptr, nullptr, 99);
    EXPECT_EQ(engine().getP1(), p1);
    EXPECT_EQ(engine().getNumDiffPixels(), count);
    EXPECT_TRUE(log.empty());
    engine().unsubscribe(&a);
}

// The check keeps its results apart from the rendering: pictures and count of the current page are
// noted before it and must be the same objects and value after it.
TEST_F(ManagerAutoCheck, ThreePagesReportProgressAndCompleteWithoutTouchingTheCurrentPage)
{
    openDocuments(3, 3);
    const auto p1 = engine().getP1();
    const auto p2 = engine().getP2();
    const auto diff = engine().getPDiff();
    const qint32 count = engine().getNumDiffPixels();
    script().checkCounts = {{1, 5}, {2, 0}, {3, 12}};
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().doAutocheck();
    EXPECT_TRUE(engine().autoCheckInProgress);
    ASSERT_TRUE(pumpUntilIdle());
    // Progress gives the number of pages, the page and its count. The final list opens with a 0
    // that belongs to no page, so page n stands at index n: counts 5, 0 and 12 become 0, 5, 0, 12.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "A:autoCheckProgress(3,1,5)", "A:autoCheckProgress(3,2,0)",
                       "A:autoCheckProgress(3,3,12)", "A:autoCheckComplete(0,5,0,12)"}));
    EXPECT_EQ(engine().mAutoCheckResults, (std::vector<qint32>{0, 5, 0, 12}));
    // Here the engine itself puts the standard pointer back at the end, unlike after a page
    // rendering, where that is left to the controller.
    EXPECT_EQ(cursors,
              (std::vector<fw::CursorKind>{fw::CursorKind::Wait, fw::CursorKind::Standard}));
    EXPECT_EQ(engine().getP1(), p1);
    EXPECT_EQ(engine().getP2(), p2);
    EXPECT_EQ(engine().getPDiff(), diff);
    EXPECT_EQ(engine().getNumDiffPixels(), count);
    // A finished check stays marked running until it is cancelled or restarted.
    EXPECT_TRUE(engine().autoCheckInProgress);

    // Each page at priority 1, never as difference only.
    EXPECT_EQ(pagesOf(script().checkRuns), (std::vector<qint32>{1, 2, 3}));
    for (const auto& run : script().checkRuns) {
        EXPECT_FALSE(run.diffOnly);
        EXPECT_EQ(run.priority, 1);
    }
    engine().unsubscribe(&a);
}

// With 1 and 4 pages the shorter document sets the length, so there is one page to compare. It is
// both first and last and still gives a progress event before the completion.
TEST_F(ManagerAutoCheck, SinglePage)
{
    openDocuments(1, 4);
    script().checkCounts = {{1, 77}};
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(log, (std::vector<std::string>{"A:autoCheckProgress(1,1,77)",
                                             "A:autoCheckComplete(0,77)"}));
    engine().unsubscribe(&a);
}

// From page 2 of 5 there are four pages left in PDF 1, from page 3 of 5 three in PDF 2. The
// smaller number counts, so the pairs are 2 and 3, 3 and 4, 4 and 5.
TEST_F(ManagerAutoCheck, UsesTheStartPages)
{
    openDocuments(5, 5);
    engine().setPDF1Start(2);
    engine().setPDF2Start(3);
    settle();
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(script().checkRuns.size(), 3u);
    EXPECT_EQ(script().checkRuns[0].page1, 2);
    EXPECT_EQ(script().checkRuns[0].page2, 3);
    EXPECT_EQ(script().checkRuns[2].page1, 4);
    EXPECT_EQ(script().checkRuns[2].page2, 5);
}

// A cancel does not break off the page in progress. The listeners hear of the cancel at once, and
// of the end only when that page is done.
TEST_F(ManagerAutoCheck, CancelDuringPageTwoEndsAfterIt)
{
    openDocuments(5, 5);
    script().checkCounts = {{1, 4}, {2, 9}, {3, 1}};
    script().holdCheckPage = 2;
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().doAutocheck();
    // The cancel has to fall inside page 2, so the test waits until that run is recorded; the hold
    // keeps it from finishing meanwhile.
    ASSERT_TRUE(pumpUntil([] { return script().checkRuns.size() == 2; }));
    engine().cancelAutoCheck(false);
    EXPECT_FALSE(engine().autoCheckInProgress);
    EXPECT_EQ(log.back(), "A:autoCheckCancelled(false)");
    script().holdCheckPage = 0;
    ASSERT_TRUE(pumpUntilIdle());
    // Page 2 was finished after the cancel, so its count of 9 appears neither as progress nor in
    // the results. Only page 1 with its 4 is left.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A:autoCheckProgress(5,1,4)", "A:autoCheckCancelled(false)",
                                        "A:autoCheckComplete(0,4)"}));
    EXPECT_EQ(pagesOf(script().checkRuns), (std::vector<qint32>{1, 2}));
    EXPECT_EQ(cursors.back(), fw::CursorKind::Standard);
    engine().unsubscribe(&a);
}

// The page in progress is the one the listeners are hearing of: a cancel then ends the check
// with it at once, with the results one more page would have ended it with, and renders no
// page whose count would be dropped.
TEST_F(ManagerAutoCheck, CancelWhileTheListenersHearOfAPageEndsTheCheckAtOnce)
{
    openDocuments(5, 5);
    script().checkCounts = {{1, 4}, {2, 9}, {3, 1}};
    RecordingListener a("A", log);
    a.afterCall = [this](const std::string& event) {
        // By the time this event is sent, the count of page 2 is already stored. That is why 9 is
        // part of the results here, while a cancel during the rendering of page 2 loses it.
        if (event == "autoCheckProgress(5,2,9)")
            engine().cancelAutoCheck(false);
    };
    engine().subscribe(&a);
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "A:autoCheckProgress(5,1,4)", "A:autoCheckProgress(5,2,9)",
                       "A:autoCheckCancelled(false)", "A:autoCheckComplete(0,4,9)"}));
    EXPECT_EQ(pagesOf(script().checkRuns), (std::vector<qint32>{1, 2}));
    EXPECT_EQ(cursors.back(), fw::CursorKind::Standard);
    engine().unsubscribe(&a);
}

// Reads the results it is handed only after a modal loop of its own, in which the user may
// start the check again.
class SlowResultsReader : public RecordingListener {
public:
    using RecordingListener::RecordingListener;
    void autoCheckComplete(const std::vector<qint32>& results) override
    {
        // The action is taken out of the field before it runs. The completion of the check started
        // by it comes to this same method and must not start a third one.
        if (const auto meanwhile = std::exchange(duringModal, nullptr))
            runInModalLoop(meanwhile);
        // The results are read only now, after another check may have reset the engine's own list.
        // They are still right only if the engine hands out a list that the new check does not
        // touch.
        RecordingListener::autoCheckComplete(results);
    }
    std::function<void()> duringModal;
};

TEST_F(ManagerAutoCheck, AListenerKeepsTheResultsOfItsCheckWhenANewCheckStartsMeanwhile)
{
    openDocuments(3, 3);
    script().checkCounts = {{1, 5}, {2, 0}, {3, 12}};
    SlowResultsReader a("A", log);
    a.duringModal = [this] { engine().doAutocheck(); };
    engine().subscribe(&a);
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(countOf(log, "A:autoCheckComplete(0,5,0,12)"), 2)
        << "the first check's results, read after the second began, then the second's";
    // A completion with nothing but the leading 0 would be the sign that the listener was reading
    // the list just reset by the second check.
    EXPECT_EQ(countOf(log, "A:autoCheckComplete(0)"), 0);
    EXPECT_EQ(pagesOf(script().checkRuns), (std::vector<qint32>{1, 2, 3, 1, 2, 3}));
    engine().unsubscribe(&a);
}

// A restart while page 2 is held must drop the old page 2 when it comes in. The run list shows it
// was rendered twice, yet the log has a single progress event for it and no cancel event.
TEST_F(ManagerAutoCheck, DoAutocheckWhileRunningStartsAgainAtPageOne)
{
    openDocuments(3, 3);
    script().checkCounts = {{1, 1}, {2, 2}, {3, 3}};
    script().holdCheckPage = 2;
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntil([] { return script().checkRuns.size() == 2; }));
    engine().doAutocheck();
    // The reset happens within the call itself, while the old run is still held, and does not wait
    // for that run to end.
    EXPECT_EQ(engine().mAutoCheckResults, std::vector<qint32>{0});
    EXPECT_EQ(engine().currentAutoCheckPageNum, 1);
    script().holdCheckPage = 0;
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(pagesOf(script().checkRuns), (std::vector<qint32>{1, 2, 1, 2, 3}));
    EXPECT_EQ(countOf(log, "A:autoCheckComplete(0,1,2,3)"), 1);
    EXPECT_EQ(log.size(), 5u); // progress 1, then progress 1, 2, 3 and complete
    engine().unsubscribe(&a);
}

TEST_F(ManagerAutoCheck, OnlyOneDocumentStartsNothing)
{
    engine().setPDF1(pdfWithPages(QStringLiteral("pages3.pdf"), 3));
    // Leftovers are planted in the results and the page number, to show that both are reset even
    // though no check can start with one document.
    engine().mAutoCheckResults = {0, 7, 7};
    engine().currentAutoCheckPageNum = 3;
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().doAutocheck();
    EXPECT_EQ(engine().mAutoCheckResults, std::vector<qint32>{0});
    EXPECT_EQ(engine().currentAutoCheckPageNum, 1);
    EXPECT_FALSE(engine().autoCheckInProgress);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_TRUE(script().threads.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(cursors.empty());
    engine().unsubscribe(&a);
}

// A finished check is still marked as running, so clearing the documents cancels it as well, with
// true for replaced documents. This comes before the events about the new state.
TEST_F(ManagerAutoCheck, ClearAfterAFinishedCheckCancelsItWithTrue)
{
    openDocuments(2, 2);
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntilIdle());
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().clear();
    EXPECT_EQ(log, (std::vector<std::string>{"A:autoCheckCancelled(true)", "A:paramsChanged",
                                             "A:newPixReady"}));
    EXPECT_FALSE(engine().autoCheckInProgress);

    // Cancelling from idle only tells the listeners.
    log.clear();
    engine().cancelAutoCheck(false);
    EXPECT_EQ(log, std::vector<std::string>{"A:autoCheckCancelled(false)"});
    engine().unsubscribe(&a);
}

// The number of pages can shrink during a check. The page under check is finished and its count
// kept, and the end is found although the page number, 3, is already past the new last page, 2.
TEST_F(ManagerAutoCheck, EndsWhenThePageCountDropsBelowThePageUnderCheck)
{
    openDocuments(5, 5);
    script().checkCounts = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    script().holdCheckPage = 3;
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntil([] { return script().checkRuns.size() == 3; }));
    // Two comparison pages remain while page 3 is under check.
    engine().setPDF2Start(4);
    // PDF 2 now offers only its pages 4 and 5, which makes 5 - 4 + 1 = 2 comparison pages.
    ASSERT_EQ(engine().getNumPages(), 2);
    script().holdCheckPage = 0;
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(pagesOf(script().checkRuns), (std::vector<qint32>{1, 2, 3}));
    EXPECT_EQ(log.back(), "A:autoCheckComplete(0,1,2,3)");
    EXPECT_EQ(cursors.back(), fw::CursorKind::Standard);
    engine().unsubscribe(&a);
}

// The check's end is still reported, so its window leaves "Page k of n", but with none of the
// old documents' results.
TEST_F(ManagerAutoCheck, CancelForReplacedDocumentsEndsWithoutTheirResults)
{
    openDocuments(4, 4);
    script().holdCheckPage = 2;
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntil([] { return script().checkRuns.size() == 2; }));
    // With true the results gathered so far are thrown away. The list at the end is the bare
    // leading 0, where a cancel with false would have kept the count of page 1.
    engine().cancelAutoCheck(true);
    // A later cancel by the user does not bring the old documents' results back.
    engine().cancelAutoCheck(false);
    script().holdCheckPage = 0;
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(log,
              (std::vector<std::string>{"A:autoCheckProgress(4,1,0)", "A:autoCheckCancelled(true)",
                                        "A:autoCheckCancelled(false)", "A:autoCheckComplete(0)"}));
    EXPECT_EQ(pagesOf(script().checkRuns), (std::vector<qint32>{1, 2}));
    EXPECT_EQ(cursors.back(), fw::CursorKind::Standard);

    // The next check reports as usual.
    log.clear();
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntilIdle());
    // The leading 0 and four page counts of 0: throwing results away must not carry over to the
    // next check.
    EXPECT_EQ(log.back(), "A:autoCheckComplete(0,0,0,0,0)");
    engine().unsubscribe(&a);
}

TEST_F(ManagerAutoCheck, APageThatCannotBeComparedCountsMinusOneAndTheCheckGoesOn)
{
    openDocuments(3, 3);
    script().checkCounts = {{1, 5}, {2, 8}, {3, 12}};
    // Page 2 is also given a count of 8, so the -1 comes from the failure and not from a missing
    // count. Being negative, it can't be taken for a page without differences, which counts 0.
    script().failingCheckPages = {2};
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "A:autoCheckProgress(3,1,5)", "A:autoCheckProgress(3,2,-1)",
                       "A:autoCheckProgress(3,3,12)", "A:autoCheckComplete(0,5,-1,12)"}));
    // Unlike a failed rendering of the current page, a failed page of the check raises no alert;
    // the -1 in the results is the only report.
    EXPECT_TRUE(dialogs.empty());
    engine().unsubscribe(&a);
}

TEST_F(ManagerAutoCheck, RenderAndCheckRunSideBySide)
{
    openDocuments(3, 3);
    script().holdCheckPage = 1;
    script().checkCounts = {{1, 1}, {2, 2}, {3, 3}};
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntil([] { return script().checkRuns.size() == 1; }));
    // The rendering comes through while the check's first page is in progress.
    engine().setPage(3);
    // Waits for the event and not for idle threads, because the check's thread is held on page 1
    // until later.
    ASSERT_TRUE(pumpUntil([&] { return countOf(log, "A:newPixReady") == 1; }));
    EXPECT_EQ(engine().getNumDiffPixels(), renderCountFor(3));
    EXPECT_EQ(engine().mAutoCheckResults, std::vector<qint32>{0});
    EXPECT_EQ(script().checkRuns.size(), 1u);
    // Then the check goes on to its end, and the rendering's results stay.
    script().holdCheckPage = 0;
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(countOf(log, "A:newPixReady"), 1);
    EXPECT_EQ(countOf(log, "A:autoCheckComplete(0,1,2,3)"), 1);
    EXPECT_EQ(engine().getNumDiffPixels(), renderCountFor(3));
    engine().unsubscribe(&a);
}

TEST_F(ManagerRendering, FailuresWhileTheAlertIsUpAreNotStackedUp)
{
    openDocuments(4, 4);
    script().renderFailure = QStringLiteral("no such page");
    int shown = 0;
    fw::SeamOverride seams;
    seams->messageDialog = [&](const fw::MessageDialogRequest&) {
        // The user is still looking at the first alert when the next page fails too.
        if (++shown == 1) {
            engine().setPage(3);
            // The second failure is worked off inside the first alert, as in a modal loop. EXPECT
            // is used because ASSERT returns without a value, which a handler returning an int
            // does not allow.
            EXPECT_TRUE(pumpUntilIdle());
        }
        return 0;
    };
    engine().setPage(2);
    ASSERT_TRUE(pumpUntilIdle());
    // The failure of page 3 came while the alert for page 2 was still up, so it was passed over
    // and not kept for later. The page turn itself was carried out.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(engine().getCurrentPage(), 3);

    // Once it is dismissed, the next failure is told again.
    engine().setPage(4);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(shown, 2);
}
