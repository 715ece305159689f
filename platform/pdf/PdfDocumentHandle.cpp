#include "pdf/PdfDocumentHandle.h"

#include "pdf/MuPdfCalls.h"

#include <QFile>
#include <QFileInfo>
#include <array>

std::unique_ptr<PdfDocumentHandle> PdfDocumentHandle::open(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("the file does not exist");
        return nullptr;
    }
    if (!info.isFile() || !info.isReadable()) {
        error = QStringLiteral("the file cannot be read");
        return nullptr;
    }
    fz_context* ctx = MuPdfContext::forThisThread();
    if (!ctx) {
        error = QStringLiteral("out of memory");
        return nullptr;
    }
    const QByteArray nativePath = QFile::encodeName(path);
    std::array<char, 256> message{};
    pdf_document* doc = nullptr;
    int pages = 0;
    switch (mupdfcalls::openDocument(ctx, nativePath.constData(), &doc, &pages, message.data(),
                                     message.size())) {
    case mupdfcalls::OpenStatus::Opened:
        error.clear();
        return std::unique_ptr<PdfDocumentHandle>(new PdfDocumentHandle(path, doc, pages));
    case mupdfcalls::OpenStatus::NeedsPassword:
        error = QStringLiteral("the document is protected by a password");
        return nullptr;
    case mupdfcalls::OpenStatus::NoPages:
        error = QStringLiteral("the document has no pages");
        return nullptr;
    case mupdfcalls::OpenStatus::Failed:
        break;
    }
    error = QStringLiteral("not a readable PDF document: ") + QString::fromUtf8(message.data());
    return nullptr;
}

PdfDocumentHandle::PdfDocumentHandle(QString path, pdf_document* doc, int pageCount)
    : m_path(std::move(path)), m_doc(doc), m_pageCount(pageCount)
{
}

PdfDocumentHandle::~PdfDocumentHandle()
{
    if (fz_context* ctx = MuPdfContext::forThisThread())
        mupdfcalls::dropDocument(ctx, m_doc);
}

std::optional<PageGeometry> PdfDocumentHandle::geometry(int number)
{
    fz_context* ctx = MuPdfContext::forThisThread();
    if (!ctx || number < 1 || number > m_pageCount)
        return std::nullopt;
    RawPageBoxes raw;
    if (!mupdfcalls::readPageBoxes(ctx, m_doc, number - 1, &raw))
        return std::nullopt;
    return PageGeometry::fromRaw(raw);
}

fz_display_list* PdfDocumentHandle::record(int number, fz_matrix& pageCtm)
{
    fz_context* ctx = MuPdfContext::forThisThread();
    if (!ctx || number < 1 || number > m_pageCount)
        return nullptr;
    return mupdfcalls::recordPage(ctx, m_doc, number - 1, &pageCtm);
}

void PdfDocumentHandle::dropDisplayList(fz_display_list* list)
{
    if (fz_context* ctx = MuPdfContext::forThisThread())
        mupdfcalls::dropDisplayList(ctx, list);
}
