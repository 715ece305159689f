#pragma once
// Rasterises a recorded page into a region of a picture, in horizontal bands. Each band is
// drawn opaque white and then the page over it.
//
// 24-bit pictures have MuPDF's own RGB byte order, so their bands are drawn in place. MuPDF
// has no alpha, red, green, blue order for 32-bit pictures, so those bands are drawn as RGB
// at the start of their own rows and then widened in place.

#include "framework/graphics/Picture.h"
#include "pdf/MuPdfContext.h"

class PageRasterizer {
public:
    // Pixel region, end exclusive, already clipped to the picture.
    struct Region {
        int x0, y0, x1, y1;
    };

    // False when a band failed (the picture may then be partly drawn).
    static bool render(fz_display_list* list, fz_matrix ctm, fw::Picture& picture,
                       const Region& region);

private:
    static bool renderBand(fz_display_list* list, fz_matrix ctm, fw::Picture& picture,
                           const Region& band);
};
