#pragma once
// The render thread of the current page: renders the page of both documents at the chosen
// resolution, cuts the chosen page box out of each, builds the difference picture and hands
// everything to the engine (clsPDFRasterizationManager::rasterizationComplete). The engine
// keeps one object for the life of the program and reruns it for every request, killing a
// run still in progress; a difference-only run rebuilds the difference from the pictures of
// the last run without rendering.
//
// Drawing and comparing run on worker OS threads while this cooperative thread waits, so
// the windows stay responsive during a render.

#include "app/pdfRasterizationParams.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

#include <QString>
#include <memory>

class CGPDFDocumentMBS;

class clsPDFRasterThread : public fw::Thread {
public:
    // Largest page picture, in pixels: three pictures of the largest page (A0 at 300 ppi is
    // about 140 million pixels) still fit comfortably in memory.
    static constexpr qint64 kMaxPagePixels = 160'000'000;

    clsPDFRasterThread() = default;
    // Kills a run still in progress, then releases both documents and the pictures.
    ~clsPDFRasterThread() override;

    // Releases the two documents held, then stores the six values. The pictures stay.
    void setProps(std::shared_ptr<CGPDFDocumentMBS> doc1, std::shared_ptr<CGPDFDocumentMBS> doc2,
                  qint32 page1, qint32 page2, const modGlobals::pdfRasterizationParams& params,
                  bool diffOnly);

    // One run; everything it produces reaches the engine through rasterizationComplete,
    // exactly once per run that is not killed.
    virtual void doRender();

    // Why the last run produced no pictures ("" when it did): the page and the reason, for
    // the engine's alert and log.
    const QString& failureText() const { return mFailureText; }

    bool doDiffPicOnly = false;
    std::shared_ptr<CGPDFDocumentMBS> pdf1;
    qint32 pdf1Page = 0;
    std::shared_ptr<CGPDFDocumentMBS> pdf2;
    qint32 pdf2Page = 0;
    modGlobals::pdfRasterizationParams theParams;
    std::shared_ptr<fw::Picture> p1;
    std::shared_ptr<fw::Picture> p2;
    std::shared_ptr<fw::Picture> p2ZeroOffsets;

protected:
    void Event_Run() override;

    // The difference picture of the thread's p1 and p2 (replacing both on the way), and the
    // number of differing pixels in `count`. nullptr when a or b is none.
    virtual std::shared_ptr<fw::Picture> makeDiffPic(const std::shared_ptr<fw::Picture>& a,
                                                      const std::shared_ptr<fw::Picture>& b,
                                                      qint32& count);

    QString mFailureText;
};
