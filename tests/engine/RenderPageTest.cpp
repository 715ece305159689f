// The page procedure of the render threads: the geometry of scaling, flipping and cropping,
// the pixels that land where, the timing lines, and runs that cannot render a page.

#include "RenderTestSupport.h"
#include "engine/DiffPictureBuilder.h"
#include "engine/PageBoxRenderer.h"
#include "engine/WorkStage.h"
#include "pdf/CGPDFPageMBS.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cstring>
#include <mutex>

using namespace rendertest;

namespace {

constexpr double kLetterWidth = 612;
constexpr double kLetterHeight = 792;

pdftest::PageSpec letter()
{
    return pdftest::PageSpec{};
}

// Whether two 32-bit pictures have the same size and the same bytes in every pixel.
::testing::AssertionResult sameBytes(const fw::Picture& a, const fw::Picture& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return ::testing::AssertionFailure() << a.width() << " x " << a.height() << " against "
                                             << b.width() << " x " << b.height();
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.bits() + y * a.rowBytes(), b.bits() + y * b.rowBytes(),
                        static_cast<std::size_t>(a.width()) * 4)
            != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Runs one full request (page 1 against page 1) to its end; its hand-back with all three
// pictures, or null.
const HandBack* fullRunOf(RasterProbe& thread, const std::shared_ptr<CGPDFDocumentMBS>& doc1,
                          const std::shared_ptr<CGPDFDocumentMBS>& doc2,
                          const modGlobals::pdfRasterizationParams& params)
{
    thread.setProps(doc1, doc2, 1, 1, params, false);
    if (!runToEnd(thread) || thread.handBacks.size() != 1u)
        return nullptr;
    const HandBack& h = thread.handBacks[0];
    return h.p1 && h.p2 && h.diff ? &h : nullptr;
}

} // namespace

TEST(RenderGeometryTest, ScalesFlipsAndTruncatesBoxesToPixels)
{
    // clang-format off
    const struct {
        const char* name;
        CGRectMBS media, selected;
        double factor;
        int fullWidth, fullHeight, sourceX, sourceY, width, height;
    } cases[] = {
        {"media box at factor 1", {0, 0, 612, 792}, {0, 0, 612, 792}, 1, 612, 792, 0, 0, 612, 792},
        {"trim box at factor 2", {0, 0, 612, 792}, {36, 36, 540, 720}, 2, 1224, 1584, 72, 72, 1080,
         1440},
        {"narrow trim box at factor 2", {0, 0, 612, 792}, {18, 18, 576, 756}, 2, 1224, 1584, 36,
         36, 1152, 1512},
        {"A4 at factor 1.5", {0, 0, 595, 842}, {0, 0, 595, 842}, 1.5, 892, 1263, 0, 0, 892, 1263},
        // Higher than centred: the row comes from the box's upper edge, not its Top.
        {"box off centre", {0, 0, 612, 792}, {30, 50, 540, 700}, 2, 1224, 1584, 60, 84, 1080, 1400},
        {"fractions truncated", {0, 0, 612, 792}, {10.3, 20.7, 500.9, 600.6}, 1.5, 918, 1188, 15,
         256, 751, 900},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto g = PageBoxRenderer::geometry(c.media, c.selected, c.factor);
        EXPECT_EQ(g.fullWidth, c.fullWidth) << c.name;
        EXPECT_EQ(g.fullHeight, c.fullHeight) << c.name;
        EXPECT_EQ(g.sourceX, c.sourceX) << c.name;
        EXPECT_EQ(g.sourceY, c.sourceY) << c.name;
        EXPECT_EQ(g.width, c.width) << c.name;
        EXPECT_EQ(g.height, c.height) << c.name;
        EXPECT_DOUBLE_EQ(g.media.Width, c.media.Width * c.factor) << c.name;
        EXPECT_DOUBLE_EQ(g.selected.Left, c.selected.Left * c.factor) << c.name;
    }
    const auto g = PageBoxRenderer::geometry({0, 0, 612, 792}, {36, 36, 540, 720}, 2);
    EXPECT_DOUBLE_EQ(g.y, 72);
}

