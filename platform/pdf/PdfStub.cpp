// Placeholder until the MuPDF layer lands: nothing opens.
#include "pdf/CGOpenPDFDocumentMBS.h"
#include "pdf/DrawCGPDFDocumentMBS.h"

// Destroying a unique_ptr to this type needs its full definition, so even an empty class has to
// stand before the document's constructor and destructor below.
class PdfDocumentHandle {};

CGPDFPageMBS::CGPDFPageMBS(int number, CGRectMBS media, CGRectMBS crop, CGRectMBS bleed,
                           CGRectMBS trim, CGRectMBS art, int rotation)
    : m_number(number), m_media(media), m_crop(crop), m_bleed(bleed), m_trim(trim), m_art(art),
      m_rotation(rotation)
{
}
CGPDFDocumentMBS::CGPDFDocumentMBS(std::unique_ptr<PdfDocumentHandle> handle) : m_handle(std::move(handle)) {}
CGPDFDocumentMBS::~CGPDFDocumentMBS() = default;
int CGPDFDocumentMBS::PageCount() const { return 0; }
std::shared_ptr<CGPDFPageMBS> CGPDFDocumentMBS::Page(int) const { return nullptr; }
// The method returns a reference, so the string must outlive the call; a static local does, and
// all documents share it.
const QString& CGPDFDocumentMBS::path() const { static QString s; return s; }
std::shared_ptr<CGPDFDocumentMBS> CGOpenPDFDocumentMBS(const std::shared_ptr<fw::FolderItem>&) { return nullptr; }
QString lastOpenError() { return {}; }
bool DrawCGPDFDocumentMBS(fw::Graphics&, const CGPDFDocumentMBS&, const CGRectMBS&, int) { return false; }
