/*
 * Checks how part of a picture is made at a shown size by fw::scaledPictureArea and painted by
 * fw::drawScaledPicture. Pictures from numbered() give every pixel its own colour, so a wrongly
 * chosen source pixel shows up as a wrong colour. scaledPictureArea is first held against source
 * positions worked out by hand, then against crops of its own whole result. drawThePlainWay builds
 * on it and is the reference for drawScaledPicture, on images through paintWith() and on a widget
 * through ScaledView.
 */
#include "framework/graphics/PictureScaler.h"

#include "framework/graphics/Picture.h"

#include <QPainter>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using fw::Color;
using fw::Picture;

namespace {

// Targets start out in this colour, so pixels nobody wrote can be recognised. numbered() cannot
// produce it: its red is a multiple of 6, and 0x13 is 19.
constexpr QRgb kMarker = 0xFF13579B;

// 40 × 30 pixels, each with its own colour, so a pixel drawn tells which one it came from.
std::shared_ptr<Picture> numbered(int depth = 32)
{
    auto picture = Picture::create(40, 30, depth);
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            // The largest values are 39 × 6 = 234 and 29 × 8 = 232, so nothing wraps in a byte and
            // no two pixels share a colour.
            picture->graphics().setForeColor(Color::rgb(static_cast<std::uint8_t>(x * 6),
                                                        static_cast<std::uint8_t>(y * 8),
                                                        static_cast<std::uint8_t>(x + y)));
            picture->graphics().FillRect(x, y, 1, 1);
        }
    return picture;
}

QImage filled(QSize size, QImage::Format format)
{
    QImage image(size, format);
    image.fill(kMarker);
    return image;
}

// The pixels the painter gives when it draws the made part as an image, the plain way.
void drawThePlainWay(QPainter& painter, QPoint origin, const Picture& picture, QSize shown,
                     const QRect& area)
{
    // Clips in the shown picture's own coordinates, before origin is added: an area of (-4, -4, 9,
    // 9) becomes (0, 0, 5, 5). The made image is placed at that clipped corner, which supposes
    // that it holds just the clipped part.
    const QRect clipped = area & QRect(QPoint(0, 0), shown);
    painter.drawImage(clipped.topLeft() + origin, fw::scaledPictureArea(picture, shown, area));
}

using Draw = std::function<void(QPainter&, QPoint, const Picture&, QSize, const QRect&)>;