TEST(RenderGeometryTest, TheBoxIndexChoosesTheBox)
{
    pdftest::PageSpec spec = letter();
    spec.crop = pdftest::Box{10, 10, 592, 772};
    spec.bleed = pdftest::Box{20, 20, 572, 752};
    spec.trim = pdftest::Box{30, 30, 552, 732};
    spec.art = pdftest::Box{40, 40, 532, 712};
    const auto doc = openPdf(QStringLiteral("render-boxes.pdf"), {spec});
    ASSERT_TRUE(doc);
    const auto page = doc->Page(1);
    ASSERT_TRUE(page);
    const struct {
        qint32 index;
        double left;
    } cases[] = {{0, 30}, {1, 10}, {2, 20}, {3, 0}, {4, 40}};
    for (const auto& c : cases) {
        const auto box = PageBoxRenderer::selectedBox(*page, c.index);
        ASSERT_TRUE(box) << c.index;
        EXPECT_DOUBLE_EQ(box->Left, c.left) << c.index;
    }
    EXPECT_FALSE(PageBoxRenderer::selectedBox(*page, 5));
    EXPECT_FALSE(PageBoxRenderer::selectedBox(*page, -1));
}

// Squares at two corners of an off-centre trim box and a square outside it: the crop must
// start exactly at the box's upper-left corner.
TEST(RenderPageTest, TheCropStartsAtTheSelectedBoxsUpperLeftCorner)
{
    pdftest::PageSpec spec = letter();
    spec.trim = pdftest::Box{30, 50, 540, 700}; // upper edge at 750
    spec.rects = {{{30, 740, 10, 10}, 0, 0, 1}, // blue, trim box's upper-left corner
                  {{560, 50, 10, 10}, 1, 0, 0}, // red, its lower-right corner
                  {{0, 0, 30, 50}, 0, 1, 0}};   // green, outside it
    const auto doc = openPdf(QStringLiteral("render-crop.pdf"), {spec});
    ASSERT_TRUE(doc);
    auto params = exactParams();
    params.rasterFactor = 2;
    params.pdfBoxIndex = 0;
    const auto result =
        PageBoxRenderer::render(*doc, 1, 1, params, clsPDFRasterThread::kMaxPagePixels);
    ASSERT_TRUE(result.picture) << result.failure.toStdString();
    const fw::Picture& picture = *result.picture;
    EXPECT_EQ(picture.width(), 1080);
    EXPECT_EQ(picture.height(), 1400);
    EXPECT_EQ(picture.depth(), 32);
    EXPECT_EQ(rgbAt(picture, 0, 0), kBlue);
    EXPECT_EQ(rgbAt(picture, 19, 19), kBlue);
    EXPECT_EQ(rgbAt(picture, 10, 20), kWhite);
    EXPECT_EQ(rgbAt(picture, 20, 10), kWhite);
    EXPECT_EQ(rgbAt(picture, 1079, 1399), kRed);
    EXPECT_EQ(rgbAt(picture, 1060, 1380), kRed);
    EXPECT_EQ(rgbAt(picture, 1059, 1379), kWhite);
    // Nothing of what lies outside the box.
    for (int y = 1380; y < 1400; ++y) {
        EXPECT_NE(rgbAt(picture, 0, y), kGreen) << y;
    }
}

TEST(RenderPageTest, TheMediaBoxGivesTheWholePage)
{
    pdftest::PageSpec spec = letter();
    spec.trim = pdftest::Box{36, 36, 540, 720};
    spec.rects = {{{0, 782, 10, 10}, 0, 0, 1}, {{602, 0, 10, 10}, 1, 0, 0}};
    const auto doc = openPdf(QStringLiteral("render-media.pdf"), {spec});
    ASSERT_TRUE(doc);
    const auto result =
        PageBoxRenderer::render(*doc, 1, 1, exactParams(), clsPDFRasterThread::kMaxPagePixels);
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.picture->width(), 612);
    EXPECT_EQ(result.picture->height(), 792);
    EXPECT_EQ(rgbAt(*result.picture, 0, 0), kBlue);
    EXPECT_EQ(rgbAt(*result.picture, 611, 791), kRed);
    EXPECT_EQ(rgbAt(*result.picture, 300, 400), kWhite);
}

TEST(RenderPageTest, FactorOneAndAHalfOnA4TruncatesTheSize)
{
    pdftest::PageSpec spec;
    spec.media = pdftest::Box{0, 0, 595, 842};
    const auto doc = openPdf(QStringLiteral("render-a4.pdf"), {spec});
    ASSERT_TRUE(doc);
    auto params = exactParams();
    params.rasterFactor = 1.5;
    const auto result =
        PageBoxRenderer::render(*doc, 1, 1, params, clsPDFRasterThread::kMaxPagePixels);
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.picture->width(), 892);
    EXPECT_EQ(result.picture->height(), 1263);
}

