#pragma once
// The render thread of the current page: renders the page of both documents at the chosen
// resolution, cuts the chosen page box out of each, builds the difference picture and hands
// everything to the engine (clsPDFRasterizationManager::rasterizationComplete). The engine
// keeps one object for the life of the program and reruns it for every request, killing a
// run still in progress; a difference-only run rebuilds the difference from the pictures of
// the last run without rendering.
//
// Drawing and comparing run on worker OS threads while this cooperative thread waits, so
// the windows stay responsive during a render. Every run is a request with a cancellation of
// its own: stopRun cancels the run's work on the workers where it stands (queued work is
// dropped, MuPDF stops drawing, the difference picture stops between its steps) and kills the
// run, so a newer request never queues behind an abandoned one. A cancelled run delivers
// nothing.
//
// A kill cannot always take effect at once: a run whose body is further down the stack (a
// listener of its hand-back opened a modal loop, in which the next request arrives) unwinds
// only at its next switch point. Until then it keeps its own request: setProps holds the new
// one back until the next run begins, and the engine ignores what a stopped run reports.

#include "core/pdfRasterizationParams.h"
#include "engine/DiffPictureBuilder.h"
#include "engine/EngineClassInfo.h"
#include "engine/PagePairSizes.h"
#include "framework/base/Cancellation.h"
#include "framework/base/LiveObject.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerJob.h"

#include <QString>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

class CGPDFDocumentMBS;
class DiffAfterPages;
class PendingPage;

class clsPDFRasterThread : public fw::Thread {
public:
    // Largest page picture, in pixels: three pictures of the largest page (A0 at 300 ppi is
    // about 140 million pixels) still fit comfortably in memory.
    static constexpr qint64 kMaxPagePixels = 160'000'000;

    clsPDFRasterThread() : clsPDFRasterThread(EngineClassInfo::rasterThread()) {}
    // Kills a run still in progress, then releases both documents and the pictures.
    ~clsPDFRasterThread() override;

    // Cancels the run's work on the workers and kills the run, if one is in progress. The
    // object may be set up and run again at once.
    void stopRun();
    // Whether the run in progress was stopped: it hands back nothing that counts.
    bool stopped() const { return m_stopped; }

    // Releases the two documents held, then stores the six values. The pictures stay. The
    // run that follows is a new request with a cancellation of its own. While a stopped run
    // is still on the stack, the values are kept aside and stored when the next run begins.
    void setProps(std::shared_ptr<CGPDFDocumentMBS> doc1, std::shared_ptr<CGPDFDocumentMBS> doc2,
                  qint32 page1, qint32 page2, const modGlobals::pdfRasterizationParams& params,
                  bool diffOnly);

    // One run; everything it produces reaches the engine through rasterizationComplete,
    // exactly once per run that is not killed. A run that cannot render a page hands back
    // no pictures and a count of 0 and says why in failureText. A difference-only request
    // after a full request that did not complete (killed before or during its run, or
    // failed) renders both pages again.
    virtual void doRender();

    // Why the last run produced no pictures ("" when it did), naming the document, the page
    // and the reason, e.g. "PDF 2 has no page 12.", for the engine's alert. Cleared when a
    // run starts.
    const QString& failureText() const { return m_failureText; }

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
    // Lists the object among the live objects as an object of `liveClass`, a subclass.
    explicit clsPDFRasterThread(const fw::ClassInfo& liveClass) : m_liveObject(liveClass.name) {}

    void Event_Run() override;

    // The difference picture of the thread's pages (replacing p1 and p2 by the pictures as
    // compared), and the number of differing pixels in `count`. nullptr when a or b is none,
    // when the thread has no pages of its own, or when the comparer refuses; a picture that
    // cannot be made also sets failureText.
    virtual std::shared_ptr<fw::Picture> makeDiffPic(const std::shared_ptr<fw::Picture>& a,
                                                     const std::shared_ptr<fw::Picture>& b,
                                                     qint32& count);

    // What both threads share: the difference picture with or without the overlay of both
    // pages and the marked bands.
    std::shared_ptr<fw::Picture> buildDiffPic(const std::shared_ptr<fw::Picture>& a,
                                              const std::shared_ptr<fw::Picture>& b, qint32& count,
                                              bool overlay);

    // Which of the workers' queued work goes first: the current page's is interactive.
    virtual fw::WorkPriority workPriority() const { return fw::WorkPriority::Interactive; }

