/*
 * Runs one page's check as three stages, page of document 1, page of document 2, comparison, each
 * reached only if the one before returned true. A hold from the main thread cancels the stage's
 * work, and the loop around each stage then runs it again.
 */
#include "engine/clsPDFRasterThreadNice.h"

#include "pdf/CGPDFDocumentMBS.h"

#include <exception>

void clsPDFRasterThreadNice::doRender()
{
    m_failureText.clear();
    qint32 count = 0;
    if (pdf1 && pdf2) {
        try {
            if (resumable([this] { return renderPage(1); })) {
                Sleep(kPauseMilliseconds, false);
                if (resumable([this] { return renderPage(2); })) {
                    Sleep(kPauseMilliseconds, false);
                    // Only the count leaves the page.
                    resumable([this, &count] {
                        // Reset inside the stage, since a repeat after a hold must not start from
                        // a partial count.
                        count = 0;
                        makeDiffPic(p1, p2, count);
                        return true;
                    });
                }
            }
        } catch (const std::exception& e) {
            setFailure(e);
        }
        if (!m_failureText.isEmpty()) {
            handBackFailure();
            return;
        }
    }
    // Also reached without both documents, with count still 0.
    handBack(p1, p2, nullptr, count);
}

template <class Stage>
bool clsPDFRasterThreadNice::resumable(Stage stage)
{
    for (;;) {
        const bool done = stage();
        if (!stageCancelled())
            return done;
        // Held meanwhile: this turn comes once the thread is released.
        renewWork();
    }
}

void clsPDFRasterThreadNice::holdForInteractive()
{
    if (state() == State::NotRunning || state() == State::Suspended)
        return;
    // Cancelled before suspending, so the resumed stage finds stageCancelled set and is repeated.
    cancelWork();
    Suspend();
}

void clsPDFRasterThreadNice::releaseAfterInteractive()
{
    Resume();
}

std::shared_ptr<fw::Picture> clsPDFRasterThreadNice::makeDiffPic(
    const std::shared_ptr<fw::Picture>& a, const std::shared_ptr<fw::Picture>& b, qint32& count)
{
    return buildDiffPic(a, b, count, false);
}
