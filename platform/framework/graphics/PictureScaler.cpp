#include "framework/graphics/PictureScaler.h"

#include "framework/graphics/Picture.h"
#include "framework/graphics/PixelLayout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fw {
namespace {

// The source index under the centre of shown pixel i, for a side of `source` pixels shown
// as `shown` pixels.
int sourceIndex(int i, int source, int shown)
{
    const auto s = (static_cast<std::int64_t>(2) * i + 1) * source / (static_cast<std::int64_t>(2) * shown);
    return static_cast<int>(s < source ? s : source - 1);
}

} // namespace

QImage scaledPictureArea(const Picture& picture, QSize shownSize, const QRect& area)
{
    const QRect clipped = area & QRect(QPoint(0, 0), shownSize);
    if (clipped.isEmpty())
        return {};
    const bool opaque = picture.isOpaque();
    QImage image(clipped.size(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull())
        return image;

    const int bytesPerPixel = picture.bytesPerPixel();
    std::vector<int> columns(static_cast<std::size_t>(clipped.width()));
    for (int x = 0; x < clipped.width(); ++x)
        columns[static_cast<std::size_t>(x)] =
            sourceIndex(clipped.left() + x, picture.width(), shownSize.width());

    int lastRow = -1;
    for (int y = 0; y < clipped.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int sy = sourceIndex(clipped.top() + y, picture.height(), shownSize.height());
        if (sy == lastRow) {
            // Zoomed in, neighbouring rows repeat a source row.
            std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)),
                        clipped.width(), line);
            continue;
        }
        lastRow = sy;
        const std::uint8_t* row =
            picture.bits() + static_cast<std::ptrdiff_t>(sy) * picture.rowBytes();
        for (int x = 0; x < clipped.width(); ++x) {
            const int sx = columns[static_cast<std::size_t>(x)];
            const Color c = PixelLayout::load(row + static_cast<std::ptrdiff_t>(sx) * bytesPerPixel,
                                              picture.depth());
            line[x] = qRgba(c.red(), c.green(), c.blue(), opaque ? 255 : picture.opacityAt(sx, sy));
        }
    }
    return image;
}

} // namespace fw
