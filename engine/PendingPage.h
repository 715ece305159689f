#pragma once
// One page procedure started on a worker OS thread now and collected later, so the render
// thread can draw PDF 2's page while it waits for PDF 1's: the two documents lock separately,
// and a page turn then costs about the longer of the two pages rather than their sum.
//
// In grey-value mode the worker also greys its page as soon as it is drawn, so the page that
// is done first is grey before the other is drawn, rather than both being greyed after.
//
// The worker also times the drawing itself: with both pages drawn at once, the render thread's
// wait for the second page says nothing about how long that page took.
//
// Everything the work needs is held by the object, which the worker shares: a render thread
// killed before it collects the page simply drops its reference, and the work runs to its
// end without touching the thread.

#include "core/pdfRasterizationParams.h"
#include "engine/PageBoxRenderer.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class CGPDFDocumentMBS;

class PendingPage : public std::enable_shared_from_this<PendingPage> {
public:
    struct Result {
        PageBoxRenderer::Result page;
        // The page in grey values when grey-value mode asked for it; null also when that
        // picture could not be made (the comparison then greys the page itself).
        std::shared_ptr<fw::Picture> grey;
        // From the start to the end of the page procedure (greying not included), by the clock
        // seam in force when the page was started.
        std::chrono::steady_clock::duration drawingTime{};
    };

    // Starts the page procedure for page `page` of `document` (1 or 2 as `documentNumber`).
    static std::shared_ptr<PendingPage> start(std::shared_ptr<CGPDFDocumentMBS> document,
                                              int documentNumber, qint32 page,
                                              const modGlobals::pdfRasterizationParams& params,
                                              qint64 maxPixels);

    // Inside a cooperative thread: waits (on a worker, so the user interface goes on) until
    // the page is done and returns it.
    Result take();

private:
    PendingPage() = default;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    void run(const CGPDFDocumentMBS& document, int documentNumber, qint32 page,
             const modGlobals::pdfRasterizationParams& params, qint64 maxPixels,
             const Clock& clock);
    Result waitForResult();

    std::mutex m_mutex;
    std::condition_variable m_done;
    std::optional<Result> m_result;
};
