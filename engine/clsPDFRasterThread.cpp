#include "engine/clsPDFRasterThread.h"

#include "core/modDebug.h"
#include "core/modGlobals.h"
#include "engine/DiffAfterPages.h"
#include "engine/DiffPictureBuilder.h"
#include "engine/PageBoxRenderer.h"
#include "engine/PendingPage.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/seams/Seams.h"
#include "pdf/CGPDFDocumentMBS.h"

#include <chrono>
#include <exception>
#include <utility>

clsPDFRasterThread::~clsPDFRasterThread()
{
    // The body uses this object's members while it waits for its workers.
    stopRun();
}

void clsPDFRasterThread::stopRun()
{
    if (state() == State::NotRunning)
        return;
    m_stopped = true;
    cancelWork();
    Kill();
}

void clsPDFRasterThread::cancelWork()
{
    m_cancel->cancel();
}

void clsPDFRasterThread::renewWork()
{
    m_cancel = std::make_shared<fw::Cancellation>();
    m_stageCancelled = false;
}

void clsPDFRasterThread::setProps(std::shared_ptr<CGPDFDocumentMBS> doc1,
                                  std::shared_ptr<CGPDFDocumentMBS> doc2, qint32 page1,
                                  qint32 page2, const modGlobals::pdfRasterizationParams& params,
                                  bool diffOnly)
{
    Request request{std::move(doc1), std::move(doc2), page1, page2, params, diffOnly};
    // A run still on the stack (its kill takes effect at its next switch point) goes on
    // reading its documents, pages, settings and cancellation: they are not rewritten under it.
    if (state() != State::NotRunning) {
        m_nextRequest = std::move(request);
        return;
    }
    m_nextRequest.reset();
    takeRequest(std::move(request));
}

void clsPDFRasterThread::takeRequest(Request request)
{
    pdf1.reset();
    pdf2.reset();
    pdf1 = std::move(request.doc1);
    pdf2 = std::move(request.doc2);
    pdf1Page = request.page1;
    pdf2Page = request.page2;
    theParams = request.params;
    doDiffPicOnly = request.diffOnly;
    m_pageSizes = std::make_shared<PagePairSizes>();
    renewWork();
    // The pictures held are not those of a full request until its run completes: a
    // difference-only request that replaces it before it has even begun renders the pages too.
    if (!request.diffOnly)
        m_fullRun = FullRun::Unfinished;
}

void clsPDFRasterThread::Event_Run()
{
    // The run before has left the stack: a request kept aside for this one is taken now.
    m_stopped = false;
    if (std::optional<Request> next = std::exchange(m_nextRequest, std::nullopt))
        takeRequest(std::move(*next));
    doRender();
}

void clsPDFRasterThread::doRender()
{
    m_failureText.clear();
    m_stageCancelled = false;
    if (!pdf1 || !pdf2) {
        handBack(p1, p2, nullptr, 0);
        return;
    }
    qint32 count = 0;
    std::shared_ptr<fw::Picture> diff;
    try {
        // After an unfinished full run the thread's pages are half new: only a full run
        // brings them together again.
        if (doDiffPicOnly && m_fullRun != FullRun::Unfinished) {
            // After the engine's release there is none to take the pictures from; none is
            // made for this run.
            const auto manager = clsPDFRasterizationManager::existingInstance();
            diff = timedDiffPic(manager ? manager->getP1() : nullptr,
                                manager ? manager->getP2() : nullptr, count);
        } else {
            diff = fullRun(count);
        }
    } catch (const std::exception& e) {
        // A plug-in member that is missing or memory that ran out on the way.
        setFailure(e);
    }
    // Cancelled without being killed: nothing of it is delivered.
    if (m_stageCancelled)
        return;
    if (!m_failureText.isEmpty()) {
        handBackFailure();
        return;
    }
    handBack(p1, p2, std::move(diff), count);
}

std::shared_ptr<fw::Picture> clsPDFRasterThread::fullRun(qint32& count)
{
    m_fullRun = FullRun::Unfinished;
    // Both pages are drawn at once, so each picture's timing line is what its own worker
    // measured rather than this thread's wait for it; so is the difference picture's, built
    // by the worker that finishes the second page.
    const auto difference = std::make_shared<DiffAfterPages>(theParams, fw::seams().ticks);
    const auto second = startPage(2, difference);
    const auto drawn1 = takePage(1, startPage(1, difference));
    if (!drawn1)
        return nullptr;
    logTiming(QStringLiteral("Picture 1"), *drawn1);
    const auto drawn2 = takePage(2, second);
    if (!drawn2)
        return nullptr;
    logTiming(QStringLiteral("Picture 2"), *drawn2);
    std::shared_ptr<fw::Picture> diff;
    if (std::optional<DiffAfterPages::Built> built = difference->take()) {
        diff = acceptDiffPic(std::move(built->output), count);
        if (m_failureText.isEmpty())
            logTiming(QStringLiteral("Difference picture"), built->time);
    } else {
        // Not built on the way: the request was cancelled just as the pages were done (the
        // stage notices it as any other), or the second page was never reported.
        diff = timedDiffPic(p1, p2, count);
    }
    if (!m_failureText.isEmpty())
        return nullptr;
    m_fullRun = FullRun::Complete;
    return diff;
}

std::shared_ptr<fw::Picture> clsPDFRasterThread::timedDiffPic(const std::shared_ptr<fw::Picture>& a,
                                                              const std::shared_ptr<fw::Picture>& b,
                                                              qint32& count)
{
    const auto start = fw::seams().ticks();
    auto diff = makeDiffPic(a, b, count);
    if (m_failureText.isEmpty())
        logTiming(QStringLiteral("Difference picture"), fw::seams().ticks() - start);
    return diff;
}

