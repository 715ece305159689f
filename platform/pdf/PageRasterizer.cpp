#include "pdf/PageRasterizer.h"

#include "pdf/MuPdfCalls.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

// A band's scratch stays small enough to be reused from page to page and to stay in cache
// while it is copied into the picture.
constexpr std::size_t kMaxBandBytes = std::size_t{8} << 20;

int bandRows(int width)
{
    return static_cast<int>(
        std::max<std::size_t>(1, kMaxBandBytes / (static_cast<std::size_t>(width) * 3)));
}

void copyRgbToArgb(const std::uint8_t* rgb, std::uint8_t* argb, int pixels)
{
    for (int i = 0; i < pixels; ++i, rgb += 3, argb += 4) {
        argb[0] = 255;
        argb[1] = rgb[0];
        argb[2] = rgb[1];
        argb[3] = rgb[2];
    }
}

} // namespace

bool PageRasterizer::render(fz_display_list* list, fz_matrix ctm, fw::Picture& picture,
                            const Region& region)
{
    const int width = region.x1 - region.x0, height = region.y1 - region.y0;
    if (width <= 0 || height <= 0)
        return true;
    // One band after the other on this thread. Drawing the bands of one page on several
    // threads is slower, not faster: every glyph goes through MuPDF's one shared glyph cache,
    // and its lock turns a text page's bands into a queue. The engine overlaps the two
    // documents' pages instead.
    const int rows = bandRows(width);
    for (int top = region.y0; top < region.y1; top += rows) {
        const Region band{region.x0, top, region.x1, std::min(region.y1, top + rows)};
        if (!renderBand(list, ctm, picture, band))
            return false;
    }
    return true;
}

bool PageRasterizer::renderBand(fz_display_list* list, fz_matrix ctm, fw::Picture& picture,
                                const Region& band)
{
    fz_context* ctx = MuPdfContext::forThisThread();
    if (!ctx)
        return false;
    const int w = band.x1 - band.x0, h = band.y1 - band.y0;
    const int bpp = picture.bytesPerPixel();
    std::uint8_t* first = picture.bits() + static_cast<std::ptrdiff_t>(band.y0) * picture.rowBytes()
                          + static_cast<std::ptrdiff_t>(band.x0) * bpp;
    if (picture.depth() == 24)
        return mupdfcalls::drawBand(ctx, list, ctm, band.x0, band.y0, w, h, first,
                                    picture.rowBytes());

    thread_local std::vector<std::uint8_t> scratch;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
    try {
        if (scratch.size() < rowBytes * static_cast<std::size_t>(h))
            scratch.resize(rowBytes * static_cast<std::size_t>(h));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!mupdfcalls::drawBand(ctx, list, ctm, band.x0, band.y0, w, h, scratch.data(),
                              static_cast<int>(rowBytes)))
        return false;
    for (int y = 0; y < h; ++y)
        copyRgbToArgb(scratch.data() + static_cast<std::size_t>(y) * rowBytes,
                      first + static_cast<std::ptrdiff_t>(y) * picture.rowBytes(), w);
    return true;
}
