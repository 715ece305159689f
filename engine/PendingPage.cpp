#include "engine/PendingPage.h"

#include "engine/DiffAfterPages.h"
#include "engine/DiffPictureBuilder.h"
#include "engine/WorkStage.h"
#include "framework/seams/Seams.h"
#include "pdf/CGPDFDocumentMBS.h"

#include <functional>
#include <optional>

struct PendingPage::State {
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    State(std::shared_ptr<fw::Cancellation> requestCancel, Pair pagePair)
        : request(std::move(requestCancel)), pair(std::move(pagePair)),
          followRequest(request ? request->whenCancelled([this] { stop.cancel(); })
                                : fw::Cancellation::Hook())
    {
    }

    // The page, then the report to the pair's difference picture.
    void run(const CGPDFDocumentMBS& document, int documentNumber, qint32 page,
             const modGlobals::pdfRasterizationParams& params, qint64 maxPixels,
             const Clock& clock);
    void draw(const CGPDFDocumentMBS& document, int documentNumber, qint32 page,
              const modGlobals::pdfRasterizationParams& params, qint64 maxPixels,
              const Clock& clock);

    // Cancelled with the request, or on its own when the page is abandoned.
    fw::Cancellation stop;
    std::shared_ptr<fw::Cancellation> request;
    Pair pair;
    // Declared after `stop`, so it is unhooked before `stop` goes.
    fw::Cancellation::Hook followRequest;
    Result result; // written by the worker, read after the job is done
};

std::shared_ptr<PendingPage> PendingPage::start(std::shared_ptr<CGPDFDocumentMBS> document,
                                                int documentNumber, qint32 page,
                                                const modGlobals::pdfRasterizationParams& params,
                                                qint64 maxPixels,
                                                std::shared_ptr<fw::Cancellation> request,
                                                fw::WorkPriority priority, Pair pair)
{
    const auto state = std::make_shared<State>(std::move(request), std::move(pair));
    // The worker reads its own copy of the clock: the seams are the GUI thread's to replace.
    auto job = fw::WorkerJob::start(
        [state, document = std::move(document), documentNumber, page, params, maxPixels,
         clock = fw::seams().ticks] {
            state->run(*document, documentNumber, page, params, maxPixels, clock);
        },
        priority);
    return std::shared_ptr<PendingPage>(new PendingPage(state, std::move(job)));
}

PendingPage::PendingPage(std::shared_ptr<State> state, std::shared_ptr<fw::WorkerJob> job)
    : m_state(std::move(state)), m_job(std::move(job))
{
}

PendingPage::~PendingPage()
{
    if (!m_job->isDone())
        m_state->stop.cancel();
}

void PendingPage::State::run(const CGPDFDocumentMBS& document, int documentNumber, qint32 page,
                             const modGlobals::pdfRasterizationParams& params, qint64 maxPixels,
                             const Clock& clock)
{
    draw(document, documentNumber, page, params, maxPixels, clock);
    if (pair.difference)
        pair.difference->pageDone(documentNumber, result.page.picture, result.grey, stop);
}

void PendingPage::State::draw(const CGPDFDocumentMBS& document, int documentNumber, qint32 page,
                              const modGlobals::pdfRasterizationParams& params, qint64 maxPixels,
                              const Clock& clock)
{
    WorkStage::reached(WorkStage::Point::PageQueued, documentNumber, stop);
    // Queued work of a cancelled request is dropped before it starts.
    if (stop.isCancelled()) {
        result.cancelled = true;
        return;
    }
    Result made;
    const auto started = clock();
    WorkStage::reached(WorkStage::Point::PageDrawing, documentNumber, stop);
    try {
        made.page = PageBoxRenderer::render(document, documentNumber, page, params, maxPixels,
                                            &stop, [&](QSize size) {
                                                if (pair.sizes)
                                                    pair.sizes->setSize(documentNumber, size);
                                            });
    } catch (const std::exception&) {
        made.page.failure = QStringLiteral("There is not enough memory to render PDF %1 page %2.")
                                .arg(documentNumber)
                                .arg(page);
    }
    made.drawingTime = clock() - started;
    // A drawing cut short is no failure of the page; a page drawn whole is kept even when the
    // cancel came just after.
    if (!made.page.picture && stop.isCancelled()) {
        result.cancelled = true;
        return;
    }
    // The page done last is greyed by the comparison that follows on this worker, in its own
    // pass, rather than in one of its own before it.
    const bool greyedInComparison = pair.difference && pair.difference->otherPageDone();
    if (made.page.picture && params.comparisonMode == 0 && !stop.isCancelled()
        && !greyedInComparison) {
        try {
            const auto both = pair.sizes ? pair.sizes->sizes() : std::nullopt;
            // Cut short with the request: the page then goes without its grey picture.
            made.grey =
                both ? DiffPictureBuilder::greyed(
                    made.page.picture,
                    DiffPictureBuilder::comparedSize(both->first, both->second, params), &stop)
                     : DiffPictureBuilder::greyed(made.page.picture, &stop);
        } catch (const std::exception&) {
            // Left to the comparison, which greys the page itself and reports what went wrong
            // (a plug-in member missing, memory run out) as the run's failure.
            made.grey = nullptr;
        }
    }
    result = std::move(made);
}

PendingPage::Result PendingPage::take()
{
    m_job->wait();
    return std::move(m_state->result);
}
