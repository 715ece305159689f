/*
 * Turns a path into an open MuPDF document and serves its pages by number. Plain checks on the
 * file come first, so MuPDF contexts are created only for a readable file that is not empty. The
 * result is a handle that owns both the context family and the document, or nullptr with the
 * reason in the error. Page calls then use the family's base context, while a recorded page is
 * drawn with a clone of it.
 */
#include "pdf/PdfDocumentHandle.h"

#include "pdf/MuPdfCalls.h"

#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

// PDF readers look for the header within the first 1024 bytes; a file without one that MuPDF
// could not open either was never a PDF, while one with it is a PDF that is damaged.
bool hasPdfHeader(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(1024).contains("%PDF-");
}

} // namespace

std::unique_ptr<PdfDocumentHandle> PdfDocumentHandle::open(const QString& path, PdfOpenError& error)
{
    using Kind = PdfOpenError::Kind;
    const QFileInfo info(path);
    if (!info.exists()) {
        error = PdfOpenError(Kind::Missing);
        return nullptr;
    }
    // A folder exists but is no regular file, so it has to be tested before the next check, which
    // would report it as Unreadable.
    if (info.isDir()) {
        error = PdfOpenError(Kind::Folder);
        return nullptr;
    }
    if (!info.isFile() || !info.isReadable()) {
        error = PdfOpenError(Kind::Unreadable);
        return nullptr;
    }
    if (info.size() == 0) {
        error = PdfOpenError(Kind::Empty);
        return nullptr;
    }
    std::unique_ptr<MuPdfContext> contexts = MuPdfContext::create();
    if (!contexts) {
        error = PdfOpenError(Kind::OutOfMemory);
        return nullptr;
    }
    fz_context* ctx = contexts->base();
    const QByteArray nativePath = QFile::encodeName(path);
    std::array<char, 256> message{};
    pdf_document* doc = nullptr;
    int pages = 0;
    switch (mupdfcalls::openDocument(ctx, nativePath.constData(), &doc, &pages, message.data(),
                                     message.size())) {
    case mupdfcalls::OpenStatus::Opened:
        error = PdfOpenError();
        return std::unique_ptr<PdfDocumentHandle>(
            new PdfDocumentHandle(path, std::move(contexts), doc, pages));
    case mupdfcalls::OpenStatus::NeedsPassword:
        error = PdfOpenError(Kind::NeedsPassword);
        return nullptr;
    case mupdfcalls::OpenStatus::NoPages:
        error = PdfOpenError(Kind::NoPages);
        return nullptr;
    case mupdfcalls::OpenStatus::Failed:
        break;
    }
    // The other statuses have returned by now, which leaves Failed. The buffer started zeroed, so
    // if no message was written the detail is simply empty.
    error = PdfOpenError(hasPdfHeader(path) ? Kind::Damaged : Kind::NotPdf,
                         QString::fromUtf8(message.data()));
    return nullptr;
}

PdfDocumentHandle::PdfDocumentHandle(QString path, std::unique_ptr<MuPdfContext> contexts,
                                     pdf_document* doc, int pageCount)
    : m_path(std::move(path)), m_contexts(std::move(contexts)), m_doc(doc), m_pageCount(pageCount)
{
}

PdfDocumentHandle::~PdfDocumentHandle()
{
    // This body runs before the members are destroyed, so the base context needed to drop the
    // document still exists.
    mupdfcalls::dropDocument(m_contexts->base(), m_doc);
}

std::optional<PageGeometry> PdfDocumentHandle::geometry(int number)
{
    fz_context* ctx = m_contexts->base();
    if (number < 1 || number > m_pageCount)
        return std::nullopt;
    RawPageBoxes raw;
    // Numbers count from 1 here and from 0 in the call: in a document of ten pages, 1 to 10 become
    // 0 to 9, and 0 or 11 was refused above.
    if (!mupdfcalls::readPageBoxes(ctx, m_doc, number - 1, &raw))
        return std::nullopt;
    return PageGeometry::fromRaw(raw);
}

fz_display_list* PdfDocumentHandle::record(int number, fz_matrix& pageCtm, fz_cookie* cookie)
{
    fz_context* ctx = m_contexts->base();
    if (number < 1 || number > m_pageCount)
        return nullptr;
    return mupdfcalls::recordPage(ctx, m_doc, number - 1, &pageCtm, cookie);
}

void PdfDocumentHandle::dropDisplayList(fz_display_list* list)
{
    mupdfcalls::dropDisplayList(m_contexts->base(), list);
}

std::unique_ptr<MuPdfContext::Clone> PdfDocumentHandle::drawingContext() const
{
    return m_contexts->clone();
}
