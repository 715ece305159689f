/*
 * Turns two rendered pages into one picture of their differences. build() runs the steps in a
 * fixed order: page 2 is redrawn at its offset if it has one, comparedPages() brings both pages to
 * one size, the band mask is laid out on those results, and the comparer fills in the count and
 * kind. The helpers keep no state; everything travels through Input, Compared and Output. Pictures
 * are shared by pointer, so a page that needs no change comes out as the very picture that went
 * in.
 */
#include "engine/DiffPictureBuilder.h"

#include "core/PixelInt.h"
#include "engine/WorkStage.h"
#include "engine/fx/GrayscaleEffect.h"
#include "engine/fx/ImageComparer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kGreyType = 2;
constexpr double kToleranceScale = 420;
// The largest tolerance the comparer accepts.
constexpr qint32 kMaxTolerance = 442;

// Edges far outside the picture (absurd bands) mean the same as edges just outside it, and
// keep the rectangle arithmetic below within int.
int clampEdge(int edge, int extent)
{
    // With an extent of 100 the result lies between -1 and 101. Both ends keep their meaning for
    // BandEdges: a left edge of -1 is still inactive, and a right edge of 101 is still not below
    // the width, so clamping switches no band on or off.
    return std::clamp(edge, -1, extent + 1);
}

QSize sizeOf(const fw::Picture& picture)
{
    return QSize(picture.width(), picture.height());
}

bool isCancelled(const fw::Cancellation* cancel)
{
    return cancel && cancel->isCancelled();
}

// Starts from a fresh Output, so pictures finished before the cancellation are not handed out.
DiffPictureBuilder::Output cancelledOutput()
{
    DiffPictureBuilder::Output out;
    out.cancelled = true;
    return out;
}

} // namespace

DiffPictureBuilder::BandEdges DiffPictureBuilder::bandEdges(
    int width, int height, const modGlobals::pdfRasterizationParams& params)
{
    const double f = params.rasterFactor;
    BandEdges e;
    e.width = width;
    e.height = height;
    // At factor 2 on a width of 200, an ignoreLeft of 10 gives 19 and an ignoreRight of 10 gives
    // 180. With both at 0 the edges become -1 and 200, which leftActive() and rightActive() read
    // as no band.
    e.left = clampEdge(pixelInt(static_cast<double>(params.ignoreLeft) * f - 1), width);
    e.right = clampEdge(pixelInt(width - static_cast<double>(params.ignoreRight) * f), width);
    e.top = clampEdge(pixelInt(static_cast<double>(params.ignoreTop) * f - 1), height);
    e.bottom = clampEdge(pixelInt(height - static_cast<double>(params.ignoreBottom) * f), height);
    return e;
}

bool DiffPictureBuilder::shiftsPdf2(const modGlobals::pdfRasterizationParams& params)
{
    // The offsets are tested before scaling, so even one that comes to zero pixels takes the
    // canvas path and with it page 1's size.
    return params.pdf2OffsetX != 0 || params.pdf2OffsetY != 0;
}

QSize DiffPictureBuilder::comparedSize(QSize page1, QSize page2,
                                       const modGlobals::pdfRasterizationParams& params)
{
    if (shiftsPdf2(params))
        return page1;
    // Pages of 600 x 800 and 620 x 900 are compared at 620 x 800: the narrower one is widened with
    // white, the taller one loses its lowest rows.
    return QSize(std::max(page1.width(), page2.width()), std::min(page1.height(), page2.height()));
}

qint32 DiffPictureBuilder::tolerance(double toleranceVal)
{
    // The cube makes small settings finer: 0.5 gives 52.5 before the conversion to a whole number,
    // 1 gives 420. The upper limit takes effect from about 1.02, and a negative setting stays
    // negative when cubed and so ends at 0.
    return std::clamp(pixelInt(std::pow(toleranceVal, 3.0) * kToleranceScale), 0, kMaxTolerance);
}

std::shared_ptr<fw::Picture> DiffPictureBuilder::shifted(const std::shared_ptr<fw::Picture>& page,
                                                         int width, int height, int dx, int dy)
{
    // Unlike in resized(), Uninitialised is not asked for: a shifted page leaves strips of the
    // canvas uncovered, and nothing here paints them.
    const auto canvas = fw::Picture::create(width, height, 32);
    if (canvas)
        canvas->graphics().DrawPicture(page, dx, dy);
    return canvas;
}

