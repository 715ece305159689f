/*
 * Makes, copies and converts pictures whose pixels live in a buffer taken from a shared pool and
 * given back on destruction. Every picture comes from create, which checks the size and takes the
 * memory; copy, Mask and fromQImage build on it, and open decodes a file and hands it to
 * fromQImage. Hiding is kept apart from the pixels: opacityAt works it out from the mask and the
 * transparency mode when asked, and fromQImage turns image alpha into such a mask.
 */
#include "framework/graphics/Picture.h"

#include "framework/graphics/PictureScaler.h"
#include "framework/graphics/PixelLayout.h"

#include <QImageReader>
#include <QString>
#include <cstring>

namespace fw {

namespace {
// 24-bit rows are padded to whole 32-bit words, the alignment image code on this platform
// (QImage among it) expects of every row.
int rowBytesFor(int width, int depth)
{
    const int used = width * PixelLayout::bytesPerPixel(depth);
    // Rounds up to a multiple of 4: a 24-bit row of width 5 uses 15 bytes and takes 16.
    return (used + 3) / 4 * 4;
}
} // namespace

Picture::Picture(int width, int height, int depth, int rowBytes, PixelBufferPool::Buffer buffer)
    : m_width(width), m_height(height), m_depth(depth), m_rowBytes(rowBytes),
      m_buffer(std::move(buffer)), m_graphics(*this)
{
}

Picture::~Picture()
{
    PixelBufferPool::shared().give(std::move(m_buffer));
}

bool Picture::isSupportedDepth(int depth)
{
    return PixelLayout::isSupportedDepth(depth);
}

std::shared_ptr<Picture> Picture::create(int width, int height, int depth, Content content)
{
    if (!isSupportedDepth(depth) || width <= 0 || height <= 0 || width > kMaxSide
        || height > kMaxSide)
        return nullptr;
    const int rowBytes = rowBytesFor(width, depth);
    // Widened before multiplying, since the largest sides at 32 bits give 131068 × 32767 bytes,
    // more than an int holds. That product is then refused by the kMaxBytes test.
    const std::size_t bytes = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
    if (bytes > kMaxBytes)
        return nullptr;
    PixelBufferPool::Buffer buffer = PixelBufferPool::shared().take(bytes + kSpareBytes);
    if (!buffer)
        return nullptr;
    // All bytes 255: white, and opaque alpha in 32-bit pixels. A reused buffer holds its last
    // picture's pixels, so this runs for every picture that is to start white.
    if (content == Content::White)
        std::memset(buffer.data.get(), 0xFF, bytes);
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<Picture>(new Picture(width, height, depth, rowBytes, std::move(buffer)));
}

int Picture::bytesPerPixel() const
{
    return PixelLayout::bytesPerPixel(m_depth);
}

const std::uint8_t* Picture::pixelAddress(int x, int y) const
{
    return bits() + static_cast<std::ptrdiff_t>(y) * m_rowBytes
           + static_cast<std::ptrdiff_t>(x) * bytesPerPixel();
}

Color Picture::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color();
    return PixelLayout::load(pixelAddress(x, y), m_depth);
}

std::shared_ptr<Picture> Picture::Mask(bool create)
{
    if (!m_mask && create) {
        // Not whitened first, as the fill below covers every pixel. When memory is short m_mask
        // stays null, so even Mask(true) can return nullptr, and the next call tries again.
        m_mask = Picture::create(m_width, m_height, 32, Content::Uninitialised);
        if (m_mask) {
            Graphics& g = m_mask->graphics();
            g.setForeColor(Color::rgb(0, 0, 0));
            g.FillRect(0, 0, m_width, m_height);
        }
    }
    return m_mask;
}

void Picture::setMask(std::shared_ptr<Picture> mask)
{
    // Null takes the mask away. The size need not match, because opacityAt checks the mask's own
    // bounds.
    m_mask = std::move(mask);
}

bool Picture::isOpaque() const
{
    // An all-black mask still counts: after a first Mask(true) the picture is drawn pixel by
    // pixel, though nothing is hidden.
    return !m_mask && m_transparent != 1;
}

