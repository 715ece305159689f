#include "engine/PendingPage.h"

#include "engine/DiffPictureBuilder.h"
#include "framework/seams/Seams.h"
#include "framework/threads/RunOnWorker.h"
#include "framework/threads/WorkerPool.h"
#include "pdf/CGPDFDocumentMBS.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

struct PendingPage::State {
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    void run(const CGPDFDocumentMBS& document, int documentNumber, qint32 page,
             const modGlobals::pdfRasterizationParams& params, qint64 maxPixels,
             const Clock& clock);
    Result waitForResult();
    void finish(Result result);

    std::atomic<bool> abandoned{false};
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Result> result;
};

std::shared_ptr<PendingPage> PendingPage::start(std::shared_ptr<CGPDFDocumentMBS> document,
                                                int documentNumber, qint32 page,
                                                const modGlobals::pdfRasterizationParams& params,
                                                qint64 maxPixels)
{
    const auto state = std::make_shared<State>();
    // The worker reads its own copy of the clock: the seams are the GUI thread's to replace.
    fw::WorkerPool::instance().run(
        [state, document = std::move(document), documentNumber, page, params, maxPixels,
         clock = fw::seams().ticks] {
            state->run(*document, documentNumber, page, params, maxPixels, clock);
        },
        [] {});
    return std::shared_ptr<PendingPage>(new PendingPage(state));
}

PendingPage::PendingPage(std::shared_ptr<State> state) : m_state(std::move(state)) {}

PendingPage::~PendingPage()
{
    m_state->abandoned = true;
}

void PendingPage::State::run(const CGPDFDocumentMBS& document, int documentNumber, qint32 page,
                             const modGlobals::pdfRasterizationParams& params, qint64 maxPixels,
                             const Clock& clock)
{
    // An abandoned page is drawn or greyed only as far as it got before: nobody takes it.
    if (abandoned) {
        finish({});
        return;
    }
    Result made;
    const auto started = clock();
    try {
        made.page = PageBoxRenderer::render(document, documentNumber, page, params, maxPixels);
    } catch (const std::exception&) {
        made.page.failure =
            QStringLiteral("There is not enough memory to render PDF %1 page %2.")
                .arg(documentNumber)
                .arg(page);
    }
    made.drawingTime = clock() - started;
    if (made.page.picture && params.comparisonMode == 0 && !abandoned) {
        try {
            made.grey = DiffPictureBuilder::greyed(made.page.picture);
        } catch (const std::exception&) {
            // Left to the comparison, which greys the page itself and reports what went wrong
            // (a plug-in member missing, memory run out) as the run's failure.
            made.grey = nullptr;
        }
    }
    finish(abandoned ? Result() : std::move(made));
}

void PendingPage::State::finish(Result finished)
{
    const std::lock_guard<std::mutex> lock(mutex);
    result = std::move(finished);
    done.notify_all();
}

PendingPage::Result PendingPage::take()
{
    {
        // Already done: no need to involve a worker.
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->result)
            return *m_state->result;
    }
    return fw::runOnWorker([state = m_state] { return state->waitForResult(); });
}

PendingPage::Result PendingPage::State::waitForResult()
{
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [this] { return result.has_value(); });
    return *result;
}