std::shared_ptr<fw::Picture> DiffPictureBuilder::resized(
    const std::shared_ptr<fw::Picture>& picture, int width, int height)
{
    // The result may be the caller's own picture, so it must not be drawn on.
    if (picture->width() == width && picture->height() == height)
        return picture;
    // Only what the copy leaves uncovered is whitened: the page is millions of pixels.
    const auto result = fw::Picture::create(width, height, 32, fw::Picture::Content::Uninitialised);
    if (!result)
        return nullptr;
    const int copiedWidth = std::min(width, picture->width());
    const int copiedHeight = std::min(height, picture->height());
    fw::Graphics& g = result->graphics();
    g.DrawPicture(picture, 0, 0, copiedWidth, copiedHeight, 0, 0, copiedWidth, copiedHeight);
    // The two strips together reach every pixel the copy missed. For 600 x 700 brought to 620 x
    // 780, the right strip is 20 x 700 and the lower one 620 x 80, corner included. A gap here
    // would show undefined memory.
    g.setForeColor(fw::Color::rgb(255, 255, 255));
    if (copiedWidth < width)
        g.FillRect(copiedWidth, 0, width - copiedWidth, copiedHeight);
    if (copiedHeight < height)
        g.FillRect(0, copiedHeight, width, height - copiedHeight);
    return result;
}

std::shared_ptr<fw::Picture> DiffPictureBuilder::greyed(const std::shared_ptr<fw::Picture>& page,
                                                        fw::Cancellation* cancel)
{
    fx::GrayscaleEffect grey(cancel);
    grey.setIgnoreAlpha(true);
    return grey.Apply(page, kGreyType, nullptr);
}

std::shared_ptr<fw::Picture> DiffPictureBuilder::greyed(const std::shared_ptr<fw::Picture>& page,
                                                        QSize size, fw::Cancellation* cancel)
{
    fx::GrayscaleEffect grey(cancel);
    grey.setIgnoreAlpha(true);
    return grey.ApplySized(page, kGreyType, size.width(), size.height());
}

std::shared_ptr<fw::Picture> DiffPictureBuilder::readyGrey(const std::shared_ptr<fw::Picture>& page,
                                                           const std::shared_ptr<fw::Picture>& grey,
                                                           QSize size)
{
    if (grey && sizeOf(*grey) == size)
        return grey;
    // Cutting or widening the grey picture spares a new greying pass. If the copy cannot be made,
    // the null looks to comparedPages() like a missing grey picture, and the page is greyed anew.
    if (grey && sizeOf(*grey) == sizeOf(*page))
        return resized(grey, size.width(), size.height());
    return nullptr;
}

DiffPictureBuilder::Compared DiffPictureBuilder::comparedPages(
    const Input& input, const std::shared_ptr<fw::Picture>& page2,
    const std::shared_ptr<fw::Picture>& page2Grey, fw::Cancellation* cancel)
{
    const auto& page1 = input.page1;
    // A shifted page 2 already has page 1's size here, so the size is the same for both pages in
    // either case.
    const QSize size = comparedSize(sizeOf(*page1), sizeOf(*page2), input.params);
    Compared compared;
    // Outside mode 0 the pages keep their colours and the grey pictures handed in are ignored.
    // Page 2 is not attempted once page 1 has failed, as build() gives up on either null.
    if (input.params.comparisonMode != 0) {
        compared.p1 = resized(page1, size.width(), size.height());
        compared.p2 = compared.p1 ? resized(page2, size.width(), size.height()) : nullptr;
        return compared;
    }
    auto grey1 = readyGrey(page1, input.page1Grey, size);
    auto grey2 = readyGrey(page2, page2Grey, size);
    // At most one page is left to the comparer. With both greys missing it is page 2, and page 1
    // is greyed below; with only page 1's missing it is page 1.
    if (input.overlay && (!grey1 || !grey2)) {
        // Every pixel of it is written by the comparer.
        auto target = fw::Picture::create(size.width(), size.height(), 32,
                                          fw::Picture::Content::Uninitialised);
        // If the target cannot be made, greyTarget stays 0 and the page is greyed in a pass of its
        // own instead.
        if (target) {
            compared.greyTarget = grey2 ? 1 : 2;
            compared.greySource = compared.greyTarget == 1 ? page1 : page2;
            (compared.greyTarget == 1 ? grey1 : grey2) = std::move(target);
        }
    }
    // Greyed straight at the compared size when it was not already.
    compared.p1 = grey1 ? grey1 : greyed(page1, size, cancel);
    compared.p2 = !compared.p1 ? nullptr : grey2 ? grey2 : greyed(page2, size, cancel);
    return compared;
}

std::shared_ptr<fw::Picture> DiffPictureBuilder::mask(const BandEdges& e)
{
    const int w = e.width;
    const int h = e.height;
    const auto picture = fw::Picture::create(w, h, 32, fw::Picture::Content::Uninitialised);
    if (!picture)
        return nullptr;
    fw::Graphics& g = picture->graphics();
    g.setForeColor(fw::Color::rgb(0, 0, 0));
    // The black ground has to come first, because the picture starts with undefined pixels. The
    // white bands may then overlap in the corners in any order.
    g.FillRect(0, 0, w, h);
    g.setForeColor(fw::Color::rgb(255, 255, 255));
    if (e.leftActive())
        g.FillRect(0, 0, e.left, h);
    if (e.rightActive())
        g.FillRect(e.right, 0, w - e.right, h);
    if (e.topActive())
        g.FillRect(0, 0, w, e.top);
    if (e.bottomActive())
        g.FillRect(0, e.bottom, w, h - e.bottom);
    return picture;
}

