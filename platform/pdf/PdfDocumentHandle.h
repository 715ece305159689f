#pragma once
// The MuPDF side of an open document: its own family of MuPDF contexts, the pdf_document,
// the file it came from and its page count. Not thread-safe by itself: every member except
// path() and pageCount() must be called with the owning CGPDFDocumentMBS's lock() held,
// because MuPDF allows only one thread at a time inside a document and its base context.
//
// Internal to the PDF layer: only platform/pdf and its own tests (tests/pdf) include this
// header, so MuPDF's own types and calls stay inside the layer; cmake/CheckLayers.cmake
// refuses it anywhere else.

#include "pdf/MuPdfContext.h"
#include "pdf/PageGeometry.h"
#include "pdf/PdfOpenError.h"

#include <QString>
#include <memory>
#include <optional>

typedef struct pdf_document pdf_document;

class PdfDocumentHandle {
public:
    // Opens the file; nullptr with the reason in `error` when it cannot be used. A success
    // leaves `error` as the default (no failure).
    static std::unique_ptr<PdfDocumentHandle> open(const QString& path, PdfOpenError& error);

    ~PdfDocumentHandle();
    PdfDocumentHandle(const PdfDocumentHandle&) = delete;
    PdfDocumentHandle& operator=(const PdfDocumentHandle&) = delete;

    const QString& path() const { return m_path; }
    int pageCount() const { return m_pageCount; }

    // Boxes of page `number` (from 1); empty when the page cannot be read or has an unusable
    // media box.
    std::optional<PageGeometry> geometry(int number);

    // The page recorded for drawing, with the matrix MuPDF applied from default user space;
    // nullptr when it cannot be recorded. Free it with dropDisplayList under the lock too:
    // dropping it may release resources the document shares. A recording aborted through
    // `cookie` gives nullptr too.
    fz_display_list* record(int number, fz_matrix& pageCtm, fz_cookie* cookie = nullptr);
    void dropDisplayList(fz_display_list* list);

    // A context for drawing a recorded page outside the lock; drop it before the document.
    std::unique_ptr<MuPdfContext::Clone> drawingContext() const;

private:
    PdfDocumentHandle(QString path, std::unique_ptr<MuPdfContext> contexts, pdf_document* doc,
                      int pageCount);

    QString m_path;
    std::unique_ptr<MuPdfContext> m_contexts; // outlives m_doc: declared first
    pdf_document* m_doc;
    int m_pageCount;
};