// The largest page at the highest resolution offered must still render; a little more is
// refused before any memory is taken.
TEST(RenderPageTest, A0At300PpiRendersAndLargerPagesAreRefused)
{
    pdftest::PageSpec spec;
    spec.media = pdftest::Box{0, 0, 2384, 3370};
    spec.rects = {{{0, 3360, 10, 10}, 0, 0, 1}};
    const auto doc = openPdf(QStringLiteral("render-a0.pdf"), {spec});
    ASSERT_TRUE(doc);
    auto params = exactParams();
    params.rasterFactor = 300.0 / 72.0;
    {
        const auto result =
            PageBoxRenderer::render(*doc, 1, 1, params, clsPDFRasterThread::kMaxPagePixels);
        ASSERT_TRUE(result.picture) << result.failure.toStdString();
        EXPECT_EQ(result.picture->width(), 9933);
        EXPECT_EQ(result.picture->height(), 14041);
        EXPECT_EQ(rgbAt(*result.picture, 5, 5), kBlue);
    }
    params.rasterFactor = 330.0 / 72.0;
    const auto refused =
        PageBoxRenderer::render(*doc, 1, 1, params, clsPDFRasterThread::kMaxPagePixels);
    EXPECT_FALSE(refused.picture);
    EXPECT_EQ(refused.failure, QStringLiteral("PDF 1 page 1 is too large to render at this "
                                              "resolution (10926 x 15445 pixels)."));
}

TEST(RenderTimingTest, SecondsHaveTwoDecimalsAndNoLeadingZero)
{
    const struct {
        qint64 micros;
        const char* text;
    } cases[] = {{420'000, ".42"},      {3'170'000, "3.17"},         {0, ".00"},
                 {1'000'000, "1.00"},   {999'999, "1.00"},           {4'000, ".00"},
                 {60'250'000, "60.25"}, {12'345'678'900, "12345.68"}};
    for (const auto& c : cases)
        EXPECT_EQ(RasterProbe::formatSeconds(c.micros), QString::fromLatin1(c.text)) << c.micros;
}

class RenderRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bundlesLoaded()); }

    fw::SeamOverride seams;
};

// The program's clock as the test sets it, safe to read from any thread. A reading on the GUI
// thread, where the render thread runs, first moves it on by a quarter of a second; readings
// on other threads (the page workers) are counted.
class ScriptedClock {
public:
    static constexpr std::chrono::microseconds kGuiStep = 250ms;

    explicit ScriptedClock(fw::SeamOverride& seams)
    {
        seams->ticks = [state = m_state] {
            const bool gui = QThread::currentThread() == QCoreApplication::instance()->thread();
            if (!gui)
                ++state->workerReadings;
            const qint64 micros = gui ? state->micros += kGuiStep.count() : state->micros.load();
            return std::chrono::steady_clock::time_point(std::chrono::microseconds(micros));
        };
    }