std::uint8_t Picture::opacityAt(int x, int y) const
{
    // Tested before the mask, so a white pixel is left out even where the mask would show it.
    if (m_transparent == 1 && pixel(x, y) == Color::rgb(255, 255, 255))
        return 0;
    if (!m_mask || x < 0 || y < 0 || x >= m_mask->width() || y >= m_mask->height())
        return 255;
    const Color shade = m_mask->pixel(x, y);
    // The sum is an int and cannot wrap. A mask grey of 128 gives 255 − 384 / 3 = 127.
    return static_cast<std::uint8_t>(255 - (shade.red() + shade.green() + shade.blue()) / 3);
}

void Picture::transformRGB(const std::array<std::uint8_t, 256>& table)
{
    // Starts at red, so the alpha byte of 32-bit pixels is stepped over and keeps its value.
    const int skip = PixelLayout::redOffset(m_depth);
    const int step = bytesPerPixel();
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* p = bits() + static_cast<std::ptrdiff_t>(y) * m_rowBytes + skip;
        for (int x = 0; x < m_width; ++x, p += step) {
            p[0] = table[p[0]];
            p[1] = table[p[1]];
            p[2] = table[p[2]];
        }
    }
}

std::shared_ptr<Picture> Picture::copy() const
{
    auto twin = create(m_width, m_height, m_depth, Content::Uninitialised);
    if (!twin)
        return nullptr;
    // Same width and depth mean the same row size, so all rows go over in one block, padding
    // included.
    std::memcpy(twin->bits(), bits(), static_cast<std::size_t>(m_rowBytes) * m_height);
    twin->m_mask = m_mask;
    twin->m_transparent = m_transparent;
    return twin;
}

QImage Picture::toQImage() const
{
    // Shown at its own size, each pixel is its own: the screen conversion in one place.
    return scaledPictureArea(*this, QSize(m_width, m_height), QRect(0, 0, m_width, m_height));
}

std::shared_ptr<Picture> Picture::fromQImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    // Not premultiplied, so a half-transparent pixel keeps its full colour here and its alpha can
    // go to the mask alone.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    auto picture = create(argb.width(), argb.height(), 32, Content::Uninitialised);
    if (!picture)
        return nullptr;
    bool seeThrough = false;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* p = picture->bits() + static_cast<std::ptrdiff_t>(y) * picture->rowBytes();
        for (int x = 0; x < argb.width(); ++x, p += 4) {
            PixelLayout::store(p, 32,
                               Color::rgb(static_cast<std::uint8_t>(qRed(line[x])),
                                          static_cast<std::uint8_t>(qGreen(line[x])),
                                          static_cast<std::uint8_t>(qBlue(line[x]))));
            // One such pixel is enough to need a mask; without any, the picture stays opaque and
            // keeps the fast row copies.
            seeThrough = seeThrough || qAlpha(line[x]) != 255;
        }
    }
    if (!seeThrough)
        return picture;

    auto mask = create(argb.width(), argb.height(), 32, Content::Uninitialised);
    if (!mask)
        return nullptr; // without its mask the picture would not look as it should
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* p = mask->bits() + static_cast<std::ptrdiff_t>(y) * mask->rowBytes();
        for (int x = 0; x < argb.width(); ++x, p += 4) {
            // Inverted because black shows and white hides. Alpha 64 becomes shade 191, which
            // opacityAt turns back into 255 − 573 / 3 = 64.
            const auto shade = static_cast<std::uint8_t>(255 - qAlpha(line[x]));
            PixelLayout::store(p, 32, Color::rgb(shade, shade, shade));
        }
    }
    picture->setMask(std::move(mask));
    return picture;
}

std::shared_ptr<Picture> Picture::open(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image;
    if (!reader.read(&image))
        return nullptr;
    // An image that decoded well can still end as nullptr here, for example when a side is longer
    // than kMaxSide.
    return fromQImage(image);
}

} // namespace fw
