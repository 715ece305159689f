// Draws every picture the program reads from its Resources folder and writes them into the
// folder given on the command line. The program loads pictures by their content, so each
// file keeps the name the program asks for while holding PNG or BMP data:
//   - icons shown as they are (button icons, the menu icon, the banner) are PNG with alpha;
//   - pictures that come with a mask picture, and the help window's pictures that are drawn
//     with white as the transparent colour, are opaque BMP (or PNG for ".pct" names), since
//     their mask or their white pixels decide what shows.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

const QColor kInk(64, 64, 64);            // glyphs in their normal look
const QColor kAccent(31, 95, 192);        // glyphs in their selected or available look
const QColor kAccentLight(205, 222, 248); // ground of a selected glyph
const QColor kDisabledInk(150, 150, 150); // help arrows while there is nowhere to go
const QColor kToolGround(218, 218, 218);  // the help window's tool buttons' face
const QColor kPaper(254, 254, 254);       // "white" that must not vanish as transparent white
const QColor kBookBlue(52, 104, 196);

QString g_outFolder;
int g_failures = 0;

enum class Format { Png, Bmp };

using Painter = std::function<void(QPainter&)>;

// A picture of the given size on the given ground, drawn with antialiasing.
QImage draw(int width, int height, const QColor& ground, const Painter& paint)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    p.end();
    return image;
}

void write(const QString& fileName, const QImage& image, Format format)
{
    const QString path = QDir(g_outFolder).filePath(fileName);
    const bool saved = format == Format::Png
                           ? image.save(path, "PNG")
                           : image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
    if (!saved) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        ++g_failures;
    }
}

// A mask from a picture's coverage: black where the picture shows, white where it does not,
// grey where an antialiased edge shows it partly.
QImage maskOf(const QImage& coverage)
{
    QImage mask(coverage.size(), QImage::Format_RGB32);
    for (int y = 0; y < coverage.height(); ++y)
        for (int x = 0; x < coverage.width(); ++x) {
            const int level = 255 - qAlpha(coverage.pixel(x, y));
            mask.setPixel(x, y, qRgb(level, level, level));
        }
    return mask;
}

// The picture's pixels laid on a ground, so it can be stored opaque beside its mask.
QImage onGround(const QImage& picture, const QColor& ground)
{
    return draw(picture.width(), picture.height(), ground,
                [&](QPainter& p) { p.drawImage(0, 0, picture); });
}

void triangle(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({a, b, c}));
}

void line(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
}

// A double-headed arrow from a to b, heads of the given size.
void doubleArrow(QPainter& p, QPointF a, QPointF b, const QColor& colour, qreal head)
{
    const QPointF d = b - a;
    const qreal length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    line(p, a + u * head * 0.8, b - u * head * 0.8, colour, 2);
    triangle(p, a, a + u * head + n * head, a + u * head - n * head, colour);
    triangle(p, b, b - u * head + n * head, b - u * head - n * head, colour);
}

// A sheet of paper with a folded corner.
void page(QPainter& p, QRectF r, const QColor& fill, const QColor& edge)
{
    const qreal fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(
        QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                   QPointF(r.right(), r.top() + fold)}));
}

// ---- zoom control -------------------------------------------------------------------------

void drawFitIcons()
{
    // The fit buttons: a page with arrows showing which of its sides the fit fills.
    struct Fit {
        const char* name;
        bool horizontal;
        bool vertical;
    };
    for (const Fit fit :
         {Fit{"fitWidth", true, false}, Fit{"fitHeight", false, true}, Fit{"fitPage", true, true}})
        for (const bool selected : {false, true}) {
            const QColor ink = selected ? kAccent : kInk;
            const QImage image = draw(16, 16, Qt::transparent, [&](QPainter& p) {
                p.setPen(QPen(ink, 1));
                p.setBrush(selected ? kAccentLight : QColor(Qt::white));
                p.drawRect(QRectF(2.5, 1.5, 11, 13));
                if (fit.horizontal)
                    doubleArrow(p, QPointF(3, 8), QPointF(13, 8), ink, 3);
                if (fit.vertical)
                    doubleArrow(p, QPointF(8, 2), QPointF(8, 14), ink, 3);
            });
            write(QString::fromLatin1(fit.name) + (selected ? "Selected.pct" : "Normal.pct"), image,
                  Format::Png);
        }
}

