// Ignored bands taken from how far a page box lies inside the rendered box.

#include "engine/clsPDFRasterizationManager.h"

#include "engine/PageBoxRenderer.h"
#include "pdf/CGPDFDocumentMBS.h"

#include <algorithm>
#include <optional>

namespace {

// The reference box the user picked: 0 TrimBox, 1 CropBox, 2 BleedBox (the first three of
// the boxes the renderer can crop to).
std::optional<CGRectMBS> referenceBox(const CGPDFPageMBS& page, qint32 boxKind)
{
    if (boxKind < 0 || boxKind > 2)
        return std::nullopt;
    return PageBoxRenderer::selectedBox(page, boxKind);
}

// A band is never negative: a reference box reaching beyond the rendered box ignores
// nothing on that side.
float band(double distance)
{
    return static_cast<float>(std::max(0.0, distance));
}

} // namespace

void clsPDFRasterizationManager::applyBoxToIgnoreMargins(qint32 pdfNumber, qint32 boxKind)
{
    // Outside what the controller offers (no document, no such page or box) there is
    // nothing to measure, and the settings stay as they are.
    const CGPDFDocumentMBS* doc = pdfNumber == 1   ? pdf1.get()
                                  : pdfNumber == 2 ? pdf2.get()
                                                   : nullptr;
    if (!doc)
        return;
    const qint32 pageNum = pdfNumber == 1 ? getActualPageNumPDF1(currentPageNum)
                                          : getActualPageNumPDF2(currentPageNum);
    const auto page = doc->Page(pageNum);
    if (!page)
        return;
    const auto r = PageBoxRenderer::selectedBox(*page, mRasterParams.pdfBoxIndex);
    const auto b = referenceBox(*page, boxKind);
    if (!r || !b)
        return;

    // Page space grows upward: Top is the lower edge.
    mRasterParams.ignoreLeft = band(b->Left - r->Left);
    mRasterParams.ignoreRight = band((r->Left + r->Width) - (b->Left + b->Width));
    mRasterParams.ignoreTop = band((r->Top + r->Height) - (b->Top + b->Height));
    mRasterParams.ignoreBottom = band(b->Top - r->Top);

    // The bands are already stored, so this recomputes only the difference, with them.
    const modGlobals::pdfRasterizationParams params = mRasterParams;
    setRasterParams(params);
    notifyListenersParamsChanged();
}
