// Placeholder until the render thread lands.
#include "engine/clsPDFRasterThread.h"

#include "app/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"
#include "pdf/CGPDFDocumentMBS.h"

clsPDFRasterThread::~clsPDFRasterThread()
{
    Kill();
}

void clsPDFRasterThread::setProps(std::shared_ptr<CGPDFDocumentMBS> doc1,
                                  std::shared_ptr<CGPDFDocumentMBS> doc2, qint32 page1,
                                  qint32 page2, const modGlobals::pdfRasterizationParams& params,
                                  bool diffOnly)
{
    pdf1 = std::move(doc1);
    pdf2 = std::move(doc2);
    pdf1Page = page1;
    pdf2Page = page2;
    theParams = params;
    doDiffPicOnly = diffOnly;
}

void clsPDFRasterThread::Event_Run()
{
    doRender();
}

void clsPDFRasterThread::doRender()
{
    if (auto manager = modGlobals::thePDFManager())
        manager->rasterizationComplete(this, p1, p2, nullptr, 0);
}

std::shared_ptr<fw::Picture> clsPDFRasterThread::makeDiffPic(const std::shared_ptr<fw::Picture>&,
                                                             const std::shared_ptr<fw::Picture>&,
                                                             qint32&)
{
    return nullptr;
}