// ---- controller window --------------------------------------------------------------------

void drawWindowSizeIcons()
{
    // The collapse button: a window whose filled part shows the height it goes to.
    struct Size {
        const char* file;
        double share;
    };
    for (const Size size :
         {Size{"Quarter.pct", 0.25}, Size{"Half.pct", 0.5}, Size{"Full.pct", 1.0}}) {
        const QImage image = draw(17, 13, Qt::transparent, [&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(kInk);
            p.setBrush(Qt::white);
            p.drawRect(1, 0, 14, 12);
            p.fillRect(1, 0, 15, 3, kInk); // title bar
            const int inner = 9;
            const int filled = static_cast<int>(std::lround(inner * size.share));
            p.fillRect(2, 3, 13, filled, kAccent);
        });
        write(QString::fromLatin1(size.file), image, Format::Png);
    }
}

// The program's mark: two overlapping pages, the front one marked with a difference.
void drawMark(QPainter& p, QRectF r)
{
    const qreal w = r.width();
    const qreal h = r.height();
    const QRectF back(r.left() + w * 0.08, r.top() + h * 0.04, w * 0.56, h * 0.72);
    const QRectF front(r.left() + w * 0.36, r.top() + h * 0.24, w * 0.56, h * 0.72);
    page(p, back, QColor(236, 240, 247), QColor(90, 100, 120));
    page(p, front, kPaper, QColor(90, 100, 120));
    // Text lines, one of them highlighted as the found difference.
    const qreal left = front.left() + front.width() * 0.14;
    const qreal right = front.right() - front.width() * 0.14;
    const qreal step = front.height() * 0.12;
    const qreal thick = std::max(1.0, h * 0.035);
    for (int i = 0; i < 5; ++i) {
        const qreal y = front.top() + front.height() * 0.38 + i * step;
        if (i == 2) {
            p.fillRect(QRectF(left - thick, y - thick * 1.5, right - left + 2 * thick, thick * 3),
                       QColor(255, 196, 0));
        }
        line(p, QPointF(left, y), QPointF(i == 4 ? (left + right) / 2 : right, y),
             QColor(120, 130, 150), thick);
    }
}

