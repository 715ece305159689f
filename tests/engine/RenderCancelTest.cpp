// Cancelling abandoned work: a newer request cuts the older one's work short wherever it
// stands, delivers nothing of it, and gives back every picture and document lock; the
// automatic check steps aside while the current page renders and takes its page up again.

#include "RenderTestSupport.h"
#include "engine/WorkStage.h"
#include "engine/clsPDFRasterizationManager.h"
#include "engine/ifPDFRasterListener.h"
#include "framework/base/LiveObjects.h"
#include "framework/files/FolderItem.h"
#include "framework/threads/WorkerPool.h"
#include "pdf/DrawCGPDFDocumentMBS.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace rendertest;

namespace {

// PDF 2 differs from PDF 1 by a black square of 100, 400 and 900 pixels on pages 1, 2, 3.
std::vector<pdftest::PageSpec> threePagePdf2()
{
    std::vector<pdftest::PageSpec> pages(3);
    pages[0].rects = {{{100, 100, 10, 10}, 0, 0, 0}};
    pages[1].rects = {{{300, 300, 20, 20}, 0, 0, 0}};
    pages[2].rects = {{{200, 400, 30, 30}, 0, 0, 0}};
    return pages;
}

constexpr qint32 kCounts[] = {0, 100, 400, 900};

int livePictures()
{
    int n = 0;
    for (const auto& object : fw::LiveObjects::snapshot())
        n += object.className == QLatin1String("Picture") ? 1 : 0;
    return n;
}

// Every page and count the engine shows at a newPixReady.
class ShownPages : public ifPDFRasterListener {
public:
    struct Look {
        qint32 page;
        qint32 count;
        bool operator==(const Look&) const = default;
    };
    void newPixReady() override
    {
        const auto engine = modGlobals::thePDFManager();
        looks.push_back({engine->getCurrentPage(), engine->getNumDiffPixels()});
    }
    void autoCheckComplete(const std::vector<qint32>&) override { ++checksComplete; }

    std::vector<Look> looks;
    int checksComplete = 0;
};

std::ostream& operator<<(std::ostream& out, const ShownPages::Look& look)
{
    return out << "page " << look.page << " count " << look.count;
}

// Holds the first work that reaches `point` (for document `document`) on its worker until
// its request is cancelled; the rest passes.
class StageHold {
public:
    StageHold(WorkStage::Point point, int document)
    {
        WorkStage::setWatcher(
            [this, point, document](WorkStage::Point at, int doc, const fw::Cancellation& request) {
                if (at != point || doc != document || m_reached.exchange(true))
                    return;
                for (int i = 0; i < 4000 && !request.isCancelled(); ++i)
                    std::this_thread::sleep_for(5ms);
                m_heldUntilCancelled = request.isCancelled();
            });
    }
    ~StageHold() { WorkStage::setWatcher({}); }
    StageHold(const StageHold&) = delete;
    StageHold& operator=(const StageHold&) = delete;

    bool reached() const { return m_reached; }
    bool heldUntilCancelled() const { return m_heldUntilCancelled; }

private:
    std::atomic<bool> m_reached{false};
    std::atomic<bool> m_heldUntilCancelled{false};
};

class CancelTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        engine().setRasterParams(exactParams());
        engine().setPDF1(
            file(QStringLiteral("cancel-pdf1.pdf"), std::vector<pdftest::PageSpec>(3)));
        engine().setPDF2(file(QStringLiteral("cancel-pdf2.pdf"), threePagePdf2()));
        ASSERT_TRUE(engine().getPDFsValid());
        engine().setPage(1);
        ASSERT_TRUE(settle());
        engine().subscribe(&shown);
    }
    void TearDown() override
    {
        engine().unsubscribe(&shown);
        RenderTest::TearDown();
    }

    RasterProbe& renderThread() { return *rasterThreads.back(); }
    // Every run ended and every piece of work on the workers returned and delivered.
    bool settle()
    {
        if (!pumpUntil([this] { return idle(renderThread()); }))
            return false;
        fw::WorkerPool::instance().waitForDone();
        pumpUntil([] { return false; }, 30ms); // the workers' completions delivered
        // The probe's record of hand-backs holds pictures of its own.
        renderThread().handBacks.clear();
        return true;
    }
    static bool lockIsFree(const CGPDFDocumentMBS& document)
    {
        return !pdftest::isLocked(document.lock());
    }

    ShownPages shown;
};

