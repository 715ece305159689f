// The picture view's cost on screen: a full repaint of an 830 × 662 canvas showing a 300 ppi
// A4 page at 600 %, and one 40-pixel scroll step at the same scale (the pixels move, the
// uncovered strip is drawn), and a full repaint of a new 144 ppi page shown whole at 100 %, as
// after a page turn. All run on Qt's offscreen platform, paint and flush included.

#include "controls/PictureViewContainer.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/controls/ScrollCanvas.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kCanvasWidth = 830;
constexpr int kCanvasHeight = 662;

// An A4 page at `ppi` with some ink on it, shown at `scale` (6 is 600 %), scrolled into its
// middle.
struct ShownPage {
    explicit ShownPage(int ppi = 300, double scale = 6)
    {
        auto params = modGlobals::thePDFManager()->getRasterParams();
        params.rasterFactor = ppi / 72.0;
        modGlobals::thePDFManager()->setRasterParams(params);
        auto page = fw::Picture::create(2480 * ppi / 300, 3508 * ppi / 300);
        page->graphics().setForeColor(fw::Color::rgb(20, 40, 160));
        for (int y = 0; y < page->height(); y += 37)
            page->graphics().FillRect(0, y, page->width(), 9);
        view.resize(kCanvasWidth + 34, kCanvasHeight + 49);
        view.show();
        QObject::connect(&view, &PictureViewContainer::containerScrollEvent,
                         [this](int h, int v) { view.doScroll(h, v); });
        view.setDisplayPic(page);
        view.setScaleFactor(scale, false);
        view.doScroll(view.Canvas1->extentWidth / 2, view.Canvas1->extentHeight / 2);
        QApplication::processEvents();
    }
    PictureViewContainer view;
};

void BM_ViewRepaint(benchmark::State& state)
{
    ShownPage shown;
    for (auto _ : state)
        shown.view.Canvas1->repaint();
    state.SetLabel("830x662 canvas, A4 at 300 ppi, 600 %");
}
BENCHMARK(BM_ViewRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a page turn asks of the view: a new page at 144 ppi shown whole at 100 %.
void BM_ViewRepaintNewPage(benchmark::State& state)
{
    ShownPage shown(144, 1);
    for (auto _ : state)
        shown.view.Canvas1->repaint();
    state.SetLabel("830x662 canvas, A4 at 144 ppi, 100 %");
}
BENCHMARK(BM_ViewRepaintNewPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewScroll(benchmark::State& state)
{
    ShownPage shown;
    int direction = 1;
    for (auto _ : state) {
        shown.view.doScroll(-shown.view.Canvas1->xOrigin,
                            -shown.view.Canvas1->yOrigin + 40 * direction);
        QApplication::processEvents(); // the repaint of what the scroll uncovered
        direction = -direction;
    }
}
BENCHMARK(BM_ViewScroll)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
