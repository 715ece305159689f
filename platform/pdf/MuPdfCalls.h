#pragma once
// Every call into MuPDF, each wrapped in its own fz_try. MuPDF reports errors with
// setjmp/longjmp, which would skip C++ destructors, so these helpers are plain C-style code
// with no C++ objects alive across the fz_try; the rest of the layer calls only them.
// None of them throws; each reports failure in its result and, where a reason matters,
// copies MuPDF's message into `error` (always NUL-terminated).
//
// Internal to the PDF layer: only platform/pdf and its own tests (tests/pdf) include this
// header, so MuPDF's own types and calls stay inside the layer; cmake/CheckLayers.cmake
// refuses it anywhere else.

#include "pdf/MuPdfContext.h"
#include "pdf/PageGeometry.h"

extern "C" {
#include <mupdf/pdf.h>
}

#include <atomic>
#include <cstddef>

namespace mupdfcalls {

// The abort field of a cookie is set by a cancelling thread while MuPDF and the drawing thread
// read it, so our side reads and writes it atomically only (MuPDF's own reads inside the
// library are plain, as its cookie contract allows; they see the flag a little later at most).
inline bool cookieAborted(fz_cookie* cookie)
{
    return cookie && std::atomic_ref<int>(cookie->abort).load(std::memory_order_relaxed) != 0;
}

inline void abortCookie(fz_cookie* cookie)
{
    std::atomic_ref<int>(cookie->abort).store(1, std::memory_order_relaxed);
}

enum class OpenStatus { Opened, Failed, NeedsPassword, NoPages };

// Opens the file as a PDF (repairing what MuPDF can). On Opened, *doc and *pageCount are set
// and the caller owns the document; otherwise nothing is left open.
OpenStatus openDocument(fz_context* ctx, const char* path, pdf_document** doc, int* pageCount,
                        char* error, std::size_t errorSize);

void dropDocument(fz_context* ctx, pdf_document* doc);

// The raw boxes and /Rotate of page `index` (from 0). False when the page object cannot be
// found or read.
bool readPageBoxes(fz_context* ctx, pdf_document* doc, int index, RawPageBoxes* out);

// Records page `index` (contents and annotations) into a display list, in MuPDF's page space;
// *pageCtm is the matrix MuPDF applied from default user space to that page space. nullptr
// when the page cannot be loaded or interpreted, or when the recording was aborted through
// `cookie` (may be null): a list cut short must not be drawn.
fz_display_list* recordPage(fz_context* ctx, pdf_document* doc, int index, fz_matrix* pageCtm,
                            fz_cookie* cookie);

void dropDisplayList(fz_context* ctx, fz_display_list* list);

// Draws the list through `ctm` into an RGB pixmap (RGBA with `alpha`) over the w × h pixels
// at (x, y) of device space, held in `samples` with `stride` bytes a row, first made opaque
// white. `cookie` (may be null) is MuPDF's abort cookie for the run.
bool drawBand(fz_context* ctx, fz_display_list* list, fz_matrix ctm, int x, int y, int w, int h,
              unsigned char* samples, int stride, bool alpha, fz_cookie* cookie);

} // namespace mupdfcalls
