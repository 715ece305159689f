// The engine's page turn against bare rendering, and the GUI thread's responsiveness while a
// page renders.
//
//   BM_PageTurn        setPage to newPixReady through the whole engine (render thread, both
//                      pages drawn at 144 ppi, crop, grey, compare, overlay), pages cycling
//                      through a range of two different real documents. Two ranges (the
//                      argument): 0, text pages of both (bash 2-9 against thbook 2-9), the
//                      lightest pages to draw and so the hardest case for the steps after
//                      drawing; 1, bash 66-73 against the map pages of thbook (94-101, PDF 2
//                      starting at its page 29), where drawing weighs more.
//   BM_BareRender      the same two pages drawn by MuPDF alone, one thread, into pixmaps that
//                      are reused from page to page: the least any renderer must spend.
//   BM_TurnVsRender    both of the above in turns within one loop, page by page, for the
//                      ratio of their times (counter ratio): this machine's speed drifts by
//                      a third from minute to minute, so two benchmarks run one after the
//                      other can disagree more than the ratio they are meant to give. The
//                      bare pair is drawn twice and timed the second time (warm caches).
//   BM_LayerRender     the same two pages drawn by our PDF layer into two reused pictures, one
//                      after the other: what the page procedure costs before cropping.
//   BM_DifferencePicture  the difference picture of two A4 pages at 144 ppi (grey, compare,
//                      overlay) on its own, as the render thread's worker builds it.
//   BM_TurnShownVsRender  as BM_TurnVsRender on the text pages, but the turn ends when one
//                      viewer window showing the difference has repainted its picture view;
//                      counter paint_ms is the part after the engine's hand-back (the
//                      viewer's repaint and the event loop around it).
//   BM_UiStall300ppi   one page turn at 300 ppi with 0, 1 or 3 viewer windows open (the
//                      argument) showing the difference while a 10 ms timer runs on the GUI
//                      thread; reports the longest gap between two timer ticks (counter
//                      stall_ms). The windows have shown a page before the measured turns.
//   BM_BurstVsSingle   the map pages at 300 ppi: one page turn alone, then 60 turns
//                      requested 30 ms apart (a held Page Down); counter ratio is the time
//                      from the last request to its picture over the time of the turn alone,
//                      both measured in each iteration; counter burst_cpu_s is the processor
//                      time the whole process spent during one burst, its abandoned work
//                      included.
//   BM_TurnDuringCheck the map pages at 144 ppi: a page turn with no check, then the same
//                      kind of turn a few milliseconds after the automatic check was started
//                      (its first page is being drawn); counter ratio is the second over the
//                      first, summed over the iterations (eight: every page in both roles).

#include "PdfFixture.h"
#include "controls/PictureViewContainer.h"
#include "core/PluginTable.h"
#include "core/modGlobals.h"
#include "engine/DiffPictureBuilder.h"
#include "engine/clsPDFRasterizationManager.h"
#include "engine/ifPDFRasterListener.h"
#include "framework/controls/ScrollCanvas.h"
#include "framework/files/FolderItem.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/WorkerPool.h"
#include "pdf/CGOpenPDFDocumentMBS.h"
#include "pdf/DrawCGPDFDocumentMBS.h"
#include "viewer/winPDFviewer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <mupdf/fitz.h>
#include <stdexcept>

