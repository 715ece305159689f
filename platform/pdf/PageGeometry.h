#pragma once
// The boxes and the orientation of one page, worked out from the raw entries of its page
// object. Kept apart from MuPDF so that the box rules can be checked on their own.
//
// Rules: a MediaBox that is missing, unreadable or without area (zero width or height) means
// US Letter at the origin, as PDF readers, MuPDF included, assume; a media box with a side
// under kMinSide or beyond kMaxSide, or with a coordinate that is not a finite number, makes
// the page unusable. CropBox defaults to the media box, BleedBox, TrimBox and ArtBox to the
// crop box, and each is clipped to the media box (Letter, where that replaced it); a box that
// is unreadable or has no area left after clipping counts as missing. All boxes come out
// relative to the lower-left corner of the media box as displayed, with the page's /Rotate
// (turning clockwise) applied, so the media box is (0, 0, W, H).
//
// Internal to the PDF layer: only platform/pdf and its own tests (tests/pdf) include this
// header, so the rest of the program reads a page's boxes from CGPDFPageMBS;
// cmake/CheckLayers.cmake refuses it anywhere else.

#include "pdf/CGRectMBS.h"

#include <optional>

// A box as the page object gives it, in default user space; `present` is false when the
// entry is missing or is not an array of four numbers.
struct RawPdfBox {
    bool present = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// MediaBox and CropBox as inherited through the page tree, the others from the page itself.
struct RawPageBoxes {
    RawPdfBox media, crop, bleed, trim, art;
    double rotate = 0;
};

class PageGeometry {
public:
    // Largest media box side accepted, in points (about 3.5 km): far beyond any real page,
    // and small enough that a side times any raster factor still fits a pixel count.
    static constexpr double kMaxSide = 1e7;
    static constexpr double kMinSide = 1;

    // x' = a x + c y + e, y' = b x + d y + f (MuPDF's matrix order).
    struct Affine {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

        // This map followed by `next`.
        Affine then(const Affine& next) const;
        // Empty when the map flattens the plane (no inverse).
        std::optional<Affine> inverted() const;
    };

    // Empty when the media box makes the page unusable (see above).
    static std::optional<PageGeometry> fromRaw(const RawPageBoxes& raw);

    const CGRectMBS& media() const { return m_media; }
    const CGRectMBS& crop() const { return m_crop; }
    const CGRectMBS& bleed() const { return m_bleed; }
    const CGRectMBS& trim() const { return m_trim; }
    const CGRectMBS& art() const { return m_art; }
    // 0, 90, 180 or 270.
    int rotation() const { return m_rotation; }

    // Maps default user space to picture pixels (rows growing downward) so that the
    // displayed media box fills `r` (see DrawCGPDFDocumentMBS). `r` must have a positive size.
    Affine userToPixels(const CGRectMBS& r) const;

private:
    struct Corners {
        double x0, y0, x1, y1;
    };

    PageGeometry(const Corners& media, int rotation);
    CGRectMBS displayed(const Corners& box) const;

    Affine m_userToDisplayed; // user space to displayed points, y upward
    CGRectMBS m_media, m_crop, m_bleed, m_trim, m_art;
    int m_rotation = 0;
};
