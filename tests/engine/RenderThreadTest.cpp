// The render thread and the automatic-check thread as the engine runs them: full and
// difference-only runs, runs that were killed or failed, and the check's pauses.

#include "RenderTestSupport.h"
#include "engine/EngineClassInfo.h"
#include "engine/WorkStage.h"
#include "engine/clsPDFRasterizationManager.h"
#include "engine/ifPDFRasterListener.h"
#include "framework/base/LiveObjects.h"
#include "framework/files/FolderItem.h"
#include "framework/threads/Yield.h"

#include <atomic>
#include <functional>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

using namespace rendertest;

namespace {

// PDF 2's pages differ from PDF 1's by a black square of 10 × 10 points on page 1 and of
// 20 × 20 points on page 2: 100 and 400 pixels at factor 1.
std::vector<pdftest::PageSpec> pdf2Pages()
{
    pdftest::PageSpec one;
    one.rects = {{{100, 100, 10, 10}, 0, 0, 0}};
    pdftest::PageSpec two;
    two.rects = {{{300, 300, 20, 20}, 0, 0, 0}};
    return {one, two};
}

const std::vector<pdftest::PageSpec> kBlankPages(2);

class RenderEngineTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        engine().setRasterParams(exactParams());
        engine().setPDF1(file(QStringLiteral("thread-pdf1.pdf"), kBlankPages));
        engine().setPDF2(file(QStringLiteral("thread-pdf2.pdf"), pdf2Pages()));
        ASSERT_TRUE(engine().getPDFsValid());
        // Opening may already have asked for a rendering.
        if (!rasterThreads.empty()) {
            ASSERT_TRUE(waitForRender());
        }
    }

    RasterProbe& renderThread() { return *rasterThreads.back(); }
    bool waitForRender()
    {
        return pumpUntil([this] { return idle(renderThread()); });
    }

    void showPage(qint32 page)
    {
        engine().setPage(page);
        ASSERT_EQ(rasterThreads.size(), 1u) << "one render thread for the life of the engine";
        ASSERT_TRUE(waitForRender());
    }

    // A change that needs only the difference picture again.
    void changeDiffColour(fw::Color colour)
    {
        auto params = engine().getRasterParams();
        params.diffColor = colour;
        engine().setRasterParams(params);
    }
};

// Notes the page number and the count the engine shows at each newPixReady, and again after
// its own reaction to it.
class PageWatcher : public ifPDFRasterListener {
public:
    struct Look {
        qint32 page;
        qint32 count;
    };

    void newPixReady() override
    {
        look();
        if (onNewPix) {
            onNewPix();
            look();
        }
    }

    std::vector<Look> looks;
    std::function<void()> onNewPix;

private:
    void look()
    {
        const auto engine = modGlobals::thePDFManager();
        looks.push_back({engine->getCurrentPage(), engine->getNumDiffPixels()});
    }
};

} // namespace