// Runs one way of drawing on a fresh image, with setUp putting the painter into the wanted state
// first. Two calls that differ only in draw can then be compared pixel by pixel, including the
// pixels that should have stayed untouched.
QImage paintWith(const Draw& draw, QImage::Format format,
                 const std::function<void(QPainter&)>& setUp, const Picture& picture, QSize shown,
                 const QRect& area)
{
    // The largest shown size, 75 × 62 at (7, 5), ends at (82, 67), so an unmoved painter leaves a
    // margin of marker colour on every side where a stray write would show.
    QImage image = filled(QSize(90, 70), format);
    QPainter painter(&image);
    setUp(painter);
    draw(painter, QPoint(7, 5), picture, shown, area);
    // The painter has to let go of the image before its pixels are converted and returned.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(PictureScaler, EachShownPixelIsThePicturePixelUnderItsCentre)
{
    const auto picture = numbered();
    struct Case {
        QSize shown;
        QPoint at;
        QPoint source;
    };
    // A shown position i maps to (i + 0.5) × picture side / shown side, rounded down. At half
    // size, x = 19 gives 19.5 × 2 = 39; at three times the size, x = 5 gives 5.5 / 3 = 1.83, so
    // column 1.
    const Case cases[] = {
        {{40, 30}, {0, 0}, {0, 0}},       {{40, 30}, {39, 29}, {39, 29}}, // as it is
        {{20, 15}, {0, 0}, {1, 1}},       {{20, 15}, {19, 14}, {39, 29}}, // half
        {{120, 90}, {0, 0}, {0, 0}},      {{120, 90}, {5, 4}, {1, 1}},    // three times
        {{120, 90}, {119, 89}, {39, 29}},
    };
    for (const Case& c : cases) {
        const QImage all = fw::scaledPictureArea(*picture, c.shown, QRect(QPoint(0, 0), c.shown));
        const Color expected = picture->pixel(c.source.x(), c.source.y());
        EXPECT_EQ(all.pixel(c.at), qRgb(expected.red(), expected.green(), expected.blue()))
            << c.shown.width() << " wide at " << c.at.x() << "," << c.at.y();
    }
}

TEST(PictureScaler, APartIsTheSameAsThatPartOfTheWhole)
{
    for (const int depth : {32, 24}) {
        const auto picture = numbered(depth);
        // 53 × 41 and 130 × 97 are no whole multiples of 40 × 30. The source step is fractional
        // there, so a part that counted its steps from its own corner could pick other pixels than
        // the whole does.
        for (const QSize shown : {QSize(40, 30), QSize(20, 15), QSize(53, 41), QSize(130, 97)}) {
            const QImage whole = fw::scaledPictureArea(*picture, shown, QRect(QPoint(0, 0), shown));
            // The right edge, 3 + 17 = 20, just fits the narrowest shown size. Beyond the image,
            // QImage::copy would fill in blank pixels and the comparison would mean nothing.
            const QRect area(3, 2, 17, 11);
            EXPECT_EQ(fw::scaledPictureArea(*picture, shown, area), whole.copy(area))
                << "depth " << depth << ", " << shown.width() << " wide";
        }
    }
}

// Writing straight into the painter's image must give what drawing the made part gives, in
// every painter state, or fall back to drawing it.
TEST(PictureScaler, DrawingGivesThePixelsOfTheMadePart)
{
    const auto opaque = numbered();
    const auto masked = numbered();
    auto mask = Picture::create(40, 30);
    mask->graphics().setForeColor(Color::rgb(255, 255, 255));
    mask->graphics().FillRect(0, 0, 20, 30);
    masked->setMask(mask);

    struct Case {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> setUp;
        const Picture* picture;
    };
    const auto none = [](QPainter&) {};
    const Case cases[] = {
        {"plain image", QImage::Format_RGB32, none, opaque.get()},
        {"premultiplied image", QImage::Format_ARGB32_Premultiplied, none, opaque.get()},
        {"image with alpha", QImage::Format_ARGB32, none, opaque.get()},
        {"translated painter", QImage::Format_RGB32, [](QPainter& p) { p.translate(11, -3); },
         opaque.get()},
        {"clipped painter", QImage::Format_RGB32,
         [](QPainter& p) { p.setClipRegion(QRegion(20, 10, 15, 12) + QRegion(40, 30, 9, 20)); },
         opaque.get()},
        {"translated and clipped painter", QImage::Format_RGB32,
         [](QPainter& p) {
             // The clip is set after the translation and so moves with it: its corner (10, 8)
             // lands on (14, 14) in the image.
             p.translate(4, 6);
             p.setClipRect(10, 8, 30, 10);
         },
         opaque.get()},
        {"scaled painter", QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 1.5); },
         opaque.get()},
        {"half-seen painter", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); },
         opaque.get()},
        {"16-bit image", QImage::Format_RGB16, none, opaque.get()},
        {"masked picture", QImage::Format_RGB32, none, masked.get()},
    };
    // The areas cover three situations: larger than any shown size, starting inside the picture,
    // and hanging over its top left corner.
    for (const Case& c : cases)
        for (const QSize shown : {QSize(40, 30), QSize(20, 15), QSize(75, 62)})
            for (const QRect area :
                 {QRect(0, 0, 200, 200), QRect(5, 3, 30, 21), QRect(-4, -4, 9, 9)})
                EXPECT_EQ(
                    paintWith(fw::drawScaledPicture, c.format, c.setUp, *c.picture, shown, area),
                    paintWith(drawThePlainWay, c.format, c.setUp, *c.picture, shown, area))
                    << c.name << ", " << shown.width() << " wide, area at " << area.x() << ","
                    << area.y();
}

namespace {

// A widget that draws the picture on a marker background through one of the two ways.
class ScaledView : public QWidget {
public:
    ScaledView(std::shared_ptr<Picture> picture, Draw draw)
        : m_picture(std::move(picture)), m_draw(std::move(draw))
    {
        resize(90, 70);
        // Tells Qt not to erase the background before paintEvent, so whatever the draw function
        // leaves alone keeps the colour it had.
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_draw(painter, QPoint(6, 4), *m_picture, QSize(75, 62), QRect(0, 0, 75, 62));
    }

private:
    std::shared_ptr<Picture> m_picture;
    Draw m_draw;
};

} // namespace

TEST(PictureScaler, AWidgetRepaintWritesOnlyTheRegionBeingRepainted)
{
    const auto picture = numbered();
    // The two rectangles do not touch, so a draw function that respected only their bounding
    // rectangle would also write into the gap between them.
    const QRegion repainted = QRegion(10, 10, 20, 30) + QRegion(50, 5, 30, 12);
    const auto render = [&](const Draw& draw) {
        ScaledView view(picture, draw);
        QImage image = filled(QSize(90, 70), QImage::Format_RGB32);
        // Empty flags leave out Qt's default DrawWindowBackground, which would paint over the
        // marker colour.
        view.render(&image, QPoint(), repainted, QWidget::RenderFlags());
        return image;
    };
    const QImage direct = render(fw::drawScaledPicture);
    EXPECT_EQ(direct, render(drawThePlainWay));
    // Equality alone would also hold if both ways painted nothing or everything; these two pixels
    // rule that out.
    EXPECT_EQ(direct.pixel(40, 40), kMarker) << "outside the repainted region";
    EXPECT_NE(direct.pixel(15, 15), kMarker) << "inside it";
}
