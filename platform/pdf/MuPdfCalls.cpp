/*
 * Opens documents, reads page boxes, records pages into display lists and draws those lists in
 * bands, turning each MuPDF error into a status, false or nullptr. The usual path is openDocument,
 * then readPageBoxes and recordPage on the context that owns the document, then drawBand, possibly
 * on a clone of that context. The list from recordPage belongs to the caller and goes back through
 * dropDisplayList, and the document through dropDocument.
 */
#include "pdf/MuPdfCalls.h"

#include <cstring>

namespace mupdfcalls {
namespace {

void copyMessage(fz_context* ctx, char* error, std::size_t errorSize)
{
    if (!error || errorSize == 0)
        return;
    const char* message = fz_caught_message(ctx);
    // strncpy adds no terminator when the message fills the space: with errorSize 8 it copies at
    // most 7 characters, and the next line writes the NUL at index 7.
    std::strncpy(error, message ? message : "", errorSize - 1);
    error[errorSize - 1] = '\0';
}

// Only called inside an fz_try: a broken object may throw from here to that try.
void readBox(fz_context* ctx, pdf_obj* array, RawPdfBox* out)
{
    // Cleared first and set again only after all four numbers are read, so an early return or a
    // throw never leaves a half-read box marked present.
    out->present = false;
    if (!pdf_is_array(ctx, array) || pdf_array_len(ctx, array) != 4)
        return;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        pdf_obj* item = pdf_array_get(ctx, array, i);
        if (!pdf_is_number(ctx, item))
            return;
        v[i] = pdf_to_real(ctx, item);
    }
    out->x0 = v[0];
    out->y0 = v[1];
    out->x1 = v[2];
    out->y1 = v[3];
    out->present = true;
}

} // namespace

OpenStatus openDocument(fz_context* ctx, const char* path, pdf_document** doc, int* pageCount,
                        char* error, std::size_t errorSize)
{
    pdf_document* opened = nullptr;
    OpenStatus status = OpenStatus::Failed;
    int count = 0;
    // fz_try is built on setjmp: a local changed inside it and read after a longjmp has an
    // indeterminate value unless fz_var marks it.
    fz_var(opened);
    fz_var(status);
    fz_var(count);
    fz_try(ctx)
    {
        opened = pdf_open_document(ctx, path);
        // True only when the empty user password does not open it: files protected by an
        // owner password alone open and draw like any other.
        if (pdf_needs_password(ctx, opened)) {
            status = OpenStatus::NeedsPassword;
        } else {
            count = pdf_count_pages(ctx, opened);
            status = count > 0 ? OpenStatus::Opened : OpenStatus::NoPages;
        }
    }
    fz_catch(ctx)
    {
        copyMessage(ctx, error, errorSize);
        // pdf_count_pages can throw after the document was opened, so `opened` may be set here;
        // the failure branch below drops it. The message is copied only on this path:
        // NeedsPassword and NoPages leave `error` untouched.
        status = OpenStatus::Failed;
    }
    if (status != OpenStatus::Opened) {
        dropDocument(ctx, opened);
        return status;
    }
    *doc = opened;
    *pageCount = count;
    return status;
}

// Has its own fz_try because openDocument calls it after its own try has ended, where a throw
// would have no handler. Null is accepted, as when pdf_open_document itself failed.
void dropDocument(fz_context* ctx, pdf_document* doc)
{
    if (!doc)
        return;
    fz_try(ctx)
    {
        fz_drop_document(ctx, &doc->super);
    }
    fz_catch(ctx)
    {
        // Nothing more can be done for a document that fails to close.
    }
}

bool readPageBoxes(fz_context* ctx, pdf_document* doc, int index, RawPageBoxes* out)
{
    bool ok = false;
    fz_var(ok);
    fz_try(ctx)
    {
        // The page object and the entries looked up from it are borrowed references, so nothing is
        // dropped at the end.
        pdf_obj* page = pdf_lookup_page_obj(ctx, doc, index);
        if (pdf_is_dict(ctx, page)) {
            // MediaBox, CropBox and Rotate are inherited through the page tree; the other
            // boxes belong to the page alone.
            readBox(ctx, pdf_dict_get_inheritable(ctx, page, PDF_NAME(MediaBox)), &out->media);
            readBox(ctx, pdf_dict_get_inheritable(ctx, page, PDF_NAME(CropBox)), &out->crop);
            readBox(ctx, pdf_dict_get(ctx, page, PDF_NAME(BleedBox)), &out->bleed);
            readBox(ctx, pdf_dict_get(ctx, page, PDF_NAME(TrimBox)), &out->trim);
            readBox(ctx, pdf_dict_get(ctx, page, PDF_NAME(ArtBox)), &out->art);
            pdf_obj* rotate = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Rotate));
            // Passed on as written in the file, so it may be negative or no multiple of 90; a
            // missing or non-numeric entry counts as 0.
            out->rotate = pdf_is_number(ctx, rotate) ? pdf_to_real(ctx, rotate) : 0.0;
            ok = true;
        }
    }
    fz_catch(ctx)
    {
        // Boxes read before the throw stay filled in `out`, so its contents count only when the
        // result is true.
        ok = false;
    }
    return ok;
}

