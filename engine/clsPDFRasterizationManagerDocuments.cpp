// The two documents, their start pages, the mapping from comparison pages to document pages,
// the current page and the page moves.

#include "engine/clsPDFRasterizationManager.h"

#include "core/modDebug.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterThread.h"
#include "engine/clsPDFRasterThreadNice.h"
#include "framework/files/FolderItem.h"
#include "framework/threads/Thread.h"
#include "pdf/CGOpenPDFDocumentMBS.h"

#include <algorithm>

std::shared_ptr<CGPDFDocumentMBS> clsPDFRasterizationManager::openfile(
    const std::shared_ptr<fw::FolderItem>& f)
{
    if (!f)
        return nullptr;
    auto doc = CGOpenPDFDocumentMBS(f);
    if (!doc) {
        const PdfOpenError error = lastOpenError();
        modDebug::debug(QStringLiteral("Could not open %1: %2").arg(f->NativePath(), error.text()));
        modGlobals::doErrorAlert(QStringLiteral("Failed to open PDF file!"),
                                 error.explanation(f->Name()), nullptr, false);
    }
    return doc;
}

void clsPDFRasterizationManager::setPDF1(const std::shared_ptr<fw::FolderItem>& f)
{
    setDocument(pdf1, pdf1StartPage, f);
}

void clsPDFRasterizationManager::setPDF2(const std::shared_ptr<fw::FolderItem>& f)
{
    setDocument(pdf2, pdf2StartPage, f);
}

void clsPDFRasterizationManager::setDocument(std::shared_ptr<CGPDFDocumentMBS>& pdf, qint32& start,
                                             const std::shared_ptr<fw::FolderItem>& f)
{
    if (!f)
        return;
    // The old document goes also when the new one cannot be opened.
    pdf = openfile(f);
    // A new document always starts at its first page, which every open document has.
    changeStart(start, 1, true);
    setPage(1);
}

void clsPDFRasterizationManager::setPDF1Start(qint32 page)
{
    if (deferredFromRenderThread(
            [page](clsPDFRasterizationManager& engine) { engine.setPDF1Start(page); }))
        return;
    changeStart(pdf1StartPage, page, pdf1 && page >= 1 && page <= getPDF1PageCount());
}

void clsPDFRasterizationManager::setPDF2Start(qint32 page)
{
    if (deferredFromRenderThread(
            [page](clsPDFRasterizationManager& engine) { engine.setPDF2Start(page); }))
        return;
    changeStart(pdf2StartPage, page, pdf2 && page >= 1 && page <= getPDF2PageCount());
}

void clsPDFRasterizationManager::changeStart(qint32& start, qint32 page, bool ok)
{
    // A start page the document does not have would make every rendering ask for pages
    // that are not there: it is refused and the previous one stays.
    if (!ok || page == start)
        return;
    start = page;
    // Fewer comparison pages may remain than the current page number.
    currentPageNum = clampedPage(currentPageNum);
    doRasterize(false);
}

qint32 clsPDFRasterizationManager::getPDF1Start() const
{
    return pdf1StartPage;
}

qint32 clsPDFRasterizationManager::getPDF2Start() const
{
    return pdf2StartPage;
}

qint32 clsPDFRasterizationManager::getActualPageNumPDF1(qint32 n) const
{
    return n + pdf1StartPage - 1;
}

qint32 clsPDFRasterizationManager::getActualPageNumPDF2(qint32 n) const
{
    return n + pdf2StartPage - 1;
}

qint32 clsPDFRasterizationManager::getPDF1PageCount() const
{
    return pdf1 ? pdf1->PageCount() : 0;
}

qint32 clsPDFRasterizationManager::getPDF2PageCount() const
{
    return pdf2 ? pdf2->PageCount() : 0;
}

bool clsPDFRasterizationManager::getPDFsValid() const
{
    return pdf1 && pdf2;
}

qint32 clsPDFRasterizationManager::getNumPages() const
{
    if (!getPDFsValid())
        return 0;
    return std::min(getPDF1PageCount() - pdf1StartPage + 1, getPDF2PageCount() - pdf2StartPage + 1);
}

qint32 clsPDFRasterizationManager::getCurrentPage() const
{
    return currentPageNum;
}

qint32 clsPDFRasterizationManager::clampedPage(qint32 n) const
{
    return std::max(1, std::min(n, getNumPages()));
}

void clsPDFRasterizationManager::setPage(qint32 n)
{
    if (deferredFromRenderThread([n](clsPDFRasterizationManager& engine) { engine.setPage(n); }))
        return;
    currentPageNum = clampedPage(n);
    doRasterize(false);
}

void clsPDFRasterizationManager::moveFirst()
{
    if (getNumPages() > 0)
        setPage(1);
}

void clsPDFRasterizationManager::moveLast()
{
    const qint32 pages = getNumPages();
    if (pages > 0)
        setPage(pages);
}

void clsPDFRasterizationManager::moveNext()
{
    if (currentPageNum < getNumPages())
        setPage(currentPageNum + 1);
}

void clsPDFRasterizationManager::movePrevious()
{
    if (currentPageNum > 1)
        setPage(currentPageNum - 1);
}

void clsPDFRasterizationManager::clear()
{
    // A render still running would bring the old pictures back when it finishes.
    ++m_renderRequest;
    if (mRasterizer && !isCurrentThread(mRasterizer.get()))
        mRasterizer->stopRun();
    releaseAutoCheck();

    p1.reset();
    p2.reset();
    pDiff.reset();
    pdf1.reset();
    pdf2.reset();
    if (autoCheckInProgress)
        cancelAutoCheck(true);
    notifyListenersParamsChanged();
    notifyListenersNewPix();
}