bool clsPDFRasterThread::renderPage(int documentNumber)
{
    return takePage(documentNumber, startPage(documentNumber)).has_value();
}

std::shared_ptr<PendingPage> clsPDFRasterThread::startPage(
    int documentNumber, std::shared_ptr<DiffAfterPages> difference) const
{
    return PendingPage::start(documentNumber == 1 ? pdf1 : pdf2, documentNumber,
                              documentNumber == 1 ? pdf1Page : pdf2Page, theParams, kMaxPagePixels,
                              m_cancel, workPriority(), {m_pageSizes, std::move(difference)});
}

std::optional<std::chrono::steady_clock::duration> clsPDFRasterThread::takePage(
    int documentNumber, const std::shared_ptr<PendingPage>& pending)
{
    PendingPage::Result result = pending->take();
    if (result.cancelled) {
        m_stageCancelled = true;
        return std::nullopt;
    }
    // The grey picture belongs to the rendered one: a new page drops the old page's.
    (documentNumber == 1 ? p1Grey : p2Grey) = std::move(result.grey);
    if (!result.page.picture) {
        setFailure(result.page.failure);
        return std::nullopt;
    }
    if (documentNumber == 1) {
        p1Rendered = result.page.picture;
        p1 = std::move(result.page.picture);
    } else {
        p2ZeroOffsets = result.page.picture;
        p2 = std::move(result.page.picture);
    }
    return result.drawingTime;
}

std::shared_ptr<fw::Picture> clsPDFRasterThread::makeDiffPic(const std::shared_ptr<fw::Picture>& a,
                                                             const std::shared_ptr<fw::Picture>& b,
                                                             qint32& count)
{
    return buildDiffPic(a, b, count, true);
}

std::shared_ptr<fw::Picture> clsPDFRasterThread::buildDiffPic(const std::shared_ptr<fw::Picture>& a,
                                                              const std::shared_ptr<fw::Picture>& b,
                                                              qint32& count, bool overlay)
{
    if (!a || !b)
        return nullptr;
    DiffPictureBuilder::Input input;
    input.page1 = p1Rendered ? p1Rendered : p1;
    input.page2 = p2ZeroOffsets;
    input.page1Grey = p1Grey;
    input.page2Grey = p2Grey;
    input.params = theParams;
    input.overlay = overlay;
    if (!input.page1 || !input.page2)
        return nullptr;
    return acceptDiffPic(
        fw::startOnWorker(
            [input, cancel = m_cancel] { return DiffPictureBuilder::build(input, cancel.get()); },
            workPriority())
            .wait(),
        count);
}

std::shared_ptr<fw::Picture> clsPDFRasterThread::acceptDiffPic(DiffPictureBuilder::Output out,
                                                               qint32& count)
{
    if (out.cancelled) {
        m_stageCancelled = true;
        return nullptr;
    }
    if (out.outOfMemory) {
        setFailure(QStringLiteral("There is not enough memory to compare PDF 1 page %1 with "
                                  "PDF 2 page %2.")
                       .arg(pdf1Page)
                       .arg(pdf2Page));
        return nullptr;
    }
    // In grey mode the pages as compared are the rendered pages' grey at the compared size:
    // kept for the next difference-only run (a page greyed in the comparison's own pass has
    // no other). PDF 2's is that of its shifted page when it was shifted.
    if (theParams.comparisonMode == 0) {
        p1Grey = out.p1;
        if (!DiffPictureBuilder::shiftsPdf2(theParams))
            p2Grey = out.p2;
    }
    p1 = std::move(out.p1);
    p2 = std::move(out.p2);
    if (!out.difference) {
        // Equal sizes and a mask of their size leave the comparer nothing to refuse; should
        // it refuse anyway, the pages show without a difference picture.
        modDebug::debug(QStringLiteral("The comparison of PDF 1 page %1 with PDF 2 page %2 "
                                       "failed (difference kind %3).")
                            .arg(pdf1Page)
                            .arg(pdf2Page)
                            .arg(out.differenceKind));
        count = 0;
        return nullptr;
    }
    count = out.count;
    return std::move(out.difference);
}

void clsPDFRasterThread::handBack(std::shared_ptr<fw::Picture> pic1,
                                  std::shared_ptr<fw::Picture> pic2,
                                  std::shared_ptr<fw::Picture> diff, qint32 count)
{
    // A run that outlives the engine reports to nobody: asking for the engine here would
    // make a new one after the program released it.
    if (const auto manager = clsPDFRasterizationManager::existingInstance())
        manager->rasterizationComplete(this, std::move(pic1), std::move(pic2), std::move(diff),
                                       count);
}

void clsPDFRasterThread::handBackFailure()
{
    handBack(nullptr, nullptr, nullptr, 0);
}

void clsPDFRasterThread::setFailure(const QString& text)
{
    m_failureText = text;
    modDebug::debug(text);
}

void clsPDFRasterThread::setFailure(const std::exception& e)
{
    setFailure(QStringLiteral("PDF 1 page %1 and PDF 2 page %2 could not be compared: %3")
                   .arg(pdf1Page)
                   .arg(pdf2Page)
                   .arg(QString::fromLocal8Bit(e.what())));
}

QString clsPDFRasterThread::formatSeconds(qint64 elapsedMicroseconds)
{
    QString text = QString::number(static_cast<double>(elapsedMicroseconds) / 1'000'000.0, 'f', 2);
    // The pattern has no mandatory digit before the point.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

void clsPDFRasterThread::logTiming(const QString& label,
                                   std::chrono::steady_clock::duration elapsed)
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    modDebug::debug(label + QStringLiteral(" took ") + formatSeconds(micros)
                    + QStringLiteral(" seconds"));
}
