/*
 * Renders one PDF page and cuts it to the chosen page box. render() reads the boxes, geometry()
 * turns them into pixel sizes and a source position, the whole media box is drawn, and crop()
 * takes the chosen part out of it. The checks on boxes and sizes come before the first picture is
 * made, so a refused page costs no picture memory. A failure returns a null picture with a
 * message, a success a picture with an empty message.
 */
#include "engine/PageBoxRenderer.h"

#include "core/PixelInt.h"
#include "pdf/CGPDFDocumentMBS.h"
#include "pdf/DrawCGPDFDocumentMBS.h"

#include <cmath>

namespace {

QString pageFailure(int documentNumber, qint32 page, const QString& reason)
{
    // The reason goes in last: arg() fills the lowest marker left in the text, so a marker inside
    // the reason could otherwise take up a number.
    return QStringLiteral("PDF %1 page %2 %3").arg(documentNumber).arg(page).arg(reason);
}

QString notEnoughMemory(int documentNumber, qint32 page)
{
    return QStringLiteral("There is not enough memory to render PDF %1 page %2.")
        .arg(documentNumber)
        .arg(page);
}

void scale(CGRectMBS& r, double factor)
{
    r.Width *= factor;
    r.Height *= factor;
    r.Left *= factor;
    r.Top *= factor;
}

// Written so that NaN counts as empty.
bool isEmpty(const CGRectMBS& r)
{
    return !(r.Width > 0) || !(r.Height > 0);
}

} // namespace

bool PageBoxRenderer::Geometry::cropIsWholePage() const
{
    // Compares whole pixels, so boxes that differ by less than the conversion keeps still count as
    // equal.
    return sourceX == 0 && sourceY == 0 && width == fullWidth && height == fullHeight;
}

bool PageBoxRenderer::Geometry::cropInsidePage() const
{
    // The sums are formed in 64 bits because a large offset plus a large width can exceed an int.
    return sourceX >= 0 && sourceY >= 0 && qint64{sourceX} + width <= fullWidth
           && qint64{sourceY} + height <= fullHeight;
}

PageBoxRenderer::Geometry PageBoxRenderer::geometry(CGRectMBS media, CGRectMBS selected,
                                                    double rasterFactor)
{
    Geometry g;
    scale(media, rasterFactor);
    scale(selected, rasterFactor);
    g.media = media;
    g.selected = selected;
    // The formula takes Top as the distance from the lower edge, while picture rows count from the
    // top. With a media height of 800, a box height of 700 and a Top of 40, the box starts 60 rows
    // down.
    g.y = (media.Height - selected.Height) - selected.Top;
    g.fullWidth = pixelInt(media.Width);
    g.fullHeight = pixelInt(media.Height);
    g.sourceX = pixelInt(selected.Left);
    g.sourceY = pixelInt(g.y);
    g.width = pixelInt(selected.Width);
    g.height = pixelInt(selected.Height);
    return g;
}

std::optional<CGRectMBS> PageBoxRenderer::selectedBox(const CGPDFPageMBS& page, qint32 boxIndex)
{
    // The numbering must stay in step with kNames in boxName(). Any other index gives no box, and
    // render() then reports, for 7, "PDF 1 page 3 has no page box number 7."
    switch (boxIndex) {
    case 0:
        return page.TrimBox();
    case 1:
        return page.CropBox();
    case 2:
        return page.BleedBox();
    case 3:
        return page.MediaBox();
    case 4:
        return page.ArtBox();
    default:
        return std::nullopt;
    }
}

QString PageBoxRenderer::boxName(qint32 boxIndex)
{
    static const char* const kNames[] = {"TrimBox", "CropBox", "BleedBox", "MediaBox", "ArtBox"};
    if (boxIndex < 0 || boxIndex >= static_cast<qint32>(std::size(kNames)))
        return QStringLiteral("page box number %1").arg(boxIndex);
    return QString::fromLatin1(kNames[boxIndex]);
}