    void set(std::chrono::microseconds now) { m_state->micros = now.count(); }
    int workerReadings() const { return m_state->workerReadings; }

private:
    struct State {
        std::atomic<qint64> micros{0};
        std::atomic<int> workerReadings{0};
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// Both pages are drawn at once: PDF 2's from 10 s to 13.17 s, PDF 1's from 10 s to 10.42 s,
// well inside it. Each picture's line is the drawing time of its own page; the render
// thread's wait for page 2 after page 1 (2.75 s here) is nobody's drawing time. The
// difference picture is built by the worker that finished page 2, right after it, and its
// line is the time that worker spent on it (0.09 s, as the clock is moved once it began).
TEST_F(RenderRunTest, EachPictureLineIsTheDrawingTimeOfItsOwnPage)
{
    const auto doc1 = openPdf(QStringLiteral("render-timing-1.pdf"), {letter()});
    const auto doc2 = openPdf(QStringLiteral("render-timing-2.pdf"), {letter()});
    ASSERT_TRUE(doc1 && doc2);
    ScriptedClock clock(seams);
    clock.set(10s);
    LogRecorder log;
    // A page's drawing waits at its document's lock until the test lets it go on.
    std::unique_lock<std::mutex> drawing1(doc1->lock());
    std::unique_lock<std::mutex> drawing2(doc2->lock());
    WorkStage::setWatcher([&clock](WorkStage::Point point, int, const fw::Cancellation&) {
        if (point == WorkStage::Point::DifferenceBegun)
            clock.set(13'260ms);
    });
    struct Unwatch {
        ~Unwatch() { WorkStage::setWatcher({}); }
    } unwatch;
    RasterProbe thread;
    thread.setProps(doc1, doc2, 1, 1, exactParams(), false);
    thread.Run();
    ASSERT_TRUE(pumpUntil([&] { return clock.workerReadings() == 2; }))
        << "each page's worker reads the clock as it begins";
    clock.set(10'420ms);
    drawing1.unlock();
    ASSERT_TRUE(pumpUntil([&] { return clock.workerReadings() == 3; }))
        << "and again when its page is drawn";
    clock.set(13'170ms);
    drawing2.unlock();
    ASSERT_TRUE(pumpUntil([&] { return thread.state() == fw::Thread::State::NotRunning; }));

    EXPECT_EQ(log.timingLines(),
              QStringList({QStringLiteral("Picture 1 took .42 seconds"),
                           QStringLiteral("Picture 2 took 3.17 seconds"),
                           QStringLiteral("Difference picture took .09 seconds")}));
    ASSERT_EQ(thread.handBacks.size(), 1u);
    EXPECT_TRUE(thread.handBacks[0].diff);
    EXPECT_EQ(thread.handBacks[0].count, 0);
    EXPECT_TRUE(thread.handBacks[0].failure.isEmpty());
}

TEST_F(RenderRunTest, AFullRunHandsBackThePagesAsComparedAndKeepsThemAsRendered)
{
    pdftest::PageSpec one = letter();
    one.trim = pdftest::Box{36, 36, 540, 720};
    pdftest::PageSpec two = one;
    two.rects = {{{100, 100, 10, 10}, 0, 0, 0}};
    const auto doc1 = openPdf(QStringLiteral("render-full-1.pdf"), {one});
    const auto doc2 = openPdf(QStringLiteral("render-full-2.pdf"), {two});
    ASSERT_TRUE(doc1 && doc2);
    auto params = exactParams();
    params.rasterFactor = 2;
    params.pdfBoxIndex = 0;
    RasterProbe thread;
    const HandBack* run = fullRunOf(thread, doc1, doc2, params);
    ASSERT_TRUE(run);
    const HandBack& h = *run;
    EXPECT_EQ(h.p1, thread.p1);
    EXPECT_EQ(h.p2, thread.p2);
    EXPECT_EQ(h.p1->width(), 1080);
    EXPECT_EQ(h.p2->height(), 1440);
    EXPECT_EQ(h.count, 20 * 20);
    // Colour mode, no offsets, equal sizes: the pages as rendered are the pages as compared.
    EXPECT_EQ(thread.p2, thread.p2ZeroOffsets);
    EXPECT_EQ(thread.p1, thread.p1Rendered);
}

// In grey-value mode the pages are greyed at the compared size, whoever greys them (a page
// worker that knows both sizes, or the comparison for the page drawn last): the pages as
// compared are the grey pages copied to that size, and the thread keeps them for the next
// difference-only run. PDF 1 (610 x 790) is widened, PDF 2 (612 x 792) cut to 612 x 790.
TEST_F(RenderRunTest, InGreyModeThePagesAreGreyedAtTheComparedSize)
{
    pdftest::PageSpec one;
    one.media = pdftest::Box{0, 0, 610, 790};
    one.rects = {{{100, 100, 40, 40}, 1, 0, 0}};
    pdftest::PageSpec two;
    two.media = pdftest::Box{0, 0, 612, 792};
    two.rects = {{{300, 300, 20, 20}, 0, 0, 1}};
    const auto doc1 = openPdf(QStringLiteral("render-sized-1.pdf"), {one});
    const auto doc2 = openPdf(QStringLiteral("render-sized-2.pdf"), {two});
    ASSERT_TRUE(doc1 && doc2);
    auto params = exactParams();
    params.comparisonMode = 0;
    RasterProbe thread;
    const HandBack* run = fullRunOf(thread, doc1, doc2, params);
    ASSERT_TRUE(run);
    const HandBack& h = *run;
    const auto asCompared = [](const std::shared_ptr<fw::Picture>& page) {
        return DiffPictureBuilder::resized(DiffPictureBuilder::greyed(page), 612, 790);
    };
    EXPECT_TRUE(sameBytes(*h.p1, *asCompared(thread.p1Rendered)));
    EXPECT_TRUE(sameBytes(*h.p2, *asCompared(thread.p2ZeroOffsets)));
    EXPECT_EQ(h.p1, thread.p1Grey);
    EXPECT_EQ(h.p2, thread.p2Grey);
    EXPECT_EQ(h.count, 40 * 40 + 20 * 20);

    // Shifted (a difference-only change), PDF 2 is compared on a canvas of PDF 1's own size:
    // a grey PDF 1 made at the old compared size must not be used.
    thread.theParams.pdf2OffsetX = 5;
    qint32 count = 0;
    ASSERT_TRUE(thread.diffPic(thread.p1, thread.p2, count));
    EXPECT_TRUE(sameBytes(*thread.p1, *DiffPictureBuilder::greyed(thread.p1Rendered)));
}

TEST_F(RenderRunTest, WithoutADocumentNothingIsRenderedAndTheCountIsZero)
{
    const auto doc = openPdf(QStringLiteral("render-one.pdf"), {letter()});
    ASSERT_TRUE(doc);
    LogRecorder log;
    RasterProbe thread;
    thread.setProps(doc, nullptr, 1, 1, exactParams(), false);
    ASSERT_TRUE(runToEnd(thread));
    ASSERT_EQ(thread.handBacks.size(), 1u);
    EXPECT_FALSE(thread.handBacks[0].p1);
    EXPECT_FALSE(thread.handBacks[0].diff);
    EXPECT_EQ(thread.handBacks[0].count, 0);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_FALSE(thread.p1Rendered);
}

// A run that cannot render a page ends in one hand-back without pictures, says why (naming
// the document and the page) and logs it; the next good run clears the reason.
TEST_F(RenderRunTest, APageThatCannotBeRenderedEndsTheRunWithAReason)
{
    const auto doc = openPdf(QStringLiteral("render-fail.pdf"), {letter()});
    ASSERT_TRUE(doc);
    const auto withFactor = [](double f) {
        auto p = exactParams();
        p.rasterFactor = f;
        return p;
    };
    auto box7 = exactParams();
    box7.pdfBoxIndex = 7;
    const struct {
        const char* name;
        qint32 page1, page2;
        modGlobals::pdfRasterizationParams params;
        QString failure;
    } cases[] = {
        {"missing page", 1, 12, exactParams(), QStringLiteral("PDF 2 has no page 12.")},
        {"page 0", 0, 1, exactParams(), QStringLiteral("PDF 1 has no page 0.")},
        {"unknown box", 1, 1, box7, QStringLiteral("PDF 1 page 1 has no page box number 7.")},
        {"below a pixel", 1, 1, withFactor(0.001),
         QStringLiteral("PDF 1 page 1 is smaller than one pixel at this resolution.")},
        {"negative factor", 1, 1, withFactor(-1),
         QStringLiteral("PDF 1 page 1 is smaller than one pixel at this resolution.")},
        {"beyond the cap", 1, 1, withFactor(100),
         QStringLiteral("PDF 1 page 1 is too large to render at this resolution (61200 x 79200 "
                        "pixels).")},
    };
    for (const auto& c : cases) {
        LogRecorder log;
        for (const bool nice : {false, true}) {
            std::unique_ptr<RasterProbe> render;
            std::unique_ptr<NiceProbe> check;
            clsPDFRasterThread* thread = nullptr;
            if (nice)
                thread = (check = std::make_unique<NiceProbe>()).get();
            else
                thread = (render = std::make_unique<RasterProbe>()).get();
            thread->setProps(doc, doc, c.page1, c.page2, c.params, false);
            ASSERT_TRUE(runToEnd(*thread));
            const auto& handBacks = nice ? check->handBacks : render->handBacks;
            ASSERT_EQ(handBacks.size(), 1u) << c.name;
            EXPECT_FALSE(handBacks[0].p1 || handBacks[0].p2 || handBacks[0].diff) << c.name;
            EXPECT_EQ(handBacks[0].count, 0) << c.name;
            EXPECT_EQ(handBacks[0].failure, c.failure) << c.name << " nice " << nice;
            EXPECT_EQ(thread->failureText(), c.failure) << c.name;

            // The check thread's good run would pause a second: one without a document
            // shows the reason cleared as well.
            thread->setProps(doc, nice ? nullptr : doc, 1, 1, exactParams(), false);
            ASSERT_TRUE(runToEnd(*thread));
            EXPECT_TRUE(thread->failureText().isEmpty()) << c.name;
            ASSERT_EQ(handBacks.size(), 2u);
            EXPECT_TRUE(handBacks[1].failure.isEmpty()) << c.name;
            if (!nice) {
                EXPECT_TRUE(handBacks[1].p1 && handBacks[1].p2) << c.name;
            }
        }
        EXPECT_EQ(log.startingWith(c.failure).size(), 2) << c.name;
    }
}
