#include "pdf/CGOpenPDFDocumentMBS.h"

#include "framework/files/FolderItem.h"
#include "pdf/PdfDocumentHandle.h"

namespace {

// Per OS thread, so an open on a worker never overwrites the reason the main thread reads.
QString& lastError()
{
    thread_local QString error;
    return error;
}

} // namespace

std::shared_ptr<CGPDFDocumentMBS> CGOpenPDFDocumentMBS(const std::shared_ptr<fw::FolderItem>& f)
{
    QString& error = lastError();
    if (!f) {
        error = QStringLiteral("no file given");
        return nullptr;
    }
    std::unique_ptr<PdfDocumentHandle> handle = PdfDocumentHandle::open(f->NativePath(), error);
    if (!handle)
        return nullptr;
    error.clear();
    return std::make_shared<CGPDFDocumentMBS>(std::move(handle));
}

QString lastOpenError()
{
    return lastError();
}