namespace {

const QString kPdf1 = pdftest::testData(QStringLiteral("bash.pdf"));
const QString kPdf2 = pdftest::testData(QStringLiteral("thbook.pdf"));
constexpr int kPageRange = 8;

// Comparison pages firstPage .. firstPage + kPageRange - 1 pair page k of PDF 1 with page
// k + pdf2Start - 1 of PDF 2.
struct PageSet {
    int firstPage;
    int pdf2Start;
};
constexpr PageSet kPageSets[] = {{2, 1}, {66, 29}};
constexpr int kFirstPage = kPageSets[0].firstPage;

class Waiter : public ifPDFRasterListener {
public:
    void autoCheckComplete(const std::vector<qint32>&) override
    {
        checkEnded = true;
        if (loop != nullptr)
            loop->quit();
    }
    void newPixReady() override
    {
        ready = true;
        if (loop != nullptr)
            loop->quit();
    }
    bool ready = false;
    bool checkEnded = false;
    QEventLoop* loop = nullptr;
};

std::shared_ptr<clsPDFRasterizationManager> engineWith(double rasterFactor, Waiter& waiter,
                                                       int pdf2Start = 1)
{
    static const bool loaded = [] {
        PluginTable::setFolder(QStringLiteral(QV_PLUGINS_DIR));
        return PluginTable::load();
    }();
    if (!loaded)
        throw std::runtime_error("the bundles were not found in " QV_PLUGINS_DIR);
    clsPDFRasterizationManager::releaseSingletonInstance();
    auto engine = modGlobals::thePDFManager();
    engine->subscribe(&waiter);
    auto params = engine->getRasterParams();
    params.rasterFactor = rasterFactor;
    engine->setRasterParams(params);
    engine->setPDF1(fw::FolderItem::FromPath(kPdf1));
    engine->setPDF2(fw::FolderItem::FromPath(kPdf2));
    if (!engine->getPDFsValid())
        throw std::runtime_error("the test documents did not open");
    engine->setPDF2Start(pdf2Start);
    return engine;
}

void turnTo(clsPDFRasterizationManager& engine, Waiter& waiter, int page)
{
    // A real event loop, which sleeps while nothing is due, as the program's does: polling
    // here would keep a core busy that the workers need.
    QEventLoop loop;
    waiter.ready = false;
    waiter.loop = &loop;
    engine.setPage(page);
    if (!waiter.ready)
        loop.exec();
    waiter.loop = nullptr;
}

void BM_PageTurn(benchmark::State& state)
{
    const PageSet set = kPageSets[state.range(0)];
    Waiter waiter;
    auto engine = engineWith(2.0, waiter, set.pdf2Start);
    turnTo(*engine, waiter, set.firstPage + kPageRange); // warm caches and the buffer pool
    int step = 0;
    for (auto _ : state) {
        turnTo(*engine, waiter, set.firstPage + step);
        step = (step + 1) % kPageRange;
    }
    engine->unsubscribe(&waiter);
    clsPDFRasterizationManager::releaseSingletonInstance();
}

// MuPDF alone: no engine, no layer of ours.
class BareRenderer {
public:
    BareRenderer()
    {
        m_ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
        fz_register_document_handlers(m_ctx);
        m_doc[0] = fz_open_document(m_ctx, kPdf1.toUtf8().constData());
        m_doc[1] = fz_open_document(m_ctx, kPdf2.toUtf8().constData());
    }
    ~BareRenderer()
    {
        for (int i = 0; i < 2; ++i) {
            fz_drop_pixmap(m_ctx, m_pix[i]);
            fz_drop_document(m_ctx, m_doc[i]);
        }
        fz_drop_context(m_ctx);
    }

    // Comparison page `page` of the set at 144 ppi: both documents' pages.
    void renderPair(const PageSet& set, int page)
    {
        render(0, page, 2.0f);
        render(1, page + set.pdf2Start - 1, 2.0f);
    }

