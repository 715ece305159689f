#include "engine/clsPDFRasterThreadNice.h"

#include "pdf/CGPDFDocumentMBS.h"

#include <exception>

void clsPDFRasterThreadNice::doRender()
{
    mFailureText.clear();
    qint32 count = 0;
    if (pdf1 && pdf2) {
        try {
            if (renderPage(1)) {
                Sleep(kPauseMilliseconds, false);
                if (renderPage(2)) {
                    Sleep(kPauseMilliseconds, false);
                    // Only the count leaves the page.
                    makeDiffPic(p1, p2, count);
                }
            }
        } catch (const std::exception& e) {
            setFailure(e);
        }
        if (!mFailureText.isEmpty()) {
            handBackFailure();
            return;
        }
    }
    handBack(p1, p2, nullptr, count);
}

std::shared_ptr<fw::Picture> clsPDFRasterThreadNice::makeDiffPic(
    const std::shared_ptr<fw::Picture>& a, const std::shared_ptr<fw::Picture>& b, qint32& count)
{
    return buildDiffPic(a, b, count, false);
}
