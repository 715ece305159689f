#include "pdf/DrawCGPDFDocumentMBS.h"

#include "framework/graphics/Picture.h"
#include "framework/graphics/PixelLayout.h"
#include "pdf/MuPdfCalls.h"
#include "pdf/PageRasterizer.h"
#include "pdf/PdfDocumentHandle.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The pixels whose centres lie inside `r`, clipped to the picture; worked out in doubles so
// that a rectangle far outside the picture cannot overflow an int.
PageRasterizer::Region coveredPixels(const CGRectMBS& r, int width, int height)
{
    auto first = [](double edge, int limit) {
        return static_cast<int>(std::clamp(std::ceil(edge - 0.5), 0.0, double(limit)));
    };
    return {first(r.Left, width), first(r.Top, height), first(r.Left + r.Width, width),
            first(r.Top + r.Height, height)};
}

bool usable(const CGRectMBS& r)
{
    return std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Width)
           && std::isfinite(r.Height) && r.Width > 0 && r.Height > 0;
}

// Frees the recorded page under the document lock whatever way the drawing ends.
class RecordedPage {
public:
    RecordedPage(const CGPDFDocumentMBS& pdf, fz_display_list* list) : m_pdf(pdf), m_list(list) {}
    ~RecordedPage()
    {
        if (!m_list)
            return;
        const std::lock_guard<std::mutex> guard(m_pdf.lock());
        m_pdf.handle().dropDisplayList(m_list);
    }
    RecordedPage(const RecordedPage&) = delete;
    RecordedPage& operator=(const RecordedPage&) = delete;

private:
    const CGPDFDocumentMBS& m_pdf;
    fz_display_list* m_list;
};

} // namespace

bool DrawCGPDFDocumentMBS(fw::Graphics& g, const CGPDFDocumentMBS& pdf, const CGRectMBS& r,
                          int page, fw::Cancellation* cancel)
{
    if (page < 1 || page > pdf.PageCount() || !usable(r))
        return false;
    fw::Picture& picture = g.picture();
    if (!fw::PixelLayout::isSupportedDepth(picture.depth()))
        return false;

    std::optional<PageGeometry> geometry;
    fz_display_list* list = nullptr;
    fz_matrix pageCtm = fz_identity;
    std::unique_ptr<MuPdfContext::Clone> drawing;
    // MuPDF reads the cookie's abort field while it records and draws; a cancel from another
    // thread sets it. A recording cut short also gives the document's lock back at once.
    fz_cookie cookie{};
    const fw::Cancellation::Hook abortDrawing =
        cancel ? cancel->whenCancelled([&cookie] { mupdfcalls::abortCookie(&cookie); })
               : fw::Cancellation::Hook();
    if (mupdfcalls::cookieAborted(&cookie))
        return false;
    {
        const std::lock_guard<std::mutex> guard(pdf.lock());
        geometry = pdf.handle().geometry(page);
        if (geometry)
            list = pdf.handle().record(page, pageCtm, &cookie);
        if (list)
            drawing = pdf.handle().drawingContext();
    }
    const RecordedPage recorded(pdf, list);
    if (!list || !drawing->get())
        return false;

    // MuPDF recorded the page in its own page space; undo its page matrix and apply ours,
    // which puts the displayed media box onto `r`.
    const std::optional<PageGeometry::Affine> fromPageSpace =
        PageGeometry::Affine{pageCtm.a, pageCtm.b, pageCtm.c, pageCtm.d, pageCtm.e, pageCtm.f}
            .inverted();
    if (!fromPageSpace)
        return false;
    const PageGeometry::Affine m = fromPageSpace->then(geometry->userToPixels(r));
    const fz_matrix ctm{float(m.a), float(m.b), float(m.c), float(m.d), float(m.e), float(m.f)};

    const PageRasterizer::Region region = coveredPixels(r, picture.width(), picture.height());
    return PageRasterizer::render(drawing->get(), list, ctm, picture, region, &cookie);
}
