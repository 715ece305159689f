#include "framework/graphics/PictureScaler.h"

#include "framework/graphics/Picture.h"
#include "framework/graphics/PixelLayout.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fw {
namespace {

// The source index under the centre of shown pixel i, for a side of `source` pixels shown
// as `shown` pixels.
int sourceIndex(int i, int source, int shown)
{
    const auto s =
        (static_cast<std::int64_t>(2) * i + 1) * source / (static_cast<std::int64_t>(2) * shown);
    return static_cast<int>(s < source ? s : source - 1);
}

// A 32-bit pixel (bytes alpha, red, green, blue; see PixelLayout) read as one big-endian
// word is 0xAARRGGBB, a QRgb; the alpha byte plays no part in drawing, so it is set to 255.
static_assert(PixelLayout::redOffset(32) == 1, "32-bit pixels are alpha, red, green, blue");
QRgb opaque32(const std::uint8_t* pixel)
{
    return qFromBigEndian<quint32>(pixel) | 0xFF000000u;
}

// `count` pixels side by side: a loop the compiler turns into vector byte shuffles.
void opaque32Run(const std::uint8_t* pixels, int count, QRgb* out)
{
    for (int x = 0; x < count; ++x)
        out[x] = opaque32(pixels + static_cast<std::ptrdiff_t>(x) * 4);
}

void opaque32Gather(const std::uint8_t* row, const int* columns, int count, QRgb* out)
{
    for (int x = 0; x < count; ++x)
        out[x] = opaque32(row + static_cast<std::ptrdiff_t>(columns[x]) * 4);
}

// Writes the part `clipped` of the picture scaled to `shownSize` as 0xAARRGGBB words, row y
// of the part at out + y * outRowBytes. An opaque picture gets alpha 255; any other gets its
// opacity, not premultiplied.
void writeScaledRows(const Picture& picture, QSize shownSize, const QRect& clipped,
                     std::uint8_t* out, qsizetype outRowBytes)
{
    const bool opaque = picture.isOpaque();
    const int bytesPerPixel = picture.bytesPerPixel();
    std::vector<int> columns(static_cast<std::size_t>(clipped.width()));
    for (int x = 0; x < clipped.width(); ++x)
        columns[static_cast<std::size_t>(x)] =
            sourceIndex(clipped.left() + x, picture.width(), shownSize.width());
    // Shown at its own width, a row is one run of source pixels.
    const bool unscaledRow = shownSize.width() == picture.width();

    int lastRow = -1;
    for (int y = 0; y < clipped.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out + y * outRowBytes);
        const int sy = sourceIndex(clipped.top() + y, picture.height(), shownSize.height());
        if (sy == lastRow) {
            // Zoomed in, neighbouring rows repeat a source row.
            std::copy_n(reinterpret_cast<const QRgb*>(out + (y - 1) * outRowBytes), clipped.width(),
                        line);
            continue;
        }
        lastRow = sy;
        const std::uint8_t* row =
            picture.bits() + static_cast<std::ptrdiff_t>(sy) * picture.rowBytes();
        if (opaque && picture.depth() == 32) {
            // The common case, every page the viewers show: no colour to take apart.
            if (unscaledRow)
                opaque32Run(row + static_cast<std::ptrdiff_t>(clipped.left()) * 4, clipped.width(),
                            line);
            else
                opaque32Gather(row, columns.data(), clipped.width(), line);
            continue;
        }
        for (int x = 0; x < clipped.width(); ++x) {
            const int sx = columns[static_cast<std::size_t>(x)];
            const Color c = PixelLayout::load(row + static_cast<std::ptrdiff_t>(sx) * bytesPerPixel,
                                              picture.depth());
            line[x] = qRgba(c.red(), c.green(), c.blue(), opaque ? 255 : picture.opacityAt(sx, sy));
        }
    }
}

// The image the painter draws into when the picture's pixels can be written there directly
// and give exactly what drawing them would: a raster image of 32-bit words 0xAARRGGBB (with
// alpha 255, premultiplied or not is the same), no scaling or rotation, one device pixel per
// pixel, full opacity. Null otherwise. `offset` receives the translation to device pixels.
QImage* directTarget(QPainter& painter, QPoint* offset)
{
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_ARGB32)
        return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx())
        || t.dy() != std::floor(t.dy()) || image->devicePixelRatio() != 1.0
        || painter.opacity() != 1.0
        || (painter.compositionMode() != QPainter::CompositionMode_SourceOver
            && painter.compositionMode() != QPainter::CompositionMode_Source))
        return nullptr;
    *offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return image;
}

} // namespace

QImage scaledPictureArea(const Picture& picture, QSize shownSize, const QRect& area)
{
    const QRect clipped = area & QRect(QPoint(0, 0), shownSize);
    if (clipped.isEmpty())
        return {};
    QImage image(clipped.size(), picture.isOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    writeScaledRows(picture, shownSize, clipped, image.bits(), image.bytesPerLine());
    return image;
}

void drawScaledPicture(QPainter& painter, QPoint origin, const Picture& picture, QSize shownSize,
                       const QRect& area)
{
    const QRect clipped = area & QRect(QPoint(0, 0), shownSize);
    if (clipped.isEmpty())
        return;
    QPoint offset;
    QImage* target = picture.isOpaque() ? directTarget(painter, &offset) : nullptr;
    if (target == nullptr) {
        painter.drawImage(clipped.topLeft() + origin, scaledPictureArea(picture, shownSize, area));
        return;
    }
    // Where the painter may draw, in device pixels: the system clip (the region being
    // repainted, for a widget) and the painter's own clip.
    const QPoint toDevice = origin + offset;
    QRegion allowed(clipped.translated(toDevice));
    allowed &= QRect(QPoint(0, 0), target->size());
    const QRegion systemClip = painter.paintEngine()->systemClip();
    if (!systemClip.isEmpty())
        allowed &= systemClip;
    if (painter.hasClipping())
        allowed &= painter.clipRegion().translated(offset);
    // The image is written through its own bits() so that a shared copy detaches first, as a
    // drawing would.
    std::uint8_t* bits = target->bits();
    const qsizetype rowBytes = target->bytesPerLine();
    for (const QRect& r : allowed) {
        const QRect part = r.translated(-toDevice);
        writeScaledRows(picture, shownSize, part,
                        bits + r.top() * rowBytes + static_cast<qsizetype>(r.left()) * 4, rowBytes);
    }
}

} // namespace fw
