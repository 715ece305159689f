#include "pdf/CGOpenPDFDocumentMBS.h"

#include "framework/files/FolderItem.h"
#include "pdf/PdfDocumentHandle.h"

namespace {

// Per OS thread, so an open on a worker never overwrites the reason the main thread reads.
PdfOpenError& lastError()
{
    thread_local PdfOpenError error;
    return error;
}

} // namespace

std::shared_ptr<CGPDFDocumentMBS> CGOpenPDFDocumentMBS(const std::shared_ptr<fw::FolderItem>& f)
{
    PdfOpenError& error = lastError();
    if (!f) {
        error = PdfOpenError(PdfOpenError::Kind::NoFile);
        return nullptr;
    }
    std::unique_ptr<PdfDocumentHandle> handle = PdfDocumentHandle::open(f->NativePath(), error);
    if (!handle)
        return nullptr;
    return std::make_shared<CGPDFDocumentMBS>(std::move(handle));
}

PdfOpenError lastOpenError()
{
    return lastError();
}
