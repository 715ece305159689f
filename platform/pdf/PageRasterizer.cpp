#include "pdf/PageRasterizer.h"

#include "pdf/MuPdfCalls.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Bands stay small enough that MuPDF's own buffers for groups and masks, which are as large
// as the part of a band they cover, stay within reason at high resolutions. Fewer bands are
// faster: every band goes through all the glyphs of the text it touches.
constexpr std::size_t kMaxBandBytes = std::size_t{8} << 20;

int bandRows(int width, int bytesPerPixel)
{
    return static_cast<int>(std::max<std::size_t>(
        1, kMaxBandBytes / (static_cast<std::size_t>(width) * bytesPerPixel)));
}

} // namespace

bool PageRasterizer::render(fz_context* ctx, fz_display_list* list, fz_matrix ctm,
                            fw::Picture& picture, const Region& region, fz_cookie* cookie)
{
    const int width = region.x1 - region.x0, height = region.y1 - region.y0;
    if (width <= 0 || height <= 0)
        return true;
    // One band after the other on this thread. Drawing the bands of one page on several
    // threads is slower, not faster: every band goes through the glyphs of all the text it
    // touches, and every glyph through MuPDF's one glyph cache and its lock. The engine
    // overlaps the two documents' pages instead.
    const int rows = bandRows(width, picture.bytesPerPixel());
    for (int top = region.y0; top < region.y1; top += rows) {
        const Region band{region.x0, top, region.x1, std::min(region.y1, top + rows)};
        if (mupdfcalls::cookieAborted(cookie) || !renderBand(ctx, list, ctm, picture, band, cookie))
            return false;
    }
    return !mupdfcalls::cookieAborted(cookie);
}

bool PageRasterizer::renderBand(fz_context* ctx, fz_display_list* list, fz_matrix ctm,
                                fw::Picture& picture, const Region& band, fz_cookie* cookie)
{
    const int w = band.x1 - band.x0, h = band.y1 - band.y0;
    const int bpp = picture.bytesPerPixel();
    const std::ptrdiff_t rowBytes = picture.rowBytes();
    std::uint8_t* first = picture.bits() + static_cast<std::ptrdiff_t>(band.y0) * rowBytes
                          + static_cast<std::ptrdiff_t>(band.x0) * bpp;
    if (bpp == 3)
        return mupdfcalls::drawBand(ctx, list, ctm, band.x0, band.y0, w, h, first,
                                    picture.rowBytes(), false, cookie);

    // The byte after each row's last pixel gets an alpha it must not keep (see the header);
    // the last one lies in the picture's spare bytes when the band ends the picture.
    const std::ptrdiff_t stray = static_cast<std::ptrdiff_t>(w) * 4;
    const std::size_t end =
        static_cast<std::size_t>((first - picture.bits()) + (h - 1) * rowBytes + stray + 1);
    if (end > picture.bufferBytes())
        return false;
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        kept[static_cast<std::size_t>(y)] = first[y * rowBytes + stray];
    const bool drawn = mupdfcalls::drawBand(ctx, list, ctm, band.x0, band.y0, w, h, first + 1,
                                            picture.rowBytes(), true, cookie);
    // Back first: with no gap between rows, a row's stray byte is the next row's first
    // alpha byte, which is set right after.
    for (int y = 0; y < h; ++y)
        first[y * rowBytes + stray] = kept[static_cast<std::size_t>(y)];
    for (int y = 0; y < h; ++y)
        first[y * rowBytes] = 255;
    return drawn;
}