fz_display_list* recordPage(fz_context* ctx, pdf_document* doc, int index, fz_matrix* pageCtm,
                            fz_cookie* cookie)
{
    pdf_page* page = nullptr;
    fz_display_list* list = nullptr;
    fz_device* device = nullptr;
    fz_var(page);
    fz_var(list);
    fz_var(device);
    fz_try(ctx)
    {
        page = pdf_load_page(ctx, doc, index);
        fz_rect bounds;
        // Only the matrix is wanted; `bounds` is there because the call fills both.
        pdf_page_transform(ctx, page, &bounds, pageCtm);
        // What fz_new_display_list_from_page does, with the abort cookie.
        list = fz_new_display_list(ctx, fz_bound_page(ctx, &page->super));
        device = fz_new_list_device(ctx, list);
        // The identity keeps the list in page space, so one recording can be drawn at any scale
        // through the `ctm` of drawBand.
        fz_run_page(ctx, &page->super, device, fz_identity, cookie);
        fz_close_device(ctx, device);
        // An aborted run returns normally, with a list that is merely shorter. Throwing sends it
        // through the catch below, which drops the list.
        if (cookieAborted(cookie))
            fz_throw(ctx, FZ_ERROR_GENERIC, "recording aborted");
    }
    fz_always(ctx)
    {
        // Runs on success and failure alike, and before the catch, so the device is gone by the
        // time a failed list is dropped. A null device is accepted.
        fz_drop_device(ctx, device);
        if (page)
            fz_drop_page(ctx, &page->super);
    }
    fz_catch(ctx)
    {
        dropDisplayList(ctx, list);
        list = nullptr;
    }
    return list;
}

void dropDisplayList(fz_context* ctx, fz_display_list* list)
{
    if (!list)
        return;
    fz_try(ctx)
    {
        fz_drop_display_list(ctx, list);
    }
    fz_catch(ctx)
    {
        // Dropping does not fail in practice; there is nothing to recover either way.
    }
}

bool drawBand(fz_context* ctx, fz_display_list* list, fz_matrix ctm, int x, int y, int w, int h,
              unsigned char* samples, int stride, bool alpha, fz_cookie* cookie)
{
    fz_pixmap* pixmap = nullptr;
    fz_device* device = nullptr;
    bool ok = false;
    fz_var(pixmap);
    fz_var(device);
    fz_var(ok);
    fz_try(ctx)
    {
        // The pixmap only borrows the caller's memory: MuPDF neither frees nor keeps it.
        pixmap = fz_new_pixmap_with_data(ctx, fz_device_rgb(ctx), w, h, nullptr, alpha ? 1 : 0,
                                         stride, samples);
        // Places the buffer in device space: with y = 256 and h = 64 it holds rows 256 to 319, and
        // the first row of `samples` receives row 256. Without the offset every band would show
        // the top of the page.
        pixmap->x = x;
        pixmap->y = y;
        fz_clear_pixmap_with_value(ctx, pixmap, 255);
        device = fz_new_draw_device(ctx, fz_identity, pixmap);
        const fz_rect band = fz_make_rect(static_cast<float>(x), static_cast<float>(y),
                                          static_cast<float>(x + w), static_cast<float>(y + h));
        // `band` lets MuPDF skip recorded items that lie wholly outside these pixels. A run
        // stopped through the cookie can still end in true, unlike recordPage, so the result alone
        // does not rule out a cancelled band.
        fz_run_display_list(ctx, list, device, ctm, band, cookie);
        fz_close_device(ctx, device);
        ok = true;
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, device);
        fz_drop_pixmap(ctx, pixmap);
    }
    fz_catch(ctx)
    {
        ok = false;
    }
    return ok;
}

} // namespace mupdfcalls