    void render(int which, int page, float scale)
    {
        fz_page* p = fz_load_page(m_ctx, m_doc[which], page - 1);
        const fz_matrix ctm = fz_scale(scale, scale);
        const fz_irect box = fz_round_rect(fz_transform_rect(fz_bound_page(m_ctx, p), ctm));
        fz_pixmap*& pix = m_pix[which];
        if (pix == nullptr || fz_pixmap_width(m_ctx, pix) != box.x1 - box.x0
            || fz_pixmap_height(m_ctx, pix) != box.y1 - box.y0) {
            fz_drop_pixmap(m_ctx, pix);
            pix = fz_new_pixmap_with_bbox(m_ctx, fz_device_rgb(m_ctx), box, nullptr, 0);
        }
        fz_clear_pixmap_with_value(m_ctx, pix, 255);
        fz_device* dev = fz_new_draw_device(m_ctx, ctm, pix);
        fz_run_page(m_ctx, p, dev, fz_identity, nullptr);
        fz_close_device(m_ctx, dev);
        fz_drop_device(m_ctx, dev);
        fz_drop_page(m_ctx, p);
    }

private:
    fz_context* m_ctx = nullptr;
    fz_document* m_doc[2] = {nullptr, nullptr};
    fz_pixmap* m_pix[2] = {nullptr, nullptr};
};

void BM_BareRender(benchmark::State& state)
{
    const PageSet set = kPageSets[state.range(0)];
    BareRenderer renderer;
    renderer.renderPair(set, set.firstPage + kPageRange);
    int step = 0;
    for (auto _ : state) {
        renderer.renderPair(set, set.firstPage + step);
        step = (step + 1) % kPageRange;
    }
}

// Viewer windows on the offscreen platform, following the engine as the program's do (no
// application object: nothing is stored).
class OpenViewers {
public:
    OpenViewers(int count, int picture)
    {
        for (int i = 0; i < count; ++i) {
            auto* viewer = new winPDFviewer(nullptr);
            viewer->setPDFbeingDisplayed(picture);
            viewer->Show();
            if (!viewer->PictureViewContainer1->Canvas1->isVisible())
                throw std::runtime_error("a viewer did not show");
            m_viewers.push_back(viewer);
        }
    }
    ~OpenViewers()
    {
        for (auto* viewer : m_viewers)
            delete viewer;
    }
    OpenViewers(const OpenViewers&) = delete;
    OpenViewers& operator=(const OpenViewers&) = delete;

