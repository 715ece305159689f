// A small window with the picture view and the strip controls around it, for the smoke test
// that drives them on a real X display. It shows a picture of four coloured quadrants,
// 400 × 300 pixels at 2 pixels per point, at 200 %, and reports on standard output:
//   ready                      once the window is shown and painted
//   scale <s>                  after every zoom on a point
//   probe <x>,<y> <r>,<g>,<b>  the colour the X server shows at canvas points, after "ready"
//                              and after every zoom
// The probes read the screen itself, so they see what a person sees.

#include "controls/PictureViewContainer.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/controls/ScrollCanvas.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWidget>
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
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, topLeft.x(), topLeft.y(), canvas->width(),
                                          canvas->height())
                             .toImage();
    for (const QPoint p : {QPoint(100, 75), QPoint(300, 75), QPoint(100, 225), QPoint(300, 225),
                           QPoint(500, 300)}) {
        const QColor c = shown.pixelColor(p);
        say(QStringLiteral("probe %1,%2 %3,%4,%5")
                .arg(p.x()).arg(p.y()).arg(c.red()).arg(c.green()).arg(c.blue()));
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
    QObject::connect(view, &PictureViewContainer::userDraggedMarqueeEvent, [view](double s) {
        say(QStringLiteral("scale %1").arg(s));
        QTimer::singleShot(500, view, [view] { probe(view->Canvas1); });
    });

    window.show();
    view->setDisplayPic(quadrants());
    view->setScaleFactor(2, false);
    QTimer::singleShot(1000, view, [view] {
        say(QStringLiteral("ready"));
        probe(view->Canvas1);
    });
    const int status = QApplication::exec();
    clsPDFRasterizationManager::releaseSingletonInstance();
    return status;
}
