#pragma once
// Opens a PDF file. nullptr when the file is missing, unreadable, not a PDF, broken beyond
// repair, encrypted with a password, or has no pages; the reason goes to lastOpenError().
// Never throws and never crashes on hostile input.

#include "pdf/CGPDFDocumentMBS.h"
#include "pdf/PdfOpenError.h"

#include <memory>

namespace fw {
class FolderItem;
}

std::shared_ptr<CGPDFDocumentMBS> CGOpenPDFDocumentMBS(const std::shared_ptr<fw::FolderItem>& f);

// Why the last open on this OS thread failed; no failure after a success.
PdfOpenError lastOpenError();