    // What the event loop does after a new picture arrived: the viewers paint what changed.
    static void paintPending() { QCoreApplication::processEvents(); }

private:
    std::vector<winPDFviewer*> m_viewers;
};

void timeTurnsAgainstBareRendering(benchmark::State& state, const PageSet& set, Waiter& waiter,
                                   clsPDFRasterizationManager& engine, OpenViewers* viewers)
{
    BareRenderer renderer;
    // Every page of the set once on both sides first: MuPDF keeps decoded images and glyphs
    // in its store, so a page drawn before draws faster. Without this round the timed turns
    // would meet each page for the first time while the bare side draws it a second time.
    for (int page = set.firstPage; page <= set.firstPage + kPageRange; ++page) {
        turnTo(engine, waiter, page);
        renderer.renderPair(set, page);
    }
    QElapsedTimer clock;
    qint64 turnNs = 0, bareNs = 0, paintNs = 0;
    int step = 0;
    for (auto _ : state) {
        const int page = set.firstPage + step;
        // Timed the second time: the first takes the cache misses the page turn before left
        // behind, so the bare side is measured at its best.
        renderer.renderPair(set, page);
        clock.start();
        renderer.renderPair(set, page);
        bareNs += clock.nsecsElapsed();
        clock.start();
        turnTo(engine, waiter, page);
        const qint64 handedBack = clock.nsecsElapsed();
        if (viewers != nullptr)
            viewers->paintPending();
        turnNs += clock.nsecsElapsed();
        paintNs += clock.nsecsElapsed() - handedBack;
        step = (step + 1) % kPageRange;
    }
    state.counters["ratio"] = static_cast<double>(turnNs) / static_cast<double>(bareNs);
    const double turns = static_cast<double>(state.iterations());
    state.counters["turn_ms"] = static_cast<double>(turnNs) / 1e6 / turns;
    state.counters["bare_ms"] = static_cast<double>(bareNs) / 1e6 / turns;
    state.counters["paint_ms"] = static_cast<double>(paintNs) / 1e6 / turns;
}

void BM_TurnVsRender(benchmark::State& state)
{
    const PageSet set = kPageSets[state.range(0)];
    Waiter waiter;
    auto engine = engineWith(2.0, waiter, set.pdf2Start);
    timeTurnsAgainstBareRendering(state, set, waiter, *engine, nullptr);
    engine->unsubscribe(&waiter);
    clsPDFRasterizationManager::releaseSingletonInstance();
}

void BM_TurnShownVsRender(benchmark::State& state)
{
    const PageSet set = kPageSets[0];
    Waiter waiter;
    auto engine = engineWith(2.0, waiter, set.pdf2Start);
    {
        OpenViewers viewer(1, winPDFviewer::kDifference);
        timeTurnsAgainstBareRendering(state, set, waiter, *engine, &viewer);
    }
    engine->unsubscribe(&waiter);
    clsPDFRasterizationManager::releaseSingletonInstance();
}

void BM_LayerRender(benchmark::State& state)
{
    const std::shared_ptr<CGPDFDocumentMBS> docs[2] = {
        CGOpenPDFDocumentMBS(fw::FolderItem::FromPath(kPdf1)),
        CGOpenPDFDocumentMBS(fw::FolderItem::FromPath(kPdf2))};
    std::shared_ptr<fw::Picture> pictures[2];
    const auto draw = [&](int which, int page) {
        const CGRectMBS media = docs[which]->Page(page)->MediaBox();
        const CGRectMBS r(0, 0, media.Width * 2, media.Height * 2);
        auto& picture = pictures[which];
        if (!picture || picture->width() != int(r.Width) || picture->height() != int(r.Height))
            picture = fw::Picture::create(int(r.Width), int(r.Height), 32,
                                          fw::Picture::Content::Uninitialised);
        DrawCGPDFDocumentMBS(picture->graphics(), *docs[which], r, page);
    };
    draw(0, kFirstPage + kPageRange);
    draw(1, kFirstPage + kPageRange);
    int step = 0;
    for (auto _ : state) {
        draw(0, kFirstPage + step);
        draw(1, kFirstPage + step);
        step = (step + 1) % kPageRange;
    }
}

void BM_DifferencePicture(benchmark::State& state)
{
    Waiter waiter;
    auto engine = engineWith(2.0, waiter);
    turnTo(*engine, waiter, kFirstPage);
    DiffPictureBuilder::Input input;
    input.page1 = engine->getP1();
    input.page2 = engine->getP2();
    input.params = engine->getRasterParams();
    input.params.comparisonMode = 0;
    for (auto _ : state) {
        const DiffPictureBuilder::Output out = DiffPictureBuilder::build(input);
        benchmark::DoNotOptimize(out.difference.get());
    }
    engine->unsubscribe(&waiter);
    clsPDFRasterizationManager::releaseSingletonInstance();
}

void BM_UiStall300ppi(benchmark::State& state)
{
    Waiter waiter;
    auto engine = engineWith(300.0 / 72.0, waiter);
    OpenViewers viewers(static_cast<int>(state.range(0)), winPDFviewer::kDifference);
    // The first picture a new window shows is a one-off (first layout and paint); the figure
    // is about turning pages in windows that are up.
    turnTo(*engine, waiter, kFirstPage + kPageRange);
    QCoreApplication::processEvents();
    qint64 longest = 0;
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        clock.start();
        tick.start();
        turnTo(*engine, waiter, kFirstPage + step);
        viewers.paintPending();
        longest = std::max(longest, clock.elapsed() - last);
        step = (step + 1) % kPageRange;
    }
    state.counters["stall_ms"] = static_cast<double>(longest);
    engine->unsubscribe(&waiter);
    clsPDFRasterizationManager::releaseSingletonInstance();
}

// Runs the event loop for `ms` milliseconds.
void pumpFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Every page of the set turned to once, so MuPDF's store holds what each page needs.
void warmPages(clsPDFRasterizationManager& engine, Waiter& waiter, const PageSet& set)
{
    for (int page = set.firstPage; page <= set.firstPage + kPageRange; ++page)
        turnTo(engine, waiter, page);
}

// Nanoseconds from setPage to newPixReady.
qint64 timedTurn(clsPDFRasterizationManager& engine, Waiter& waiter, int page)
{
    QElapsedTimer clock;
    clock.start();
    turnTo(engine, waiter, page);
    return clock.nsecsElapsed();
}