// ---- Where a render is cancelled ----

enum class CancelAt { BeforeDrawing, DrawingPdf1, DrawingPdf2, DifferencePicture, AfterCompletion };

struct CancelCase {
    const char* name;
    CancelAt at;
    WorkStage::Point point; // where the work is held until the newer request
    int document;
};

class CancelledRender : public CancelTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledRender, DeliversNothingStaleAndGivesBackEveryPictureAndLock)
{
    const int picturesBefore = livePictures();
    const CancelAt at = GetParam().at;
    std::unique_ptr<StageHold> hold;
    if (at != CancelAt::AfterCompletion)
        hold = std::make_unique<StageHold>(GetParam().point, GetParam().document);

    engine().setPage(2);
    if (hold) {
        ASSERT_TRUE(pumpUntil([&] { return hold->reached(); }));
    } else {
        ASSERT_TRUE(pumpUntil([&] { return idle(renderThread()); }));
    }
    engine().setPage(1);
    ASSERT_TRUE(settle());
    if (hold) {
        EXPECT_TRUE(hold->heldUntilCancelled()) << "the newer request cancelled the held work";
    }
    hold.reset();

    std::vector<ShownPages::Look> expected;
    if (at == CancelAt::AfterCompletion)
        expected.push_back({2, kCounts[2]});
    expected.push_back({1, kCounts[1]});
    EXPECT_EQ(shown.looks, expected);
    EXPECT_EQ(engine().getNumDiffPixels(), kCounts[1]);
    EXPECT_TRUE(dialogs.empty()) << "a cancelled page is no failure";
    EXPECT_EQ(livePictures(), picturesBefore) << "the cancelled request's pictures are gone";
    EXPECT_TRUE(lockIsFree(*renderThread().pdf1));
    EXPECT_TRUE(lockIsFree(*renderThread().pdf2));
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, CancelledRender,
    ::testing::Values(
        CancelCase{"BeforeDrawing", CancelAt::BeforeDrawing, WorkStage::Point::PageQueued, 1},
        CancelCase{"DrawingPdf1", CancelAt::DrawingPdf1, WorkStage::Point::PageDrawing, 1},
        CancelCase{"DrawingPdf2", CancelAt::DrawingPdf2, WorkStage::Point::PageDrawing, 2},
        CancelCase{"DifferencePicture", CancelAt::DifferencePicture,
                   WorkStage::Point::DifferenceBegun, 0},
        CancelCase{"AfterCompletion", CancelAt::AfterCompletion, {}, 0}),
    [](const ::testing::TestParamInfo<CancelCase>& param) {
        return std::string(param.param.name);
    });

// ---- Cancelled while MuPDF is inside a page ----

