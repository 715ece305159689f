#pragma once
// One page procedure started on a worker OS thread now and collected later, so the render
// thread can draw PDF 2's page while it waits for PDF 1's: the two documents lock separately,
// and a page turn then costs about the longer of the two pages rather than their sum. The
// render thread waits for each page itself; no worker waits for another.
//
// In grey-value mode the worker also greys its page as soon as it is drawn, so the page that
// is done first is grey before the other is drawn, rather than both being greyed after. The
// two pages of a request share their sizes (PagePairSizes): once both are known, the page is
// greyed straight at the size the two are compared at. In a full run the worker that finishes
// the second page goes straight on to the difference picture (DiffAfterPages), which greys
// that page in the comparison's own pass; the worker then leaves its page ungreyed.
//
// The worker also times the drawing itself: with both pages drawn at once, the render thread's
// wait for the second page says nothing about how long that page took.
//
// Cancelling: the page belongs to its request's fw::Cancellation. Cancelling the request, or
// dropping the object uncollected, stops the page where it stands: a page not yet begun is
// skipped, MuPDF stops drawing within its current band (its abort cookie), and the greying is
// not begun or stops within a band of rows. The result then says `cancelled` and carries no picture. Everything the work
// needs is held by a state the worker shares, so a render thread killed before it collects
// the page simply drops the object.

#include "core/pdfRasterizationParams.h"
#include "engine/PageBoxRenderer.h"
#include "engine/PagePairSizes.h"
#include "framework/base/Cancellation.h"
#include "framework/threads/WorkerJob.h"

#include <chrono>
#include <memory>

class CGPDFDocumentMBS;
class DiffAfterPages;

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
        // The request was cancelled (or the page abandoned) before the page was done: no
        // picture and no failure.
        bool cancelled = false;
    };

    // What the two pages of one request share (either may be null): their sizes, and the
    // difference picture that the worker finishing the second page builds.
    struct Pair {
        std::shared_ptr<PagePairSizes> sizes;
        std::shared_ptr<DiffAfterPages> difference;
    };

    // Starts the page procedure for page `page` of `document` (1 or 2 as `documentNumber`)
    // on behalf of the request that `request` cancels (may be null: never cancelled).
    static std::shared_ptr<PendingPage> start(std::shared_ptr<CGPDFDocumentMBS> document,
                                              int documentNumber, qint32 page,
                                              const modGlobals::pdfRasterizationParams& params,
                                              qint64 maxPixels,
                                              std::shared_ptr<fw::Cancellation> request,
                                              fw::WorkPriority priority, Pair pair = {});

    // Abandons the page unless it was taken.
    ~PendingPage();
    PendingPage(const PendingPage&) = delete;
    PendingPage& operator=(const PendingPage&) = delete;

    // Inside a cooperative thread: waits (state Waiting, the user interface goes on) until
    // the page is done, and the difference picture when this page's worker builds it, and
    // returns the page. Once only.
    Result take();

private:
    struct State;

    PendingPage(std::shared_ptr<State> state, std::shared_ptr<fw::WorkerJob> job);

    std::shared_ptr<State> m_state;
    std::shared_ptr<fw::WorkerJob> m_job;
};
