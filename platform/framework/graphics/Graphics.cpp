#include "framework/graphics/Graphics.h"

#include "framework/graphics/Picture.h"
#include "framework/graphics/PixelLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace fw {

namespace {
// Products of two coordinates or sizes (each up to 2^32 apart) need more than 64 bits.
__extension__ using Wide = __int128;

// The part of [start, start + length) that lies in [0, limit); empty (first >= second)
// when none does.
struct Span {
    int first;
    int second;
    bool empty() const { return first >= second; }
};

Span clip(long long start, long long length, int limit)
{
    const long long from = std::max(start, 0LL);
    const long long to = std::min(start + length, static_cast<long long>(limit));
    if (length <= 0 || from >= to)
        return {0, 0};
    return {static_cast<int>(from), static_cast<int>(to)};
}

// floor(a / b) for b > 0.
Wide floorDiv(Wide a, Wide b)
{
    const Wide q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The source index under the centre of destination pixel `offset` (0-based inside the
// destination span of `destLength`) when `sourceLength` source pixels from `sourceStart`
// are spread over it. Equal lengths map one to one.
long long sourceIndex(long long offset, int destLength, int sourceStart, int sourceLength)
{
    const Wide centre = Wide{2} * offset + 1;
    return sourceStart
           + static_cast<long long>(floorDiv(centre * sourceLength, Wide{2} * destLength));
}

std::uint8_t* rowAddress(Picture& picture, int y)
{
    return picture.bits() + static_cast<std::ptrdiff_t>(y) * picture.rowBytes();
}
} // namespace

Graphics::Graphics(Picture& target) : m_target(target) {}

int Graphics::width() const
{
    return m_target.width();
}

int Graphics::height() const
{
    return m_target.height();
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    const Span cols = clip(x, width, m_target.width());
    const Span rows = clip(y, height, m_target.height());
    if (cols.empty() || rows.empty())
        return;
    const int depth = m_target.depth();
    const int step = m_target.bytesPerPixel();
    const std::size_t runBytes = static_cast<std::size_t>(cols.second - cols.first) * step;
    // Paint one row pixel by pixel, then copy it: large fills (masks of whole pages) run at
    // memory speed.
    std::uint8_t* first =
        rowAddress(m_target, rows.first) + static_cast<std::ptrdiff_t>(cols.first) * step;
    for (int col = cols.first; col < cols.second; ++col)
        PixelLayout::store(first + static_cast<std::ptrdiff_t>(col - cols.first) * step, depth,
                           m_foreColor);
    for (int row = rows.first + 1; row < rows.second; ++row)
        std::memcpy(rowAddress(m_target, row) + static_cast<std::ptrdiff_t>(cols.first) * step,
                    first, runBytes);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    // Walk the longer axis ("major") and compute the other coordinate for each step, so only
    // the steps inside the picture are visited however far away the end points lie.
    const bool steep =
        std::abs(static_cast<long long>(y2) - y1) > std::abs(static_cast<long long>(x2) - x1);
    long long major1 = steep ? y1 : x1;
    long long minor1 = steep ? x1 : y1;
    long long major2 = steep ? y2 : x2;
    long long minor2 = steep ? x2 : y2;
    if (major2 < major1) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const int majorLimit = steep ? m_target.height() : m_target.width();
    const int minorLimit = steep ? m_target.width() : m_target.height();
    const long long majorLength = major2 - major1;
    const long long minorLength = minor2 - minor1;
    const Span majors = clip(major1, majorLength + 1, majorLimit);
    const int depth = m_target.depth();
    const int step = m_target.bytesPerPixel();
    for (int major = majors.first; major < majors.second; ++major) {
        long long minor = minor1;
        if (majorLength > 0) {
            // Nearest pixel, halves rounded up: minor1 + round((major − major1) × slope).
            const Wide twice = Wide{2} * (major - major1) * minorLength + majorLength;
            minor += static_cast<long long>(floorDiv(twice, Wide{2} * majorLength));
        }
        if (minor < 0 || minor >= minorLimit)
            continue;
        const int x = steep ? static_cast<int>(minor) : major;
        const int y = steep ? major : static_cast<int>(minor);
        PixelLayout::store(rowAddress(m_target, y) + static_cast<std::ptrdiff_t>(x) * step, depth,
                           m_foreColor);
    }
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y)
{
    if (!picture)
        return;
    DrawPicture(picture, x, y, picture->width(), picture->height(), 0, 0, picture->width(),
                picture->height());
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& picture, int destX, int destY,
                           int destWidth, int destHeight, int sourceX, int sourceY, int sourceWidth,
                           int sourceHeight)
{
    if (!picture || destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    if (picture.get() == &m_target) {
        // Reading and writing the same pixels would smear the picture over itself.
        const auto source = picture->copy();
        if (source)
            DrawPicture(source, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth,
                        sourceHeight);
        return;
    }
    const Span cols = clip(destX, destWidth, m_target.width());
    const Span rows = clip(destY, destHeight, m_target.height());
    if (cols.empty() || rows.empty())
        return;

    const Picture& source = *picture;
    const int depth = m_target.depth();
    const int step = m_target.bytesPerPixel();
    const int sourceStep = source.bytesPerPixel();
    const bool opaque = source.isOpaque();
    // The common case (crops and shifts of whole pages) copies rows as they are.
    const bool rowCopy = opaque && source.depth() == depth && sourceWidth == destWidth;
    const Span copyCols =
        clip(static_cast<long long>(destX) - sourceX, source.width(), m_target.width());
    const int copyFrom = std::max(cols.first, copyCols.first);
    const int copyTo = std::min(cols.second, copyCols.second);

    for (int row = rows.first; row < rows.second; ++row) {
        const long long sourceRow = sourceIndex(row - destY, destHeight, sourceY, sourceHeight);
        if (sourceRow < 0 || sourceRow >= source.height())
            continue;
        std::uint8_t* out = rowAddress(m_target, row);
        const std::uint8_t* in =
            source.bits() + static_cast<std::ptrdiff_t>(sourceRow) * source.rowBytes();
        if (rowCopy) {
            if (copyCols.empty() || copyFrom >= copyTo)
                continue;
            const long long sourceCol = static_cast<long long>(copyFrom) - destX + sourceX;
            std::memcpy(out + static_cast<std::ptrdiff_t>(copyFrom) * step,
                        in + static_cast<std::ptrdiff_t>(sourceCol) * sourceStep,
                        static_cast<std::size_t>(copyTo - copyFrom) * step);
            continue;
        }
        for (int col = cols.first; col < cols.second; ++col) {
            const long long sourceCol = sourceIndex(col - destX, destWidth, sourceX, sourceWidth);
            if (sourceCol < 0 || sourceCol >= source.width())
                continue;
            const Color colour = PixelLayout::load(
                in + static_cast<std::ptrdiff_t>(sourceCol) * sourceStep, source.depth());
            const std::uint8_t opacity =
                opaque ? 255
                       : source.opacityAt(static_cast<int>(sourceCol), static_cast<int>(sourceRow));
            PixelLayout::blend(out + static_cast<std::ptrdiff_t>(col) * step, depth, colour,
                               opacity);
        }
    }
}

} // namespace fw