TEST_F(RenderEngineTest, AFullRunHandsThePagesTheDifferenceAndTheCountToTheEngine)
{
    LogRecorder log;
    showPage(1);
    ASSERT_TRUE(engine().getP1() && engine().getP2() && engine().getPDiff());
    EXPECT_EQ(engine().getP1()->width(), 612);
    EXPECT_EQ(engine().getP2()->height(), 792);
    EXPECT_EQ(engine().getNumDiffPixels(), 100);
    EXPECT_EQ(engine().getP1(), renderThread().p1);
    EXPECT_EQ(log.timingLines().size(), 3);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(RenderEngineTest, ADifferenceOnlyRunRendersNothingAndWritesOnlyItsTimingLine)
{
    showPage(1);
    const auto rendered1 = renderThread().p1Rendered;
    const auto rendered2 = renderThread().p2ZeroOffsets;
    LogRecorder log;
    changeDiffColour(fw::Color::rgb(0, 0, 255));
    ASSERT_TRUE(waitForRender());
    ASSERT_EQ(log.timingLines().size(), 1);
    EXPECT_TRUE(log.timingLines()[0].startsWith(QStringLiteral("Difference picture took ")));
    EXPECT_EQ(renderThread().p1Rendered, rendered1);
    EXPECT_EQ(renderThread().p2ZeroOffsets, rendered2);
    EXPECT_EQ(engine().getNumDiffPixels(), 100);
    // The square of PDF 2 (rows 682 to 691, columns 100 to 109) in the new colour.
    const Rgb marked = rgbAt(*engine().getPDiff(), 105, 686);
    EXPECT_GT(marked.blue, 150);
    EXPECT_LT(marked.red, 100);
}

// In grey-value mode each page is greyed on its own worker right after drawing; the
// comparison uses those pictures, and a mode change there and back reuses them.
TEST_F(RenderEngineTest, InGreyModeThePagesGreyedOnTheirWorkersAreCompared)
{
    auto params = engine().getRasterParams();
    params.comparisonMode = 0;
    engine().setRasterParams(params);
    ASSERT_TRUE(waitForRender());
    showPage(2);
    const auto grey1 = renderThread().p1Grey;
    const auto grey2 = renderThread().p2Grey;
    ASSERT_TRUE(grey1 && grey2);
    EXPECT_EQ(engine().getP1(), grey1);
    EXPECT_EQ(engine().getP2(), grey2);
    EXPECT_EQ(engine().getNumDiffPixels(), 400);

    params.comparisonMode = 1;
    engine().setRasterParams(params);
    ASSERT_TRUE(waitForRender());
    EXPECT_EQ(engine().getP1(), renderThread().p1Rendered);
    params.comparisonMode = 0;
    engine().setRasterParams(params);
    ASSERT_TRUE(waitForRender());
    EXPECT_EQ(engine().getP1(), grey1);
    EXPECT_EQ(engine().getNumDiffPixels(), 400);

    // In colour mode the workers make no grey pictures.
    params.comparisonMode = 1;
    engine().setRasterParams(params);
    ASSERT_TRUE(waitForRender());
    showPage(1);
    EXPECT_FALSE(renderThread().p1Grey);
    EXPECT_FALSE(renderThread().p2Grey);
}

// A full run killed after PDF 1's new page leaves PDF 2's old page on the thread: a
// difference-only request must render both again instead of comparing page 2 of PDF 1 with
// page 1 of PDF 2.
TEST_F(RenderEngineTest, ADifferenceOnlyRequestAfterAKilledFullRunRendersBothPages)
{
    showPage(1);
    ASSERT_EQ(engine().getNumDiffPixels(), 100);
    const std::size_t handBacks = renderThread().handBacks.size();
    {
        LogRecorder killer;
        killer.setOnLine([this](const QString& line) {
            if (line.startsWith(QStringLiteral("Picture 1 took ")))
                renderThread().Kill(); // from inside the run: it unwinds at once
        });
        engine().setPage(2);
        ASSERT_TRUE(waitForRender());
    }
    ASSERT_EQ(renderThread().handBacks.size(), handBacks) << "a killed run hands back nothing";
    LogRecorder log;
    changeDiffColour(fw::Color::rgb(0, 0, 255));
    ASSERT_TRUE(waitForRender());
    EXPECT_EQ(log.timingLines().size(), 3) << log.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(engine().getNumDiffPixels(), 400);
}

// A run's first turn comes from the event loop. A colour change before that (no listener
// yields in between here) must not rebuild the difference from the old page's pictures and
// show it under the new page number.
TEST_F(RenderEngineTest, ADifferenceOnlyRequestBeforeTheFullRunHasBegunRendersTheNewPage)
{
    showPage(1);
    ASSERT_EQ(engine().getNumDiffPixels(), 100);
    engine().setPage(2);
    changeDiffColour(fw::Color::rgb(0, 0, 255));
    ASSERT_TRUE(waitForRender());
    EXPECT_EQ(engine().getCurrentPage(), 2);
    EXPECT_EQ(engine().getNumDiffPixels(), 400);
    // PDF 2's square on page 2 (rows 472 to 491, columns 300 to 319) in the new colour.
    ASSERT_TRUE(engine().getPDiff());
    const Rgb marked = rgbAt(*engine().getPDiff(), 310, 481);
    EXPECT_GT(marked.blue, 150);
    EXPECT_LT(marked.red, 100);
}

// A listener of a rendering, called on the render thread, turns the page and changes the
// colour (a window following the comparison, say). Both requests are carried out later from
// the main thread, and nobody sees a result under a page number it was not computed for:
// page 1 shows 100 differing pixels, page 2 400.
TEST_F(RenderEngineTest, RequestsFromARenderListenerShowEveryResultUnderItsOwnPage)
{
    showPage(1);
    PageWatcher watcher;
    bool asked = false;
    watcher.onNewPix = [&] {
        if (std::exchange(asked, true))
            return;
        engine().setPage(2);
        changeDiffColour(fw::Color::rgb(0, 0, 255));
    };
    engine().subscribe(&watcher);
    // A rendering of page 1, whose listener then asks for the rest.
    changeDiffColour(fw::Color::rgb(0, 128, 0));
    ASSERT_TRUE(pumpUntil([&] {
        return idle(renderThread()) && !watcher.looks.empty() && watcher.looks.back().page == 2;
    }));
    ASSERT_TRUE(waitForRender());
    for (const auto& look : watcher.looks)
        EXPECT_EQ(look.count, look.page == 1 ? 100 : 400) << "page " << look.page;
    EXPECT_EQ(engine().getCurrentPage(), 2);
    EXPECT_EQ(engine().getNumDiffPixels(), 400);
    engine().unsubscribe(&watcher);
}

TEST_F(RenderEngineTest, ADifferenceOnlyRequestAfterAFailedFullRunRendersBothPages)
{
    const auto doc1 = openPdf(QStringLiteral("thread-fail-1.pdf"), kBlankPages);
    const auto doc2 = openPdf(QStringLiteral("thread-fail-2.pdf"), pdf2Pages());
    RasterProbe thread;
    thread.setProps(doc1, doc2, 1, 12, exactParams(), false);
    ASSERT_TRUE(runToEnd(thread));
    ASSERT_FALSE(thread.failureText().isEmpty());
    LogRecorder log;
    thread.setProps(doc1, doc2, 1, 1, exactParams(), true);
    ASSERT_TRUE(runToEnd(thread));
    ASSERT_EQ(thread.handBacks.size(), 2u);
    EXPECT_EQ(log.timingLines().size(), 3);
    EXPECT_TRUE(thread.handBacks[1].p1 && thread.handBacks[1].p2 && thread.handBacks[1].diff);
    EXPECT_EQ(thread.handBacks[1].count, 100);
}

// With nothing rendered yet there is nothing to rebuild the difference from.
TEST_F(RenderEngineTest, ADifferenceOnlyRunOfANewThreadHandsBackNoDifference)
{
    const auto doc = openPdf(QStringLiteral("thread-new.pdf"), kBlankPages);
    LogRecorder log;
    RasterProbe thread;
    thread.setProps(doc, doc, 1, 1, exactParams(), true);
    ASSERT_TRUE(runToEnd(thread));
    ASSERT_EQ(thread.handBacks.size(), 1u);
    EXPECT_FALSE(thread.handBacks[0].diff);
    EXPECT_EQ(thread.handBacks[0].count, 0);
    ASSERT_EQ(log.timingLines().size(), 1);
    EXPECT_TRUE(log.timingLines()[0].startsWith(QStringLiteral("Difference picture took ")));
}

TEST_F(RenderEngineTest, APageThatCannotBeRenderedReachesTheEngineWithoutPictures)
{
    engine().setPDF2(file(QStringLiteral("thread-short.pdf"), {pdftest::PageSpec{}}));
    engine().setPDF2Start(1);
    showPage(1);
    ASSERT_TRUE(engine().getP1());
    const std::size_t handBacks = renderThread().handBacks.size();
    auto params = engine().getRasterParams();
    params.pdfBoxIndex = 9;
    engine().setRasterParams(params);
    ASSERT_TRUE(waitForRender());
    ASSERT_EQ(renderThread().handBacks.size(), handBacks + 1);
    EXPECT_EQ(renderThread().handBacks.back().failure,
              QStringLiteral("PDF 1 page 1 has no page box number 9."));
    EXPECT_FALSE(engine().getP1());
    EXPECT_FALSE(engine().getPDiff());
    EXPECT_EQ(engine().getNumDiffPixels(), 0);
}

// A fiber that counts its turns, and the turns it got while the watched thread slept.
class TurnCounter : public fw::Thread {
public:
    explicit TurnCounter(const fw::Thread& watched) : m_watched(watched) {}
    ~TurnCounter() override { Kill(); }
    int turns = 0;
    int turnsWhileWatchedSlept = 0;
    bool stop = false;

protected:
    void Event_Run() override
    {
        while (!stop) {
            ++turns;
            if (m_watched.state() == fw::Thread::State::Sleeping)
                ++turnsWhileWatchedSlept;
            fw::yieldToOtherThreads();
        }
    }

private:
    const fw::Thread& m_watched;
};

TEST_F(RenderEngineTest, TheCheckThreadPausesAndHandsBackOnlyTheCount)
{
    const auto doc1 = openPdf(QStringLiteral("nice-1.pdf"), kBlankPages);
    const auto doc2 = openPdf(QStringLiteral("nice-2.pdf"), pdf2Pages());
    LogRecorder log;
    NiceProbe check;
    check.setPriority(1);
    check.setProps(doc1, doc2, 2, 2, exactParams(), true);
    auto counter = std::make_shared<TurnCounter>(check);
    counter->setPriority(10);
    counter->Run();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(runToEnd(check));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    counter->stop = true;
    ASSERT_TRUE(pumpUntil([&] { return idle(*counter); }));

    ASSERT_EQ(check.handBacks.size(), 1u);
    const HandBack& h = check.handBacks[0];
    EXPECT_FALSE(h.diff) << "only the count leaves the page";
    EXPECT_EQ(h.count, 400) << "a full run: the difference-only flag is not read";
    EXPECT_TRUE(h.p1 && h.p2);
    EXPECT_TRUE(log.timingLines().isEmpty());
    EXPECT_GE(elapsed, 1000ms) << "two pauses of 500 ms";
    EXPECT_GT(counter->turnsWhileWatchedSlept, 0) << "the pauses give the others the processor";
}

TEST_F(RenderEngineTest, TheAutomaticCheckCountsEveryPageAndLeavesTheCurrentPageAlone)
{
    showPage(1);
    const auto p1 = engine().getP1();
    const auto diff = engine().getPDiff();
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntil([&] {
        return !checkThreads.empty() && idle(*checkThreads.back())
               && engine().mAutoCheckResults.size() == 3;
    }));
    EXPECT_EQ(engine().mAutoCheckResults, (std::vector<qint32>{0, 100, 400}));
    EXPECT_EQ(engine().getP1(), p1);
    EXPECT_EQ(engine().getPDiff(), diff);
    EXPECT_EQ(engine().getNumDiffPixels(), 100);
}

