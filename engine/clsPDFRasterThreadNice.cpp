// Placeholder until the automatic-check thread lands.
#include "engine/clsPDFRasterThreadNice.h"

void clsPDFRasterThreadNice::doRender()
{
    clsPDFRasterThread::doRender();
}

std::shared_ptr<fw::Picture> clsPDFRasterThreadNice::makeDiffPic(
    const std::shared_ptr<fw::Picture>&, const std::shared_ptr<fw::Picture>&, qint32&)
{
    return nullptr;
}
