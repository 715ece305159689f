#include "engine/PendingPage.h"

#include "engine/DiffPictureBuilder.h"
#include "framework/seams/Seams.h"
#include "framework/threads/RunOnWorker.h"
#include "framework/threads/WorkerPool.h"
#include "pdf/CGPDFDocumentMBS.h"

std::shared_ptr<PendingPage> PendingPage::start(std::shared_ptr<CGPDFDocumentMBS> document,
                                                int documentNumber, qint32 page,
                                                const modGlobals::pdfRasterizationParams& params,
                                                qint64 maxPixels)
{
    const std::shared_ptr<PendingPage> pending(new PendingPage());
    // The worker reads its own copy of the clock: the seams are the GUI thread's to replace.
    fw::WorkerPool::instance().run(
        [pending, document = std::move(document), documentNumber, page, params, maxPixels,
         clock = fw::seams().ticks] {
            pending->run(*document, documentNumber, page, params, maxPixels, clock);
        },
        [] {});
    return pending;
}

void PendingPage::run(const CGPDFDocumentMBS& document, int documentNumber, qint32 page,
                      const modGlobals::pdfRasterizationParams& params, qint64 maxPixels,
                      const Clock& clock)
{
    Result result;
    const auto started = clock();
    try {
        result.page = PageBoxRenderer::render(document, documentNumber, page, params, maxPixels);
    } catch (const std::exception&) {
        result.page.failure =
            QStringLiteral("There is not enough memory to render PDF %1 page %2.")
                .arg(documentNumber)
                .arg(page);
    }
    result.drawingTime = clock() - started;
    if (result.page.picture && params.comparisonMode == 0) {
        try {
            result.grey = DiffPictureBuilder::greyed(result.page.picture);
        } catch (const std::exception&) {
            // Left to the comparison, which greys the page itself and reports what went wrong
            // (a plug-in member missing, memory run out) as the run's failure.
            result.grey = nullptr;
        }
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_result = std::move(result);
    m_done.notify_all();
}

PendingPage::Result PendingPage::take()
{
    {
        // Already done: no need to involve a worker.
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_result)
            return *m_result;
    }
    return fw::runOnWorker([self = shared_from_this()] { return self->waitForResult(); });
}

PendingPage::Result PendingPage::waitForResult()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_result.has_value(); });
    return *m_result;
}