    // Cancels the work of the run in progress (not the run itself); the run finds its stage
    // cut short (stageCancelled).
    void cancelWork();
    // A new cancellation for the stages still to come, after the last one was cancelled.
    void renewWork();
    // Whether the last page or difference stage was cut short by a cancel rather than done
    // or failed; such a stage set neither pictures nor failureText.
    bool stageCancelled() const { return m_stageCancelled; }
    // Whether the work of the run in progress has been cancelled (stopped or held).
    bool workCancelled() const { return m_cancel->isCancelled(); }

    // The page procedure for PDF 1 (into p1Rendered and p1) or PDF 2 (into p2ZeroOffsets and
    // p2), on a worker. False after a failure, with failureText set and logged, and when the
    // stage was cancelled.
    bool renderPage(int documentNumber);
    // The same in two steps: the page procedure starts on a worker at once, and its result is
    // stored when it is taken. takePage gives the time the worker spent drawing the page, or
    // none after a failure. With `difference`, the worker that finishes the second of the two
    // pages builds the difference picture there.
    std::shared_ptr<PendingPage> startPage(
        int documentNumber, std::shared_ptr<DiffAfterPages> difference = nullptr) const;
    std::optional<std::chrono::steady_clock::duration> takePage(
        int documentNumber, const std::shared_ptr<PendingPage>& pending);

    // The one report of a run to the engine.
    virtual void handBack(std::shared_ptr<fw::Picture> pic1, std::shared_ptr<fw::Picture> pic2,
                          std::shared_ptr<fw::Picture> diff, qint32 count);
    // The report of a run that could not produce its pictures: none, and a count of 0.
    void handBackFailure();
    // Records why the run failed, for the engine and the log.
    void setFailure(const QString& text);
    // A failure nobody expected on the way (a plug-in member missing, memory run out).
    void setFailure(const std::exception& e);

    // Seconds as the timing lines show them: two decimals, no leading zero below one second.
    static QString formatSeconds(qint64 elapsedMicroseconds);
    // "<label> took <seconds> seconds" to the diagnostics log.
    static void logTiming(const QString& label, std::chrono::steady_clock::duration elapsed);

    // PDF 1's page as rendered, before grey conversion or size equalising: every difference
    // picture starts from it, as PDF 2's starts from p2ZeroOffsets, so a change of mode or
    // offsets without a new rendering never compares a converted page with an unconverted one.
    std::shared_ptr<fw::Picture> p1Rendered;
    // p1Rendered and p2ZeroOffsets in grey values, at their own or the compared size, when the
    // page workers or the last comparison made them (grey-value mode); every later comparison
    // in that mode reuses them.
    std::shared_ptr<fw::Picture> p1Grey;
    std::shared_ptr<fw::Picture> p2Grey;

    QString m_failureText;

private:
    // What setProps stores.
    struct Request {
        std::shared_ptr<CGPDFDocumentMBS> doc1, doc2;
        qint32 page1 = 0;
        qint32 page2 = 0;
        modGlobals::pdfRasterizationParams params;
        bool diffOnly = false;
    };
    void takeRequest(Request request);

    std::shared_ptr<fw::Cancellation> m_cancel = std::make_shared<fw::Cancellation>();
    bool m_stageCancelled = false;
    bool m_stopped = false;
    // A request that arrived while a stopped run was still on the stack, for the next run.
    std::optional<Request> m_nextRequest;
    // The page sizes of the current request, shared by its two page workers (a request's
    // pages are drawn again after a cancel; their sizes stay the same).
    std::shared_ptr<PagePairSizes> m_pageSizes = std::make_shared<PagePairSizes>();

    // Whether the pictures the thread holds are those of the last full request: one that was
    // killed (even before its run began) or failed leaves them old or half new, and a
    // difference-only run on them would show the old page under the new page number.
    enum class FullRun { None, Unfinished, Complete };
    FullRun m_fullRun = FullRun::None;
    fw::LiveObject m_liveObject;

    std::shared_ptr<fw::Picture> fullRun(qint32& count);
    // The difference picture a worker built (into p1 and p2 as compared, and `count`), or
    // none when the request was cancelled, a picture could not be made (failureText) or the
    // comparer refused.
    std::shared_ptr<fw::Picture> acceptDiffPic(DiffPictureBuilder::Output out, qint32& count);
    // makeDiffPic with its "Difference picture" timing line (none after a failure).
    std::shared_ptr<fw::Picture> timedDiffPic(const std::shared_ptr<fw::Picture>& a,
                                              const std::shared_ptr<fw::Picture>& b, qint32& count);
};
