// Render scheduling: the current page's render thread, the automatic check of all pages,
// and what the threads hand back.

#include "engine/clsPDFRasterizationManager.h"

#include "core/modDebug.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterThread.h"
#include "engine/clsPDFRasterThreadNice.h"
#include "framework/seams/Seams.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Interactive renders get ten turns for each of the check's, so moving through pages stays
// responsive during a long check.
constexpr int kRenderPriority = 10;
constexpr int kAutoCheckPriority = 1;

// Count recorded for a page of the check that could not be compared.
constexpr qint32 kPageNotCompared = -1;

// Set from posting a failure alert until the user has dismissed it: failures meanwhile (a
// slider dragged over a page that cannot be drawn) are logged but not stacked up as alerts.
bool g_failureAlertPending = false;

bool isRunning(const fw::Thread& thread)
{
    return thread.state() != fw::Thread::State::NotRunning;
}

} // namespace

void clsPDFRasterizationManager::startRun(clsPDFRasterThread& thread, qint32 page, bool diffOnly,
                                          int priority)
{
    // The thread gets its own copy of the settings: a change during the run affects only
    // the next one.
    thread.setProps(pdf1, pdf2, getActualPageNumPDF1(page), getActualPageNumPDF2(page),
                    mRasterParams, diffOnly);
    thread.setPriority(priority);
    thread.Run();
}

bool clsPDFRasterizationManager::deferredFromRenderThread(
    std::function<void(clsPDFRasterizationManager&)> request)
{
    if (!isCurrentThread(mRasterizer.get()))
        return false;
    postToMainThread(std::move(request));
    return true;
}

void clsPDFRasterizationManager::doRasterize(bool diffOnly)
{
    if (!getPDFsValid())
        return;
    if (deferredFromRenderThread(
            [diffOnly](clsPDFRasterizationManager& engine) { engine.doRasterize(diffOnly); }))
        return;
    fw::seams().setCursor(fw::CursorKind::Wait);
    // The first rendering needs somewhere to be seen: the application opens a viewer when
    // none is open, which subscribes as it opens.
    runBeforeRenderHook();

    // One object serves every request: it keeps the pictures a difference-only run starts
    // from.
    // The run it replaces is cancelled where it stands, on the workers too.
    if (!mRasterizer)
        mRasterizer = makeRasterThread();
    else
        mRasterizer->stopRun();
    m_rasterizerRequest = ++m_renderRequest;
    m_rasterizerPage = currentPageNum;
    startRun(*mRasterizer, currentPageNum, diffOnly, kRenderPriority);
    m_renderAwaited = true;
    holdAutoCheckForRender();
}

bool clsPDFRasterizationManager::renderInProgress() const
{
    return mRasterizer && isRunning(*mRasterizer);
}

void clsPDFRasterizationManager::holdAutoCheckForRender()
{
    // Once the hand-back has begun, nothing would release a hold placed now.
    if (mAutoRasterizer && m_renderAwaited && renderInProgress())
        mAutoRasterizer->holdForInteractive();
}

void clsPDFRasterizationManager::releaseAutoCheck()
{
    m_renderAwaited = false;
    if (mAutoRasterizer)
        mAutoRasterizer->releaseAfterInteractive();
}

void clsPDFRasterizationManager::doAutocheck()
{
    if (isCurrentThread(mAutoRasterizer.get())) {
        postToMainThread([](clsPDFRasterizationManager& engine) { engine.doAutocheck(); });
        return;
    }
    mAutoCheckResults.assign(1, 0);
    currentAutoCheckPageNum = 1;
    // Without a page to compare there is nothing to check (a start page beyond the end).
    if (!getPDFsValid() || getNumPages() < 1)
        return;
    fw::seams().setCursor(fw::CursorKind::Wait);
    if (!mAutoRasterizer)
        mAutoRasterizer = makeAutoCheckThread();
    else
        mAutoRasterizer->stopRun();
    autoCheckInProgress = true;
    m_dropAutoCheckReport = false;
    startRun(*mAutoRasterizer, 1, false, kAutoCheckPriority);
    holdAutoCheckForRender();
}

void clsPDFRasterizationManager::cancelAutoCheck(bool flag)
{
    autoCheckInProgress = false;
    // Once the results no longer apply, no later cancel makes the page in progress count.
    m_dropAutoCheckReport = m_dropAutoCheckReport || flag;
    notifyListenersAutoCheckCancelled(flag);
}

