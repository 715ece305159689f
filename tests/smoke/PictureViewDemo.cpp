// A small window with the picture view and the strip controls above it (zoom control, page
// navigator, animate toggle, picture button), wired as a viewer wires them, for the smoke test
// that drives them on a real X display. It shows a picture of four coloured quadrants,
// 400 × 300 pixels at 2 pixels per point, at 200 %, and reports on standard output:
//   ready                      once the window is shown and painted
//   scale <s>                  after every zoom on a point
//   zoom <percent>             after every percentage the zoom control commits
//   animate <true|false>       after every press of the animate toggle
//   probe <x>,<y> <r>,<g>,<b>  the colour the X server shows at canvas points, after "ready"
//                              and after every zoom
// The probes read the screen itself, so they see what a person sees.

#include "controls/PictureViewContainer.h"
#include "controls/contPageSelector.h"
#include "controls/contProgressButton.h"
#include "controls/myButton.h"
#include "controls/zoomCtrl.h"
#include "core/ProjectPictures.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/controls/ScrollCanvas.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

std::shared_ptr<fw::Picture> quadrants()
{
    auto picture = fw::Picture::create(400, 300);
    const struct {
        QRect area;
        fw::Color colour;
    } parts[] = {
        {{0, 0, 200, 150}, fw::Color::rgb(255, 0, 0)},
        {{200, 0, 200, 150}, fw::Color::rgb(0, 255, 0)},
        {{0, 150, 200, 150}, fw::Color::rgb(0, 0, 255)},
        {{200, 150, 200, 150}, fw::Color::rgb(255, 255, 0)},
    };
    for (const auto& part : parts) {
        picture->graphics().setForeColor(part.colour);
        picture->graphics().FillRect(part.area.x(), part.area.y(), part.area.width(),
                                     part.area.height());
    }
    return picture;
}

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void probe(fw::ScrollCanvas* canvas)
{
    const QPoint topLeft = canvas->mapToGlobal(QPoint(0, 0));
    const QImage shown =
        QGuiApplication::primaryScreen()
            ->grabWindow(0, topLeft.x(), topLeft.y(), canvas->width(), canvas->height())
            .toImage();
    for (const QPoint p :
         {QPoint(100, 75), QPoint(300, 75), QPoint(100, 225), QPoint(300, 225), QPoint(500, 300)}) {
        const QColor c = shown.pixelColor(p);
        say(QStringLiteral("probe %1,%2 %3,%4,%5")
                .arg(p.x())
                .arg(p.y())
                .arg(c.red())
                .arg(c.green())
                .arg(c.blue()));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    auto params = modGlobals::thePDFManager()->getRasterParams();
    params.rasterFactor = 2;
    modGlobals::thePDFManager()->setRasterParams(params);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Picture view"));
    window.resize(760, 600);
    auto* view = new PictureViewContainer(&window);
    view->move(10, 50);
    QObject::connect(view, &PictureViewContainer::containerScrollEvent,
                     [view](int h, int v) { view->doScroll(h, v); });
    QObject::connect(view, &PictureViewContainer::open2,
                     [view] { view->setTitle(QStringLiteral("Quadrants @ 200 %")); });

    auto* zoom = new zoomCtrl(&window);
    zoom->move(10, 8);
    zoom->modeSetEvent = [view](qint32 mode) -> qint32 {
        if (mode == zoomCtrl::kModeNone)
            return 0;
        // Points of the picture that must fit: 200 × 150 at 2 pixels per point.
        const double width = view->getDisplayWidth() / 200.0;
        const double height = view->getDisplayHeight() / 150.0;
        const double fit = mode == zoomCtrl::kFitWidth    ? width
                           : mode == zoomCtrl::kFitHeight ? height
                                                          : std::min(width, height);
        return static_cast<qint32>(fit * 100);
    };
    QObject::connect(zoom, &zoomCtrl::valChangedEvent, [view](qint32 percent) {
        say(QStringLiteral("zoom %1").arg(percent));
        view->setScaleFactor(percent / 100.0, true);
    });
    QObject::connect(view, &PictureViewContainer::userDraggedMarqueeEvent, [view, zoom](double s) {
        zoom->setValue(static_cast<qint32>(s * 100), true);
        say(QStringLiteral("scale %1").arg(s));
        QTimer::singleShot(500, view, [view] { probe(view->Canvas1); });
    });

    auto* pages = new contPageSelector(&window);
    pages->move(230, 12);
    pages->setNumPages(modGlobals::thePDFManager()->getNumPages());
    pages->setEnabled(false); // no documents

    auto* animate = new contProgressButton(&window);
    animate->move(420, 15);
    QObject::connect(animate, &contProgressButton::valueChanged,
                     [](bool on) { say(QStringLiteral("animate %1").arg(on ? "true" : "false")); });

    auto* chain = new myButton(&window);
    chain->move(520, 12);
    chain->setPic(ProjectPictures::ChainLinked(), ProjectPictures::ChainMask());
    QObject::connect(chain, &myButton::action, [chain] {
        chain->value = !chain->value;
        chain->setPic(chain->value ? ProjectPictures::ChainUnLinked()
                                   : ProjectPictures::ChainLinked(),
                      ProjectPictures::ChainMask());
        chain->update();
    });

    window.show();
    view->setDisplayPic(quadrants());
    zoom->setValue(200, true);
    view->setScaleFactor(2, false);
    QTimer::singleShot(1000, view, [view] {
        say(QStringLiteral("ready"));
        probe(view->Canvas1);
    });
    const int status = QApplication::exec();
    clsPDFRasterizationManager::releaseSingletonInstance();
    return status;
}