TEST_F(CancelTest, ARenderCancelledWhileMuPdfReadsAPageStopsAtOnceAndFreesTheDocument)
{
    using Clock = std::chrono::steady_clock;
    const QString name = QStringLiteral("cancel-many-paths.pdf");
    // Page 2 of PDF 1 holds many small paths: MuPDF reads it, holding the document, for far
    // longer than a page turn takes.
    const auto pages = pdftest::manyPathPages(3, 2);
    // The page drawn whole, uncancelled, from a copy of the file, as the measure of what
    // follows.
    const auto measured = openPdf(QStringLiteral("cancel-many-paths-measure.pdf"), pages);
    ASSERT_TRUE(measured);
    const CGRectMBS media{0, 0, 612, 792};
    const auto canvas = fw::Picture::create(612, 792, 32);
    const auto drawStart = Clock::now();
    ASSERT_TRUE(DrawCGPDFDocumentMBS(canvas->graphics(), *measured, media, 2));
    const auto wholePage = Clock::now() - drawStart;

    engine().setPDF1(file(name, pages));
    ASSERT_TRUE(settle());
    shown.looks.clear();
    const int picturesBefore = livePictures();
    engine().setPage(2);
    const auto pdf1 = renderThread().pdf1;
    ASSERT_TRUE(pdf1 && pdf1->path().endsWith(name));
    ASSERT_TRUE(pumpUntil([&] { return !lockIsFree(*pdf1); })) << "MuPDF reads page 2";
    const auto cancelledAt = Clock::now();
    engine().setPage(1);
    // Another drawing of the document waits for no lock.
    EXPECT_TRUE(DrawCGPDFDocumentMBS(canvas->graphics(), *pdf1, media, 1));
    const auto drawnAgain = Clock::now();
    fw::WorkerPool::instance().waitForDone();
    const auto workDone = Clock::now();
    EXPECT_LT(drawnAgain - cancelledAt, wholePage / 4) << "the document was free at once";
    EXPECT_LT(workDone - cancelledAt, wholePage / 4) << "MuPDF stopped inside the page";

    ASSERT_TRUE(settle());
    EXPECT_EQ(shown.looks, (std::vector<ShownPages::Look>{{1, kCounts[1]}}));
    EXPECT_TRUE(dialogs.empty()) << "a cancelled page is no failure";
    EXPECT_EQ(livePictures(), picturesBefore);
    EXPECT_TRUE(lockIsFree(*pdf1));
}

// ---- The automatic check beside the current page ----

TEST_F(CancelTest, ACheckPageCutShortByAPageTurnIsDoneAgainWithTheRightCount)
{
    StageHold hold(WorkStage::Point::PageDrawing, 1);
    engine().doAutocheck();
    ASSERT_TRUE(pumpUntil([&] { return hold.reached(); })) << "the check draws its first page";
    engine().setPage(3);
    ASSERT_FALSE(checkThreads.empty());
    EXPECT_EQ(checkThreads.back()->state(), fw::Thread::State::Suspended)
        << "the check steps aside while the current page renders";

    ASSERT_TRUE(pumpUntil([&] { return shown.checksComplete == 1; }));
    EXPECT_TRUE(hold.heldUntilCancelled());
    EXPECT_EQ(engine().mAutoCheckResults, (std::vector<qint32>{0, 100, 400, 900}));
    ASSERT_EQ(shown.looks.size(), 1u);
    EXPECT_EQ(shown.looks[0], (ShownPages::Look{3, kCounts[3]}));
    EXPECT_EQ(engine().getNumDiffPixels(), kCounts[3]);
}

TEST_F(CancelTest, ACheckStartedWhileTheCurrentPageRendersWaitsForIt)
{
    StageHold hold(WorkStage::Point::DifferenceBegun, 0);
    engine().setPage(2);
    ASSERT_TRUE(pumpUntil([&] { return hold.reached(); }));
    engine().doAutocheck();
    ASSERT_FALSE(checkThreads.empty());
    EXPECT_EQ(checkThreads.back()->state(), fw::Thread::State::Suspended);
    // The held difference picture is given up by the next request; the check follows it.
    engine().setPage(1);
    ASSERT_TRUE(pumpUntil([&] { return shown.checksComplete == 1; }));
    EXPECT_EQ(engine().mAutoCheckResults, (std::vector<qint32>{0, 100, 400, 900}));
    EXPECT_EQ(shown.looks, (std::vector<ShownPages::Look>{{1, kCounts[1]}}));
}

TEST_F(CancelTest, ClearingTheDocumentsWhileARenderHoldsTheCheckLeavesNoThreadHeld)
{
    engine().doAutocheck();
    ASSERT_FALSE(checkThreads.empty());
    engine().setPage(2);
    const auto check = checkThreads.back();
    engine().clear();
    ASSERT_TRUE(pumpUntil([&] { return idle(*check); })) << "the check is released and ends";
    ASSERT_TRUE(settle());
}

} // namespace
