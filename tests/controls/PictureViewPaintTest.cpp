/*
 * Draws a view's canvas into an image and compares single pixels with the picture the view was
 * given. The fixture sets the raster factor to 2, answers the view's scroll requests with doScroll
 * and shows a page whose colours give away their own coordinates. A test then sets scale and
 * scroll, grabs the canvas and works out which picture pixel belongs at a screen point, so drawing
 * that is off by one pixel shows up as a wrong colour.
 */
#include "controls/PictureViewContainer.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/controls/ScrollCanvas.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// A page of 1224 × 1584 pixels at 2 pixels per point whose every pixel has its own colour,
// so a pixel on screen tells which picture pixel was drawn there.
std::shared_ptr<fw::Picture> numberedPage()
{
    auto page = fw::Picture::create(1224, 1584);
    for (int y = 0; y < page->height(); ++y)
        for (int x = 0; x < page->width(); ++x) {
            // Red and green repeat after 256 pixels and blue tells the repeats apart: x / 256 is
            // at most 4 and y / 256 at most 6, so the two share one byte without overlapping.
            // Pixel (510, 720) gets red 254, green 208 and blue 1 × 16 + 2 = 18.
            page->graphics().setForeColor(fw::Color::rgb(
                static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
                static_cast<std::uint8_t>((x / 256) * 16 + y / 256)));
            page->graphics().FillRect(x, y, 1, 1);
        }
    return page;
}

QRgb expectedAt(const fw::Picture& page, int sx, int sy)
{
    const fw::Color c = page.pixel(sx, sy);
    return qRgb(c.red(), c.green(), c.blue());
}

class PaintFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto params = modGlobals::thePDFManager()->getRasterParams();
        params.rasterFactor = 2;
        modGlobals::thePDFManager()->setRasterParams(params);
        seams->keyDown = [](fw::AsyncKey) { return false; };
        seams->setCursor = [](fw::CursorKind) {};
        // This leaves a canvas of 400 × 300, so (399, 299) is the last pixel a test can probe.
        view.resize(400 + 34, 300 + 49);
        view.show();
        QObject::connect(&view, &PictureViewContainer::containerScrollEvent,
                         [this](int h, int v) { view.doScroll(h, v); });
        page = numberedPage();
        view.setDisplayPic(page);
    }
    void TearDown() override { clsPDFRasterizationManager::releaseSingletonInstance(); }

    QImage canvasPixels()
    {
        // RGB32 reads back with full alpha, which is also what qRgb builds, so whole pixel values
        // can be compared directly.
        return view.Canvas1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    fw::SeamOverride seams;
    PictureViewContainer view;
    std::shared_ptr<fw::Picture> page;
};

} // namespace

TEST_F(PaintFixture, EachScreenPixelShowsThePicturePixelUnderItsCentre)
{
    struct Case {
        double scale;
        QPoint scrolledTo;
    };
    const Case cases[] = {{2, {0, 0}}, {2, {500, 700}}, {6, {2000, 3000}}, {0.75, {0, 0}}};
    for (const Case& c : cases) {
        view.setScaleFactor(c.scale, false);
        view.doScroll(c.scrolledTo.x(), c.scrolledTo.y());
        const QImage shown = canvasPixels();
        const QSize extent(view.Canvas1->extentWidth, view.Canvas1->extentHeight);
        const QPoint origin(view.Canvas1->xOrigin, view.Canvas1->yOrigin);
        for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(137, 59), QPoint(399, 299)}) {
            const QPoint virt = p - origin;
            if (virt.x() >= extent.width() || virt.y() >= extent.height()) {
                EXPECT_EQ(shown.pixel(p), qRgb(239, 239, 239)) << "background beyond the page";
                continue;
            }
            // Maps the middle of the screen pixel, virt + 0.5, in whole numbers by doubling both
            // sides. At scale 0.75 the extent is 459 wide, so virt 1 gives 3 × 1224 / 918 = 4,
            // while its left edge would give 2.
            const int sx = static_cast<int>((2LL * virt.x() + 1) * 1224 / (2LL * extent.width()));
            const int sy = static_cast<int>((2LL * virt.y() + 1) * 1584 / (2LL * extent.height()));
            EXPECT_EQ(shown.pixel(p), expectedAt(*page, sx, sy))
                << "scale " << c.scale << " at " << p.x() << "," << p.y();
        }
    }
    // At 200 % with 2 pixels per point the page shows pixel for pixel.
    view.setScaleFactor(2, false);
    view.doScroll(500, 700);
    EXPECT_EQ(canvasPixels().pixel(10, 20), expectedAt(*page, 510, 720));
}

TEST_F(PaintFixture, TheMarqueeLightensWhatItCoversWhileTheDragLasts)
{
    view.setScaleFactor(2, false);
    const QRgb before = canvasPixels().pixel(150, 120);
    const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), view.Canvas1->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(view.Canvas1, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(200, 150), Qt::LeftButton);
    const QImage dragging = canvasPixels();
    const QRgb covered = dragging.pixel(150, 120);
    // The page shows pixel for pixel here, so red was 150 and must now exceed 150 + 52 = 202,
    // about half of the way to white.
    EXPECT_GT(qRed(covered), qRed(before) + (255 - qRed(before)) / 2);
    EXPECT_EQ(dragging.pixel(100, 130), qRgb(120, 120, 120)) << "the border";
    EXPECT_EQ(dragging.pixel(250, 120), expectedAt(*page, 250, 120)) << "outside the marquee";
    send(QEvent::MouseButtonRelease, QPoint(200, 150), Qt::NoButton);
}