// ---- A run that ends after the engine was released ----

namespace {

int liveEngines()
{
    int n = 0;
    for (const auto& object : fw::LiveObjects::snapshot())
        n += object.className == EngineClassInfo::manager().name ? 1 : 0;
    return n;
}

struct LateCase {
    const char* name;
    bool diffOnly;
};

void PrintTo(const LateCase& c, std::ostream* out)
{
    *out << c.name;
}

class LateHandBack : public RenderEngineTest, public ::testing::WithParamInterface<LateCase> {
protected:
    void TearDown() override
    {
        WorkStage::setWatcher({});
        RenderEngineTest::TearDown();
    }
};

} // namespace

// A run the engine no longer holds (a check page it has already replaced, a run whose kill
// had to wait for a modal loop) may report when the program has released the engine: nobody
// hears of it, and no new engine is made for it.
TEST_P(LateHandBack, ARunEndingAfterTheReleaseMakesNoNewEngine)
{
    const auto doc1 = openPdf(QStringLiteral("late-1.pdf"), kBlankPages);
    const auto doc2 = openPdf(QStringLiteral("late-2.pdf"), pdf2Pages());
    // PDF 1's page is held on its worker a while when it begins to be drawn.
    std::atomic<bool> drawing{false};
    WorkStage::setWatcher([&drawing](WorkStage::Point at, int document, const fw::Cancellation&) {
        if (at == WorkStage::Point::PageDrawing && document == 1 && !drawing.exchange(true))
            std::this_thread::sleep_for(200ms);
    });
    const auto run = std::make_shared<RasterProbe>();
    run->passToEngine = true;
    run->setProps(doc1, doc2, 1, 1, exactParams(), GetParam().diffOnly);
    run->Run();
    if (!GetParam().diffOnly) {
        ASSERT_TRUE(pumpUntil([&drawing] { return drawing.load(); }));
    }
    releaseEngine();
    ASSERT_EQ(liveEngines(), 0);

    ASSERT_TRUE(pumpUntil([&run] { return idle(*run); }));
    ASSERT_EQ(run->handBacks.size(), 1u) << "the run went on to its end";
    EXPECT_EQ(liveEngines(), 0) << "its hand-back made no engine";
    EXPECT_EQ(clsPDFRasterizationManager::existingInstance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Release, LateHandBack,
                         ::testing::Values(LateCase{"PageBeingDrawn", false},
                                           LateCase{"DifferenceOnly", true}),
                         [](const ::testing::TestParamInfo<LateCase>& param) {
                             return std::string(param.param.name);
                         });