void drawBanner()
{
    const QImage image = draw(341, 55, Qt::white, [](QPainter& p) {
        QLinearGradient ground(0, 0, 0, 55);
        ground.setColorAt(0, QColor(44, 84, 150));
        ground.setColorAt(1, QColor(22, 48, 96));
        p.fillRect(0, 0, 341, 55, ground);
        drawMark(p, QRectF(12, 5, 44, 46));
        p.setPen(Qt::white);
        QFont title(QStringLiteral("DejaVu Sans"));
        title.setPixelSize(24);
        title.setBold(true);
        p.setFont(title);
        p.drawText(QRectF(68, 4, 260, 30), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Quorvex"));
        QFont maker(QStringLiteral("DejaVu Sans"));
        maker.setPixelSize(12);
        p.setFont(maker);
        p.setPen(QColor(200, 214, 238));
        p.drawText(QRectF(70, 32, 260, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Halvorn Systems"));
    });
    write(QStringLiteral("HalvornBanner.pct"), image, Format::Png);
}

// ---- page navigator -----------------------------------------------------------------------

void drawPageArrows()
{
    // Triangles pointing to the page they go to, with a bar for the first and last page.
    struct Arrow {
        const char* file;
        bool forward;
        bool toEnd;
    };
    for (const Arrow arrow : {Arrow{"First.bmp", false, true}, Arrow{"Back.bmp", false, false},
                              Arrow{"Forward.bmp", true, false}, Arrow{"Last.bmp", true, true}}) {
        const QImage image = draw(16, 16, Qt::transparent, [&](QPainter& p) {
            const qreal tip = arrow.forward ? 12.5 : 3.5;
            const qreal base = arrow.forward ? 5.0 : 11.0;
            const qreal shift = arrow.toEnd ? (arrow.forward ? -1.5 : 1.5) : 0.0;
            triangle(p, QPointF(tip + shift, 8), QPointF(base + shift, 3),
                     QPointF(base + shift, 13), kInk);
            if (arrow.toEnd) {
                const qreal x = arrow.forward ? 12.0 : 2.0;
                p.fillRect(QRectF(x, 3, 2, 10), kInk);
            }
        });
        write(QString::fromLatin1(arrow.file), image, Format::Png);
    }
}

// ---- viewer window ------------------------------------------------------------------------

// One link of a chain: a rounded ring centred at c, long along the angle.
void chainLink(QPainter& p, QPointF c, qreal angleDegrees, const QColor& colour)
{
    p.save();
    p.translate(c);
    p.rotate(angleDegrees);
    p.setPen(QPen(colour, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-4.8, -2.6, 9.6, 5.2), 2.6, 2.6);
    p.restore();
}

// The chain button's pictures share one mask, so both draw within the same two-link shape:
// linked, the links overlap in the middle; unlinked, the same links are pulled apart.
QImage chainPicture(bool linked, const QColor& colour)
{
    return draw(18, 18, Qt::transparent, [&](QPainter& p) {
        if (linked) {
            chainLink(p, QPointF(6.2, 11.8), -45, colour);
            chainLink(p, QPointF(11.8, 6.2), -45, colour);
        } else {
            chainLink(p, QPointF(4.9, 13.1), -45, colour);
            chainLink(p, QPointF(13.1, 4.9), -45, colour);
            line(p, QPointF(8.2, 5.2), QPointF(7.4, 3.2), colour, 1.2);
            line(p, QPointF(12.8, 9.8), QPointF(14.8, 10.6), colour, 1.2);
        }
    });
}

void drawChain()
{
    const QImage linked = chainPicture(true, kAccent);
    const QImage unlinked = chainPicture(false, kInk);
    write(QStringLiteral("ChainLinked.pct"), onGround(linked, Qt::white), Format::Png);
    write(QStringLiteral("ChainUnLinked.pct"), onGround(unlinked, Qt::white), Format::Png);
    // The mask covers both shapes, so either picture shows whole through it.
    const QImage both = draw(18, 18, Qt::transparent, [&](QPainter& p) {
        p.drawImage(0, 0, linked);
        p.drawImage(0, 0, unlinked);
    });
    write(QStringLiteral("ChainMask.pct"), maskOf(both), Format::Png);
}

// ---- about box ----------------------------------------------------------------------------

// The program's icon with a soft shadow under it; the shadow lives in the mask's grey, so
// the picture is dark where the shadow falls.
void drawAboutIcon(const QString& name, const QString& maskName, int size)
{
    const qreal s = size;
    const QImage mark = draw(size, size, Qt::transparent,
                             [&](QPainter& p) { drawMark(p, QRectF(0, 0, s * 0.94, s * 0.94)); });
    // The shadow is the mark's shape in black, so it darkens whatever lies under the icon.
    QImage silhouette = mark;
    {
        QPainter p(&silhouette);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(silhouette.rect(), Qt::black);
    }
    const qreal offset = std::max(1.0, s * 0.02);
    const QImage shadow = draw(size, size, Qt::transparent, [&](QPainter& p) {
        // Blur by stacking faint offset copies of the mark's shape.
        const int steps = 6;
        for (int i = 0; i < steps; ++i) {
            for (int j = 0; j < steps; ++j) {
                p.setOpacity(0.05);
                const qreal dx = offset + (i - steps / 2.0) * s * 0.006;
                const qreal dy = offset + (j - steps / 2.0) * s * 0.006;
                p.drawImage(QPointF(dx, dy), silhouette);
            }
        }
    });
    QImage coverage = draw(size, size, Qt::transparent, [&](QPainter& p) {
        p.drawImage(0, 0, shadow);
        p.drawImage(0, 0, mark);
    });
    write(name, onGround(coverage, Qt::black), Format::Png);
    write(maskName, maskOf(coverage), Format::Png);
}

// ---- menu bars ----------------------------------------------------------------------------

void drawMenuIcon()
{
    const QImage image =
        draw(32, 32, Qt::transparent, [](QPainter& p) { drawMark(p, QRectF(1, 1, 30, 30)); });
    write(QStringLiteral("QuorvexIcon.png"), image, Format::Png);
}

// ---- help window --------------------------------------------------------------------------

// A help picture drawn on white with its mask from the drawing's coverage.
void writeMasked(const QString& name, const QString& maskName, const QImage& coverage)
{
    write(name, onGround(coverage, Qt::white), Format::Bmp);
    if (!maskName.isEmpty())
        write(maskName, maskOf(coverage), Format::Bmp);
}

// A round arrow button: a disc with a white arrow, grey while there is nowhere to go.
QImage roundArrow(int width, int height, bool forward, const QColor& colour)
{
    return draw(width, height, Qt::transparent, [&](QPainter& p) {
        const qreal d = std::min(width, height) - 1.0;
        const QRectF disc((width - d) / 2, (height - d) / 2, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(disc);
        const QPointF c = disc.center();
        const qreal r = d * 0.28;
        const qreal dir = forward ? 1 : -1;
        triangle(p, c + QPointF(dir * r * 1.2, 0), c + QPointF(-dir * r * 0.2, -r * 1.1),
                 c + QPointF(-dir * r * 0.2, r * 1.1), Qt::white);
        line(p, c + QPointF(-dir * r * 1.1, 0), c + QPointF(0, 0), Qt::white, r * 0.8);
    });
}

void drawHelpNavigation()
{
    writeMasked(QStringLiteral("navback.bmp"), QStringLiteral("navbackmask.bmp"),
                roundArrow(16, 20, false, kDisabledInk));
    writeMasked(QStringLiteral("navbackcr.bmp"), QString(), roundArrow(16, 20, false, kAccent));
    writeMasked(QStringLiteral("navnext.bmp"), QStringLiteral("navnextmask.bmp"),
                roundArrow(16, 20, true, kDisabledInk));
    writeMasked(QStringLiteral("navnextcr.bmp"), QString(), roundArrow(16, 20, true, kAccent));

    // The history list's drop-down triangle.
    const auto history = [](const QColor& colour) {
        return draw(9, 7, Qt::transparent, [&](QPainter& p) {
            triangle(p, QPointF(0.5, 1), QPointF(8.5, 1), QPointF(4.5, 6), colour);
        });
    };
    writeMasked(QStringLiteral("navhistory.bmp"), QStringLiteral("navhistorymask.bmp"),
                history(kDisabledInk));
    writeMasked(QStringLiteral("navhistorycr.bmp"), QString(), history(kAccent));

    writeMasked(QStringLiteral("navhome.bmp"), QStringLiteral("navhomemask.bmp"),
                draw(19, 19, Qt::transparent, [](QPainter& p) {
                    triangle(p, QPointF(9.5, 1), QPointF(0.5, 9.5), QPointF(18.5, 9.5), kAccent);
                    p.fillRect(QRectF(3.5, 9, 12, 9), kAccent);
                    p.fillRect(QRectF(8, 12, 3.5, 6), Qt::white);
                }));

    writeMasked(QStringLiteral("navprint.bmp"), QStringLiteral("navprintmask.bmp"),
                draw(19, 19, Qt::transparent, [](QPainter& p) {
                    p.setPen(QPen(kInk, 1));
                    p.setBrush(kPaper);
                    p.drawRect(QRectF(5.5, 1.5, 8, 6)); // paper going in
                    p.setBrush(QColor(120, 126, 136));
                    p.drawRoundedRect(QRectF(1.5, 6.5, 16, 7), 1.5, 1.5); // the printer
                    p.setBrush(kPaper);
                    p.drawRect(QRectF(5.5, 11.5, 8, 6)); // paper coming out
                    line(p, QPointF(7, 14), QPointF(12, 14), kInk, 1);
                    p.fillRect(QRectF(14, 8.5, 2, 1.5), QColor(90, 200, 90));
                }));
}

// A closed or open blue book, as the contents list shows a chapter.
QImage book(bool open)
{
    return draw(16, 16, Qt::transparent, [&](QPainter& p) {
        p.setPen(QPen(kBookBlue.darker(140), 1));
        if (!open) {
            p.setBrush(kBookBlue);
            p.drawRoundedRect(QRectF(3.5, 1.5, 10, 13), 1, 1);
            p.fillRect(QRectF(4, 12.5, 9.5, 2), kPaper); // the pages' edge
            line(p, QPointF(5.5, 2), QPointF(5.5, 12), kBookBlue.lighter(150), 1);
        } else {
            p.setBrush(kBookBlue);
            p.drawPolygon(QPolygonF({QPointF(0.5, 4), QPointF(8, 5.5), QPointF(15.5, 4),
                                     QPointF(15.5, 14), QPointF(8, 15.5), QPointF(0.5, 14)}));
            p.setBrush(kPaper);
            p.drawPolygon(
                QPolygonF({QPointF(1.5, 2.5), QPointF(8, 4), QPointF(8, 14), QPointF(1.5, 12.5)}));
            p.drawPolygon(QPolygonF(
                {QPointF(14.5, 2.5), QPointF(8, 4), QPointF(8, 14), QPointF(14.5, 12.5)}));
        }
    });
}

QImage documentPage()
{
    return draw(16, 16, Qt::transparent, [](QPainter& p) {
        page(p, QRectF(2.5, 0.5, 11, 15), kPaper, kInk);
        for (int i = 0; i < 4; ++i)
            line(p, QPointF(4.5, 6.5 + 2 * i), QPointF(11.5, 6.5 + 2 * i), QColor(150, 160, 180),
                 1);
    });
}

// A magnifying glass.
QImage magnifier(int size)
{
    return draw(size, size, Qt::transparent, [&](QPainter& p) {
        const qreal s = size;
        p.setPen(QPen(kInk, s * 0.13));
        p.setBrush(QColor(225, 236, 250));
        p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.55, s * 0.55));
        line(p, QPointF(s * 0.6, s * 0.6), QPointF(s * 0.92, s * 0.92), kInk, s * 0.17);
    });
}

void drawHelpLists()
{
    // The contents list's row pictures are drawn with white as the transparent colour, so
    // their white stays white only where it is meant to vanish.
    const QImage closed = book(false);
    write(QStringLiteral("bookblue.bmp"), onGround(closed, Qt::white), Format::Bmp);
    write(QStringLiteral("contentsmask.bmp"), maskOf(closed), Format::Bmp);
    write(QStringLiteral("bookblueopen.bmp"), onGround(book(true), Qt::white), Format::Bmp);
    write(QStringLiteral("docwhite.bmp"), onGround(documentPage(), Qt::white), Format::Bmp);

    // The Index tab: a list with an A-to-Z mark.
    writeMasked(QStringLiteral("navindex.bmp"), QStringLiteral("navindexmask.bmp"),
                draw(16, 16, Qt::transparent, [](QPainter& p) {
                    p.setPen(QPen(kInk, 1));
                    p.setBrush(kPaper);
                    p.drawRect(QRectF(1.5, 0.5, 13, 15));
                    for (int i = 0; i < 5; ++i) {
                        p.fillRect(QRectF(3.5, 2.5 + 2.6 * i, 2, 1.6), kAccent);
                        line(p, QPointF(7, 3.3 + 2.6 * i), QPointF(12.5, 3.3 + 2.6 * i),
                             QColor(120, 130, 150), 1);
                    }
                }));
    writeMasked(QStringLiteral("navsearch.bmp"), QStringLiteral("navsearchmask.bmp"),
                magnifier(16));
    // The search button's icon is drawn with white as the transparent colour.
    write(QStringLiteral("navfind.bmp"), onGround(magnifier(14), Qt::white), Format::Bmp);

    // The divider's grip: three dots down the middle of its 3-pixel width.
    write(QStringLiteral("grabber.bmp"),
          draw(3, 24, Qt::white,
               [](QPainter& p) {
                   p.setRenderHint(QPainter::Antialiasing, false);
                   for (int i = 0; i < 3; ++i)
                       p.fillRect(1, 7 + 4 * i, 1, 2, QColor(110, 110, 110));
               }),
          Format::Bmp);
}

void drawHelpTools()
{
    // The tool buttons show their 15 × 16 icon unmasked on the button face, so each icon
    // carries that face as its ground.
    const auto tool = [](const QString& name, const std::function<void(QPainter&)>& glyph) {
        write(name, draw(15, 16, kToolGround, glyph), Format::Bmp);
    };
    tool(QStringLiteral("navlstup.bmp"), [](QPainter& p) {
        triangle(p, QPointF(7.5, 4), QPointF(2.5, 11), QPointF(12.5, 11), kInk);
    });
    tool(QStringLiteral("navlstdown.bmp"), [](QPainter& p) {
        triangle(p, QPointF(7.5, 12), QPointF(2.5, 5), QPointF(12.5, 5), kInk);
    });
    // Text size: a small and a large "A".
    const auto letter = [](QPainter& p, int pixels) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixels);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(QRectF(0, 0, 15, 16), Qt::AlignCenter, QStringLiteral("A"));
    };
    tool(QStringLiteral("navtssmall.bmp"), [&](QPainter& p) { letter(p, 8); });
    tool(QStringLiteral("navtslarge.bmp"), [&](QPainter& p) { letter(p, 14); });
    // Collapse and expand the contents: a minus or plus in a box.
    const auto box = [](QPainter& p, bool plus) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(3, 4, 9, 9);
        p.fillRect(5, 8, 6, 2, kInk);
        if (plus)
            p.fillRect(7, 6, 2, 6, kInk);
    };
    tool(QStringLiteral("navlstcoll.bmp"), [&](QPainter& p) { box(p, false); });
    tool(QStringLiteral("navlstexp.bmp"), [&](QPainter& p) { box(p, true); });
}