void BM_BurstVsSingle(benchmark::State& state)
{
    constexpr int kTurns = 60;
    constexpr int kIntervalMs = 30;
    const PageSet set = kPageSets[1];
    Waiter waiter;
    auto engine = engineWith(300.0 / 72.0, waiter, set.pdf2Start);
    warmPages(*engine, waiter, set);
    qint64 singleNs = 0, lastNs = 0;
    double burstCpu = 0;
    int round = 0;
    for (auto _ : state) {
        // The turn alone goes to the page the burst ends on, so both draw the same pages.
        singleNs += timedTurn(*engine, waiter, set.firstPage + (round + kTurns) % kPageRange);
        // The burst: a turn every 30 ms, cycling over the pages; the last one is timed.
        QEventLoop loop;
        QElapsedTimer clock;
        int sent = 0;
        QTimer tick;
        tick.setInterval(kIntervalMs);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const int page = set.firstPage + (round + 1 + sent) % kPageRange; // ends on round + 60
            if (++sent == kTurns) {
                tick.stop();
                waiter.ready = false;
                waiter.loop = &loop;
                clock.start();
            }
            engine->setPage(page);
        });
        const std::clock_t cpuBefore = std::clock();
        tick.start();
        loop.exec();
        lastNs += clock.nsecsElapsed();
        waiter.loop = nullptr;
        // Work of abandoned turns still running now is counted too: the next round waits.
        fw::WorkerPool::instance().waitForDone();
        burstCpu += static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        ++round;
    }
    state.counters["ratio"] = static_cast<double>(lastNs) / static_cast<double>(singleNs);
    state.counters["burst_cpu_s"] = burstCpu / round;
    state.counters["single_ms"] = static_cast<double>(singleNs) / 1e6 / round;
    state.counters["burst_last_ms"] = static_cast<double>(lastNs) / 1e6 / round;
    engine->unsubscribe(&waiter);
    clsPDFRasterizationManager::releaseSingletonInstance();
}

void BM_TurnDuringCheck(benchmark::State& state)
{
    const PageSet set = kPageSets[1];
    Waiter waiter;
    auto engine = engineWith(2.0, waiter, set.pdf2Start);
    warmPages(*engine, waiter, set);
    qint64 idleNs = 0, checkNs = 0;
    int round = 0;
    for (auto _ : state) {
        // The two turns go to pages half the range apart, swapped every other round, so over
        // eight rounds both draw every page once; each follows a turn to a third page.
        const int a = set.firstPage + round % kPageRange;
        const int b = set.firstPage + (round + kPageRange / 2) % kPageRange;
        const int page = round % 2 == 0 ? b : a;
        const int other = set.firstPage + (round + 1) % kPageRange;
        turnTo(*engine, waiter, other);
        idleNs += timedTurn(*engine, waiter, round % 2 == 0 ? a : b);
        turnTo(*engine, waiter, other);
        engine->doAutocheck();
        pumpFor(5 + round % 3 * 5);
        checkNs += timedTurn(*engine, waiter, page);
        // The check's page in progress completes and reports before the next round.
        waiter.checkEnded = false;
        engine->cancelAutoCheck(false);
        QEventLoop loop;
        waiter.loop = &loop;
        if (!waiter.checkEnded)
            loop.exec();
        waiter.loop = nullptr;
        ++round;
    }
    state.counters["ratio"] = static_cast<double>(checkNs) / static_cast<double>(idleNs);
    engine->unsubscribe(&waiter);
    clsPDFRasterizationManager::releaseSingletonInstance();
}

} // namespace

BENCHMARK(BM_PageTurn)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRender)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// Whole rounds of the set, so that every page weighs the same in the ratio.
BENCHMARK(BM_TurnVsRender)
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4 * kPageRange);
BENCHMARK(BM_TurnShownVsRender)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4 * kPageRange);
BENCHMARK(BM_LayerRender)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DifferencePicture)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiStall300ppi)
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK(BM_BurstVsSingle)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_TurnDuringCheck)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(8);
