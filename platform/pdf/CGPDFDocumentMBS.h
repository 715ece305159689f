#pragma once
// An open PDF document (MuPDF underneath). Shared by std::shared_ptr between the engine and
// the render threads; the last holder closes it.
//
// Thread safety: every member may be called from any thread at any time. The page count is
// read once when the document opens; pages and drawing lock the document for as long as
// MuPDF works on it, so two threads never use one MuPDF document at once, while the
// rasterising of a page runs outside the lock.

#include "pdf/CGPDFPageMBS.h"

#include <QString>
#include <memory>
#include <mutex>

class PdfDocumentHandle;

class CGPDFDocumentMBS {
public:
    explicit CGPDFDocumentMBS(std::unique_ptr<PdfDocumentHandle> handle);
    ~CGPDFDocumentMBS();
    CGPDFDocumentMBS(const CGPDFDocumentMBS&) = delete;
    CGPDFDocumentMBS& operator=(const CGPDFDocumentMBS&) = delete;

    // Number of pages (at least 1: a document without pages does not open).
    int PageCount() const;

    // Page `index`, counted from 1; nullptr outside 1..PageCount or when the page cannot be
    // read (broken page object, absurd boxes). Never throws.
    std::shared_ptr<CGPDFPageMBS> Page(int index) const;

    // The file it was opened from.
    const QString& path() const;

    // For the drawing code: the MuPDF side, used under lock().
    PdfDocumentHandle& handle() const { return *m_handle; }
    std::mutex& lock() const { return m_mutex; }

private:
    std::unique_ptr<PdfDocumentHandle> m_handle;
    mutable std::mutex m_mutex;
};
