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
// Everything the work needs is held by a state that the worker shares: a render thread killed
// before it collects the page simply drops the object, and the work runs to its end without
// touching the thread. Dropping the object uncollected abandons the page: the worker skips
// whatever it has not begun yet (the drawing when it has not started, the greying), so a run
// given up after a refused page or a quick page turn leaves as little work behind as it can.
// What is left still runs on the shared worker pool, which the program's end waits for.

#include "core/pdfRasterizationParams.h"
#include "engine/PageBoxRenderer.h"

#include <chrono>
#include <memory>

class CGPDFDocumentMBS;

class PendingPage {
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

    // Abandons the page unless it was taken.
    ~PendingPage();
    PendingPage(const PendingPage&) = delete;
    PendingPage& operator=(const PendingPage&) = delete;

    // Inside a cooperative thread: waits (on a worker, so the user interface goes on) until
    // the page is done and returns it.
    Result take();

private:
    struct State;

    explicit PendingPage(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
};
