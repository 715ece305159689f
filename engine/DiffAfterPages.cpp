/*
 * Counts the page reports under a mutex and lets the second one build the difference picture
 * outside the lock, which relies on one report per page and on take() being called only after both
 * have returned.
 */
#include "engine/DiffAfterPages.h"

DiffAfterPages::DiffAfterPages(const modGlobals::pdfRasterizationParams& params, Clock clock)
    : m_clock(std::move(clock))
{
    m_input.params = params;
    m_input.overlay = true;
}

void DiffAfterPages::pageDone(int documentNumber, std::shared_ptr<fw::Picture> picture,
                              std::shared_ptr<fw::Picture> grey, fw::Cancellation& stop)
{
    {
        // Storing and counting share one lock, so the thread that raises the count to 2 also sees
        // the other page's pictures.
        const std::lock_guard<std::mutex> lock(m_mutex);
        (documentNumber == 1 ? m_input.page1 : m_input.page2) = std::move(picture);
        (documentNumber == 1 ? m_input.page1Grey : m_input.page2Grey) = std::move(grey);
        if (++m_pagesDone < 2)
            return;
    }
    // The second page: the first one's report is complete, and nobody else writes any more.
    if (!m_input.page1 || !m_input.page2 || stop.isCancelled())
        return;
    try {
        const auto start = m_clock();
        DiffPictureBuilder::Output output = DiffPictureBuilder::build(m_input, &stop);
        m_built = Built{std::move(output), m_clock() - start};
    } catch (...) {
        m_error = std::current_exception();
    }
}

bool DiffAfterPages::otherPageDone() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_pagesDone > 0;
}

std::optional<DiffAfterPages::Built> DiffAfterPages::take()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The exchange clears the error, so it is thrown once; a further take() finds m_built empty.
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
    return std::exchange(m_built, std::nullopt);
}
