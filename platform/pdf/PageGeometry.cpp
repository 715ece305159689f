#include "pdf/PageGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

struct Box {
    double x0, y0, x1, y1;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

// The box with its corners ordered, or nothing when a coordinate is not a finite number.
std::optional<Box> normalised(const RawPdfBox& raw)
{
    if (!raw.present)
        return std::nullopt;
    for (const double v : {raw.x0, raw.y0, raw.x1, raw.y1}) {
        if (!std::isfinite(v))
            return std::nullopt;
    }
    return Box{std::min(raw.x0, raw.x1), std::min(raw.y0, raw.y1), std::max(raw.x0, raw.x1),
               std::max(raw.y0, raw.y1)};
}

// The part of `box` inside `media`, or nothing when no area is left.
std::optional<Box> clipped(const RawPdfBox& raw, const Box& media)
{
    const std::optional<Box> box = normalised(raw);
    if (!box)
        return std::nullopt;
    const Box cut{std::max(box->x0, media.x0), std::max(box->y0, media.y0),
                  std::min(box->x1, media.x1), std::min(box->y1, media.y1)};
    if (!(cut.width() > 0 && cut.height() > 0))
        return std::nullopt;
    return cut;
}

// /Rotate turned into 0, 90, 180 or 270: negative and large values wrap around, and a
// value between quarter turns goes to the nearest one.
int quarterTurns(double rotate)
{
    if (!std::isfinite(rotate))
        return 0;
    double r = std::fmod(rotate, 360.0);
    if (r < 0)
        r += 360.0;
    return static_cast<int>(std::lround(r / 90.0)) % 4;
}

} // namespace

std::optional<PageGeometry> PageGeometry::fromRaw(const RawPageBoxes& raw)
{
    const std::optional<Box> given = normalised(raw.media);
    if (raw.media.present && !given)
        return std::nullopt;
    // PDF readers, MuPDF included, draw a page whose media box has no area as one without a
    // media box; so does this layer, so the boxes match what MuPDF draws.
    const bool hasArea = given && given->width() > 0 && given->height() > 0;
    const Box media = hasArea ? *given : Box{0, 0, 612, 792};
    const double w = media.width(), h = media.height();
    if (!(w >= kMinSide && h >= kMinSide && w <= kMaxSide && h <= kMaxSide))
        return std::nullopt;

    PageGeometry g({media.x0, media.y0, media.x1, media.y1}, quarterTurns(raw.rotate));
    const Box crop = clipped(raw.crop, media).value_or(media);
    auto place = [&](const RawPdfBox& entry) {
        const Box b = clipped(entry, media).value_or(crop);
        return g.displayed({b.x0, b.y0, b.x1, b.y1});
    };
    g.m_crop = g.displayed({crop.x0, crop.y0, crop.x1, crop.y1});
    g.m_bleed = place(raw.bleed);
    g.m_trim = place(raw.trim);
    g.m_art = place(raw.art);
    return g;
}

PageGeometry::PageGeometry(const Corners& media, int rotation) : m_rotation(rotation * 90)
{
    const double x0 = media.x0, y0 = media.y0;
    const double w = media.x1 - media.x0, h = media.y1 - media.y0;
    // A clockwise quarter turn takes the page's lower-left corner to the upper left.
    Affine& m = m_userToDisplayed;
    switch (rotation) {
    case 1:
        m = {0, -1, 1, 0, -y0, w + x0};
        break;
    case 2:
        m = {-1, 0, 0, -1, w + x0, h + y0};
        break;
    case 3:
        m = {0, 1, -1, 0, h + y0, -x0};
        break;
    default:
        m = {1, 0, 0, 1, -x0, -y0};
        break;
    }
    m_media = displayed(media);
}

CGRectMBS PageGeometry::displayed(const Corners& box) const
{
    const Affine& m = m_userToDisplayed;
    const double u0 = m.a * box.x0 + m.c * box.y0 + m.e, v0 = m.b * box.x0 + m.d * box.y0 + m.f;
    const double u1 = m.a * box.x1 + m.c * box.y1 + m.e, v1 = m.b * box.x1 + m.d * box.y1 + m.f;
    return {std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
}

PageGeometry::Affine PageGeometry::userToPixels(const CGRectMBS& r) const
{
    // Displayed points (u, v), v upward, to pixels: column r.Left + sx u, row r.Top + sy (H - v).
    const Affine& m = m_userToDisplayed;
    const double sx = r.Width / m_media.Width, sy = r.Height / m_media.Height;
    return {sx * m.a,  -sy * m.b,         sx * m.c,
            -sy * m.d, r.Left + sx * m.e, r.Top + sy * (m_media.Height - m.f)};
}

PageGeometry::Affine PageGeometry::Affine::then(const Affine& n) const
{
    return {a * n.a + b * n.c, a * n.b + b * n.d,       c * n.a + d * n.c,
            c * n.b + d * n.d, e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
}

std::optional<PageGeometry::Affine> PageGeometry::Affine::inverted() const
{
    const double det = a * d - b * c;
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return std::nullopt;
    return Affine{
        d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
}