void clsPDFRasterizationManager::rasterizationComplete(clsPDFRasterThread* thread,
                                                       std::shared_ptr<fw::Picture> pic1,
                                                       std::shared_ptr<fw::Picture> pic2,
                                                       std::shared_ptr<fw::Picture> diff,
                                                       qint32 count)
{
    // A stopped run still on the stack may get this far before it unwinds: its request was
    // replaced, and the newer request's hand-back is the one that counts (and releases the
    // check).
    if (!thread || thread->stopped())
        return;
    if (thread == mRasterizer.get()) {
        // The current page is done: the check goes on.
        releaseAutoCheck();
        // A run requested before the last clear belongs to documents that are gone.
        if (m_rasterizerRequest != m_renderRequest)
            return;
        if (!thread->failureText().isEmpty()) {
            // Pictures of another page must not stay on screen as if they were this one's.
            reportRenderFailure(m_rasterizerPage, thread->failureText());
            p1.reset();
            p2.reset();
            pDiff.reset();
            mNumDiffPixels = 0;
            notifyListenersNewPix();
            return;
        }
        renderComplete(std::move(pic1), std::move(pic2), std::move(diff), count);
        notifyListenersNewPix();
    } else if (mAutoRasterizer && thread == mAutoRasterizer.get()) {
        autoCheckPageComplete(thread->failureText().isEmpty() ? count : kPageNotCompared);
    }
    // Results of any other thread are dropped.
}

void clsPDFRasterizationManager::renderComplete(std::shared_ptr<fw::Picture> pic1,
                                                std::shared_ptr<fw::Picture> pic2,
                                                std::shared_ptr<fw::Picture> diff, qint32 count)
{
    // A run that did not render a document's page (difference only) keeps its picture.
    if (pic1)
        p1 = std::move(pic1);
    if (pic2)
        p2 = std::move(pic2);
    pDiff = std::move(diff);
    mNumDiffPixels = count;
}

void clsPDFRasterizationManager::reportRenderFailure(qint32 page, const QString& reason)
{
    modDebug::debug(QStringLiteral("Page %1 could not be compared: %2").arg(page).arg(reason));
    // The alert runs a modal loop; shown from the main thread once this run has handed back,
    // not from inside the render thread.
    if (g_failureAlertPending)
        return;
    g_failureAlertPending = true;
    const QString message = QStringLiteral("Page %1 could not be compared.").arg(page);
    QTimer::singleShot(0, QCoreApplication::instance(), [message, reason] {
        modGlobals::doErrorAlert(message, reason, nullptr, false);
        g_failureAlertPending = false;
    });
}

void clsPDFRasterizationManager::autoCheckPageComplete(qint32 count)
{
    if (!autoCheckInProgress) {
        // Cancelled: the page in progress has finished; its count is not added.
        finishAutoCheck();
        return;
    }
    const qint32 page = currentAutoCheckPageNum;
    if (page < 1)
        return;
    if (mAutoCheckResults.size() <= static_cast<size_t>(page))
        mAutoCheckResults.resize(static_cast<size_t>(page) + 1, 0);
    mAutoCheckResults[static_cast<size_t>(page)] = count;

    // Reaching or passing the page count ends the check: a start page changed during the
    // check may leave fewer pages than already done.
    const bool last = page >= getNumPages();
    notifyListenersAutoCheckProgress();
    if (last) {
        // A check ended this way stays marked running until it is cancelled or restarted.
        finishAutoCheck();
        return;
    }
    if (!autoCheckInProgress) {
        // Cancelled while the listeners heard of this page. The page in progress was this one,
        // now done, so the check ends here with the same results it would report after one
        // more page (whose count a cancelled check drops): the window leaves "Page k of n" at
        // once instead of a page later, and no page is rendered for nothing.
        finishAutoCheck();
        return;
    }
    currentAutoCheckPageNum = page + 1;
    if (!getPDFsValid())
        return;
    // Each further page runs on a thread of its own; this one ends when the call returns.
    mAutoRasterizer = makeAutoCheckThread();
    startRun(*mAutoRasterizer, currentAutoCheckPageNum, false, kAutoCheckPriority);
    holdAutoCheckForRender();
}

void clsPDFRasterizationManager::finishAutoCheck()
{
    // The end is always reported, so that the check's window leaves its "Page k of n"; once
    // the documents were replaced or cleared, none of the results gathered applies any more.
    if (m_dropAutoCheckReport)
        mAutoCheckResults.assign(1, 0);
    notifyListenersAutoCheckComplete();
    fw::seams().setCursor(fw::CursorKind::Standard);
}

qint32 clsPDFRasterizationManager::getNumDiffPixels() const
{
    return mNumDiffPixels;
}

std::shared_ptr<fw::Picture> clsPDFRasterizationManager::getP1() const
{
    return p1;
}

std::shared_ptr<fw::Picture> clsPDFRasterizationManager::getP2() const
{
    return p2;
}

std::shared_ptr<fw::Picture> clsPDFRasterizationManager::getPDiff() const
{
    return pDiff;
}
