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
    std::unique_ptr<MuPdfContext> contexts = MuPdfContext::create();
    if (!contexts) {
        error = QStringLiteral("out of memory");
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
        error.clear();
        return std::unique_ptr<PdfDocumentHandle>(
            new PdfDocumentHandle(path, std::move(contexts), doc, pages));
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

PdfDocumentHandle::PdfDocumentHandle(QString path, std::unique_ptr<MuPdfContext> contexts,
                                     pdf_document* doc, int pageCount)
    : m_path(std::move(path)), m_contexts(std::move(contexts)), m_doc(doc), m_pageCount(pageCount)
{
}

PdfDocumentHandle::~PdfDocumentHandle()
{
    mupdfcalls::dropDocument(m_contexts->base(), m_doc);
}

std::optional<PageGeometry> PdfDocumentHandle::geometry(int number)
{
    fz_context* ctx = m_contexts->base();
    if (number < 1 || number > m_pageCount)
        return std::nullopt;
    RawPageBoxes raw;
    if (!mupdfcalls::readPageBoxes(ctx, m_doc, number - 1, &raw))
        return std::nullopt;
    return PageGeometry::fromRaw(raw);
}

fz_display_list* PdfDocumentHandle::record(int number, fz_matrix& pageCtm)
{
    fz_context* ctx = m_contexts->base();
    if (number < 1 || number > m_pageCount)
        return nullptr;
    return mupdfcalls::recordPage(ctx, m_doc, number - 1, &pageCtm);
}

void PdfDocumentHandle::dropDisplayList(fz_display_list* list)
{
    mupdfcalls::dropDisplayList(m_contexts->base(), list);
}

std::unique_ptr<MuPdfContext::Clone> PdfDocumentHandle::drawingContext() const
{
    return m_contexts->clone();
}