// ---- update preferences -------------------------------------------------------------------

void drawUpdatesBadge()
{
    const QImage image = draw(124, 46, Qt::transparent, [](QPainter& p) {
        // A four-pointed sparkle beside the caption.
        const QPointF c(22, 23);
        QPainterPath star;
        for (int i = 0; i < 8; ++i) {
            const qreal angle = i * std::numbers::pi / 4;
            const qreal r = i % 2 == 0 ? 17 : 4.5;
            const QPointF point = c + QPointF(std::sin(angle), -std::cos(angle)) * r;
            if (i == 0)
                star.moveTo(point);
            else
                star.lineTo(point);
        }
        star.closeSubpath();
        QRadialGradient glow(c, 17);
        glow.setColorAt(0, QColor(255, 236, 140));
        glow.setColorAt(1, QColor(240, 160, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawPath(star);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(QRectF(44, 6, 80, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Automatic"));
        font.setBold(true);
        font.setPixelSize(13);
        p.setFont(font);
        p.drawText(QRectF(44, 22, 80, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Updates"));
    });
    write(QStringLiteral("Updates-By-Sparkle.png"), image, Format::Png);
}

// ---- picture view cursors ------------------------------------------------------------------

// A magnifying glass with a plus (zoom in) or a minus (zoom out), 32 × 32 on transparent; the
// hot spot is the lens centre (13, 13). A white halo keeps it visible on dark pages.
void drawMagnifier(const QString& fileName, bool plus)
{
    const QImage image = draw(32, 32, Qt::transparent, [plus](QPainter& p) {
        const QPointF centre(13, 13);
        const qreal radius = 8.5;
        const QPointF handleFrom(19.5, 19.5);
        const QPointF handleTo(28.5, 28.5);
        line(p, handleFrom, handleTo, Qt::white, 7);
        p.setPen(QPen(Qt::white, 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, radius, radius);
        line(p, handleFrom, handleTo, Qt::black, 4);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(centre, radius, radius);
        line(p, QPointF(9, 13), QPointF(17, 13), Qt::black, 2);
        if (plus)
            line(p, QPointF(13, 9), QPointF(13, 17), Qt::black, 2);
    });
    write(fileName, image, Format::Png);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: draw-pictures <resources folder>\n";
        return 2;
    }
    g_outFolder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(g_outFolder)) {
        QTextStream(stderr) << "cannot make " << g_outFolder << "\n";
        return 1;
    }
    drawFitIcons();
    drawWindowSizeIcons();
    drawBanner();
    drawPageArrows();
    drawChain();
    drawAboutIcon(QStringLiteral("Icon_3.pct"), QStringLiteral("Icon_3_Shadow.pct"), 128);
    drawAboutIcon(QStringLiteral("Icon.pct"), QStringLiteral("IconMask.pct"), 64);
    drawMenuIcon();
    drawHelpNavigation();
    drawHelpLists();
    drawHelpTools();
    drawUpdatesBadge();
    drawMagnifier(QStringLiteral("MagnifyLarger.png"), true);
    drawMagnifier(QStringLiteral("MagnifySmaller.png"), false);
    return g_failures == 0 ? 0 : 1;
}
