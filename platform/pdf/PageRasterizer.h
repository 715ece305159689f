#pragma once
// Rasterises a recorded page into a region of a picture, in horizontal bands. Each band is
// drawn opaque white and then the page over it, straight into the picture's memory.
//
// 24-bit pictures have MuPDF's own RGB byte order. MuPDF has no alpha, red, green, blue
// order for 32-bit pictures, but it has red, green, blue, alpha: drawn one byte further on,
// each pixel's colour lands in its place and its alpha (always 255: the page is drawn
// opaque) on the next pixel's alpha byte. What that leaves over is mended per row: the
// region's first alpha byte, which MuPDF never writes, and the byte after the region's last
// pixel, which it writes but which is not the region's.
//
// Internal to the PDF layer: only platform/pdf and its own tests (tests/pdf) include this
// header, so MuPDF's own types and calls stay inside the layer; cmake/CheckLayers.cmake
// refuses it anywhere else.

#include "framework/graphics/Picture.h"
#include "pdf/MuPdfContext.h"

class PageRasterizer {
public:
    // Pixel region, end exclusive, already clipped to the picture.
    struct Region {
        int x0, y0, x1, y1;
    };

    // False when a band failed or the drawing was aborted through `cookie` (the picture may
    // then be partly drawn). `ctx` belongs to the family the list was recorded in, and to
    // this thread alone. MuPDF reads the cookie's abort field while it draws a band; it is
    // also read before each band.
    static bool render(fz_context* ctx, fz_display_list* list, fz_matrix ctm, fw::Picture& picture,
                       const Region& region, fz_cookie* cookie = nullptr);

private:
    static bool renderBand(fz_context* ctx, fz_display_list* list, fz_matrix ctm,
                           fw::Picture& picture, const Region& band, fz_cookie* cookie);
};
