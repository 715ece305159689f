/*
 * Answers page queries from the owned handle, holding the mutex only while geometry is read and
 * building the page value after its release.
 */
#include "pdf/CGPDFDocumentMBS.h"

#include "pdf/PdfDocumentHandle.h"

CGPDFDocumentMBS::CGPDFDocumentMBS(std::unique_ptr<PdfDocumentHandle> handle)
    : m_handle(std::move(handle))
{
}

// The handle closes the MuPDF document; no other thread can hold this object any more.
CGPDFDocumentMBS::~CGPDFDocumentMBS() = default;

int CGPDFDocumentMBS::PageCount() const
{
    return m_handle->pageCount();
}

std::shared_ptr<CGPDFPageMBS> CGPDFDocumentMBS::Page(int index) const
{
    // Pages count from 1: with 3 pages, 0 and 4 are refused before the lock is taken.
    if (index < 1 || index > PageCount())
        return nullptr;
    std::optional<PageGeometry> g;
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        g = m_handle->geometry(index);
    }
    if (!g)
        return nullptr;
    // The page gets copies of the boxes, so it stays usable after the document closes.
    return std::make_shared<CGPDFPageMBS>(index, g->media(), g->crop(), g->bleed(), g->trim(),
                                          g->art(), g->rotation());
}

const QString& CGPDFDocumentMBS::path() const
{
    return m_handle->path();
}