DiffPictureBuilder::Output DiffPictureBuilder::build(const Input& input, fw::Cancellation* cancel)
{
    if (isCancelled(cancel))
        return cancelledOutput();
    // The stage report takes the token by reference, so it is made only when there is one.
    if (cancel)
        WorkStage::reached(WorkStage::Point::DifferenceBegun, 0, *cancel);
    const modGlobals::pdfRasterizationParams& params = input.params;
    Output out;
    auto p1 = input.page1;
    auto p2 = input.page2;
    // Always from the unshifted page, so shifts never add up from run to run.
    const bool shiftedPage2 = shiftsPdf2(params);
    if (shiftedPage2) {
        p2 = shifted(input.page2, p1->width(), p1->height(),
                     pixelInt(params.pdf2OffsetX * params.rasterFactor),
                     pixelInt(params.pdf2OffsetY * params.rasterFactor));
    }
    if (isCancelled(cancel))
        return cancelledOutput();
    if (!p2) {
        out.outOfMemory = true;
        return out;
    }
    const Compared compared =
        comparedPages(input, p2, shiftedPage2 ? nullptr : input.page2Grey, cancel);
    // A greying cut short leaves its picture null too: that is no lack of memory.
    if (isCancelled(cancel))
        return cancelledOutput();
    // When greyTarget is not 0, the picture of that page has no defined pixels until the comparer
    // has written it; it must not be read or shown before then.
    const int greyTarget = compared.greyTarget;
    p1 = compared.p1;
    p2 = compared.p2;
    if (!p1 || !p2) {
        out.outOfMemory = true;
        return out;
    }
    // Set before comparing, so that the pages can still be shown when the comparer gives no
    // difference picture.
    out.p1 = p1;
    out.p2 = p2;

    // Laid out on the pictures as compared: a mask narrower than them would make the
    // comparer refuse it and report no difference at all.
    const BandEdges edges = bandEdges(p1->width(), p1->height(), params);
    std::shared_ptr<fw::Picture> bandMask;
    if (edges.anyActive()) {
        bandMask = mask(edges);
        if (!bandMask) {
            out.outOfMemory = true;
            return out;
        }
    }
    if (isCancelled(cancel))
        return cancelledOutput();
    {
        fx::ImageComparer comparer(cancel);
        // The mask has to be set before the comparison starts; without an active band the comparer
        // runs without one.
        if (bandMask)
            comparer.setMask(bandMask);
        const fw::Color colour = params.diffColor;
        const qint32 limit = tolerance(params.toleranceVal);
        // The overlay is laid in the comparison's own pass, each row while it is in the cache.
        if (greyTarget != 0)
            out.difference = comparer.CompareOverlaidGreying(
                p1, p2, greyTarget, compared.greySource, colour, limit, out.count,
                out.differenceKind, kPageOverlayOpacity, kBandOverlayOpacity);
        else if (input.overlay)
            out.difference =
                comparer.CompareOverlaid(p1, p2, colour, limit, out.count, out.differenceKind,
                                         kPageOverlayOpacity, kBandOverlayOpacity);
        else
            out.difference = comparer.Compare(p1, p2, colour, limit, out.count, out.differenceKind);
    }
    // A comparison cut short hands back no picture: no refusal of the comparer either.
    if (isCancelled(cancel))
        return cancelledOutput();
    if (!out.difference) {
        // Clears whatever the comparer may have written, so a missing difference picture carries
        // no count.
        out.count = 0;
        // A page to be greyed on the way was not: it is greyed on its own, for the pages
        // are shown without a difference picture.
        if (greyTarget != 0) {
            (greyTarget == 1 ? out.p1 : out.p2) = greyed(compared.greySource, sizeOf(*p1));
            // The greying just above was given no token, so a null here does not come from a
            // cancellation.
            if (!out.p1 || !out.p2)
                out.outOfMemory = true;
        }
        return out;
    }
    // Drawn after the comparison, so the red pixels do not enter the count.
    if (input.overlay && bandMask)
        drawBandLines(*out.difference, edges);
    return out;
}

void DiffPictureBuilder::drawBandLines(fw::Picture& difference, const BandEdges& e)
{
    fw::Graphics& g = difference.graphics();
    g.setForeColor(fw::Color::rgb(255, 0, 0));
    // With left at 19 the line covers column 19, the first one compared; with right at 180 it
    // covers column 180, the first one left out.
    if (e.leftActive())
        g.DrawLine(e.left, 0, e.left, e.height);
    if (e.rightActive())
        g.DrawLine(e.right, 0, e.right, e.height);
    if (e.topActive())
        g.DrawLine(0, e.top, e.width, e.top);
    if (e.bottomActive())
        g.DrawLine(0, e.bottom, e.width, e.bottom);
}
