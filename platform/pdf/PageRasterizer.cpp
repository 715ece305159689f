#include "pdf/PageRasterizer.h"

#include "pdf/MuPdfCalls.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Bands stay small enough that MuPDF's own buffers for groups and masks, which are as large
// as the part of a band they cover, stay within reason at high resolutions.
constexpr std::size_t kMaxBandBytes = std::size_t{8} << 20;

int bandRows(int width)
{
    return static_cast<int>(
        std::max<std::size_t>(1, kMaxBandBytes / (static_cast<std::size_t>(width) * 3)));
}

// Widens the `pixels` RGB pixels at the start of `row` to alpha, red, green, blue in the same
// memory. From the right: each pixel's four bytes lie at or after its three, so no pixel is
// overwritten before it is read.
void widenRgbRowScalar(std::uint8_t* row, int pixels, int done)
{
    for (int x = pixels - done - 1; x >= 0; --x) {
        const std::uint8_t r = row[3 * x], g = row[3 * x + 1], b = row[3 * x + 2];
        std::uint8_t* argb = row + 4 * x;
        argb[0] = 255;
        argb[1] = r;
        argb[2] = g;
        argb[3] = b;
    }
}

#if defined(__x86_64__)
// Four pixels a step; a page is millions of pixels and the byte loop above cost as much as
// drawing the page. The 16-byte load reads up to four bytes past the RGB data, still inside
// the row (its 4-byte pixels), and uses only the first twelve.
__attribute__((target("ssse3"))) void widenRgbRowSsse3(std::uint8_t* row, int pixels)
{
    const __m128i spread = _mm_setr_epi8(-1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11);
    const __m128i alpha = _mm_set1_epi32(0xFF);
    int x = pixels - 4;
    for (; x >= 0; x -= 4) {
        const __m128i rgb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4 * x),
                         _mm_or_si128(_mm_shuffle_epi8(rgb, spread), alpha));
    }
    widenRgbRowScalar(row, pixels, pixels - (x + 4));
}

bool hasSsse3()
{
    static const bool supported = __builtin_cpu_supports("ssse3") != 0;
    return supported;
}
#endif

void widenRgbRow(std::uint8_t* row, int pixels)
{
#if defined(__x86_64__)
    if (hasSsse3()) {
        widenRgbRowSsse3(row, pixels);
        return;
    }
#endif
    widenRgbRowScalar(row, pixels, 0);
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
    if (!mupdfcalls::drawBand(ctx, list, ctm, band.x0, band.y0, w, h, first, picture.rowBytes()))
        return false;
    // MuPDF has no alpha, red, green, blue order, so a 32-bit band is drawn as RGB into the
    // first three quarters of its own rows and widened there, without a scratch buffer.
    if (picture.depth() == 32) {
        for (int y = 0; y < h; ++y)
            widenRgbRow(first + static_cast<std::ptrdiff_t>(y) * picture.rowBytes(), w);
    }
    return true;
}