PageBoxRenderer::Result PageBoxRenderer::render(const CGPDFDocumentMBS& document,
                                                int documentNumber, qint32 page,
                                                const modGlobals::pdfRasterizationParams& params,
                                                qint64 maxPixels, fw::Cancellation* cancel,
                                                const std::function<void(QSize)>& sized)
{
    const auto pdfPage = document.Page(page);
    // Pages count from 1, so the range check tells a number outside the document from a page that
    // exists but cannot be read.
    if (!pdfPage) {
        if (page < 1 || page > document.PageCount())
            return {nullptr,
                    QStringLiteral("PDF %1 has no page %2.").arg(documentNumber).arg(page)};
        return {nullptr, pageFailure(documentNumber, page, QStringLiteral("cannot be read."))};
    }
    const CGRectMBS media = pdfPage->MediaBox();
    const std::optional<CGRectMBS> selected = selectedBox(*pdfPage, params.pdfBoxIndex);
    if (!selected)
        return {nullptr,
                pageFailure(documentNumber, page,
                            QStringLiteral("has no %1.").arg(boxName(params.pdfBoxIndex)))};
    if (isEmpty(media))
        return {nullptr, pageFailure(documentNumber, page,
                                     QStringLiteral("has an empty %1.").arg(boxName(3)))};
    if (isEmpty(*selected))
        return {nullptr,
                pageFailure(documentNumber, page,
                            QStringLiteral("has an empty %1.").arg(boxName(params.pdfBoxIndex)))};

    const Geometry g = geometry(media, *selected, params.rasterFactor);
    // Needed besides the isEmpty() checks: a box with a real area can still come to zero whole
    // pixels after scaling.
    if (g.fullWidth < 1 || g.fullHeight < 1 || g.width < 1 || g.height < 1)
        return {nullptr, pageFailure(documentNumber, page,
                                     QStringLiteral("is smaller than one pixel at this "
                                                    "resolution."))};
    // In real arithmetic: two clamped sides could overflow a 64-bit product.
    const double pixels = static_cast<double>(g.fullWidth) * g.fullHeight;
    // The limits apply to the whole page and not to the cut, since the whole page is drawn first.
    // A small box on a huge page is therefore refused too.
    if (pixels > static_cast<double>(maxPixels) || g.fullWidth > fw::Picture::kMaxSide
        || g.fullHeight > fw::Picture::kMaxSide)
        return {nullptr, pageFailure(documentNumber, page,
                                     QStringLiteral("is too large to render at this resolution "
                                                    "(%1 x %2 pixels).")
                                         .arg(g.fullWidth)
                                         .arg(g.fullHeight))};

    // Reports the size of the cut, not of the full page. Memory or drawing can still fail
    // afterwards, so the call does not promise a picture.
    if (sized)
        sized(QSize(g.width, g.height));
    // The drawing covers the whole media rectangle with the page over white, so the full
    // picture need not be whitened first.
    const auto full =
        fw::Picture::create(g.fullWidth, g.fullHeight, 32, fw::Picture::Content::Uninitialised);
    if (!full)
        return {nullptr, notEnoughMemory(documentNumber, page)};
    if (!DrawCGPDFDocumentMBS(full->graphics(), document, g.media, page, cancel))
        return {nullptr, pageFailure(documentNumber, page, QStringLiteral("could not be drawn."))};
    // crop() returns null only when its new picture could not be made, hence the memory message.
    auto result = crop(full, g);
    if (!result)
        return {nullptr, notEnoughMemory(documentNumber, page)};
    return {std::move(result), QString()};
}

std::shared_ptr<fw::Picture> PageBoxRenderer::crop(const std::shared_ptr<fw::Picture>& full,
                                                   const Geometry& g)
{
    // The common case of a page without boxes of its own: the copy would be the page itself.
    if (g.cropIsWholePage())
        return full;
    // A box reaching past the page has no source pixels there and needs the white ground: with
    // sourceX -10 and width 620 on a page 600 wide, 10 columns on each side stay white. A box
    // inside the page is covered completely by the copy.
    const auto result = fw::Picture::create(g.width, g.height, 32,
                                            g.cropInsidePage() ? fw::Picture::Content::Uninitialised
                                                               : fw::Picture::Content::White);
    if (result)
        result->graphics().DrawPicture(full, 0, 0, g.width, g.height, g.sourceX, g.sourceY, g.width,
                                       g.height);
    return result;
}
