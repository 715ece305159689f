#pragma once
// The comparison engine: one object for the whole program (reached through
// modGlobals::thePDFManager) that owns the two open documents, their start pages, the
// current comparison page, the comparison settings, the current page's last pictures and
// the listeners. It renders and compares nothing on the main thread: each request for the
// current page runs its render thread, and the automatic check of all pages runs one page
// after the other on low-priority threads.
//
// Comparison page n shows page n + start - 1 of each document.
//
// Threads: every operation is called on the main thread except rasterizationComplete (on the
// reporting render or check thread). The framework's threads are cooperative, so nothing is
// locked. Listener calls run on the thread that causes them and yield after each listener.
// A listener called on the render thread may still turn the page, set a start page or ask
// for a rendering: such a request is carried out whole, later, from the main thread, and until
// then the page number and start pages stay those of the pictures shown.
//
// Sources: clsPDFRasterizationManager.cpp creation, end and the thread objects;
// ...Documents.cpp the documents, start pages, page mapping and page moves; ...Listeners.cpp
// the listener list and the notifications; ...Margins.cpp the ignored bands from a page box;
// ...Rendering.cpp render scheduling, the automatic check and what the threads hand back;
// ...Settings.cpp the comparison settings, their storage and the unit of measure.

#include "core/pdfRasterizationParams.h"
#include "engine/EngineClassInfo.h"
#include "framework/base/LiveObject.h"
#include "framework/graphics/Picture.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CGPDFDocumentMBS;
class clsPDFRasterThread;
class clsPDFRasterThreadNice;
class ifPDFRasterListener;
namespace fw {
class FolderItem;
class Thread;
} // namespace fw

class clsPDFRasterizationManager {
public:
    // The engine, created (and its settings read) on the first call. `f` is not used.
    static std::shared_ptr<clsPDFRasterizationManager> getSingletonInstance(
        const std::shared_ptr<fw::FolderItem>& f = nullptr);
    // Drops the engine (module finalisation; tests start from a fresh one). Its threads are
    // killed, and the call returns only once every work they handed to workers has ended;
    // the next getSingletonInstance creates a new engine.
    static void releaseSingletonInstance();
    // The engine if there is one; never creates one. What the render and check threads report
    // through: a run that outlives the engine must not bring up a new one.
    static std::shared_ptr<clsPDFRasterizationManager> existingInstance();

    // Where the engine gets its thread objects; tests put threads with a scripted doRender
    // here. Empty functions restore the real classes.
    using RasterThreadFactory = std::function<std::shared_ptr<clsPDFRasterThread>()>;
    using AutoCheckThreadFactory = std::function<std::shared_ptr<clsPDFRasterThreadNice>()>;
    static void setThreadFactories(RasterThreadFactory raster, AutoCheckThreadFactory autoCheck);

    // Called on the main thread by every render request of the current page, before its
    // render thread starts. The application object installs one at start-up that opens the
    // first viewer window when none is open; the engine itself knows nothing of windows. An
    // empty function removes the hook.
    using BeforeRenderHook = std::function<void()>;
    static void setBeforeRenderHook(BeforeRenderHook hook);

    ~clsPDFRasterizationManager();
    clsPDFRasterizationManager(const clsPDFRasterizationManager&) = delete;
    clsPDFRasterizationManager& operator=(const clsPDFRasterizationManager&) = delete;

    // ---- Operations, in the class's table order ----

    // Takes the four ignored bands from how far a trim (0), crop (1) or bleed (2) box of PDF 1
    // (pdfNumber 1) or PDF 2 (2) lies inside the rendered box on the current page.
    void applyBoxToIgnoreMargins(qint32 pdfNumber, qint32 boxKind);
    // Ends the automatic check; `flag` True when its results no longer apply.
    void cancelAutoCheck(bool flag);
    // Forgets both documents and the current pictures.
    void clear();
    // Starts the automatic check from comparison page 1.
    void doAutocheck();
    // Requests a rendering of the current page; with diffOnly only the difference picture is
    // rebuilt from the pictures last rendered.
    void doRasterize(bool diffOnly);
    qint32 getActualPageNumPDF1(qint32 n) const;
    qint32 getActualPageNumPDF2(qint32 n) const;
    qint32 getCurrentPage() const;
    qint32 getNumDiffPixels() const;
    // Number of comparison pages: 0 unless both documents are open.
    qint32 getNumPages() const;
    // The current page's last pictures, shared (never changed after hand-over); none before
    // the first result.
    std::shared_ptr<fw::Picture> getP1() const;
    std::shared_ptr<fw::Picture> getP2() const;
    qint32 getPDF1PageCount() const;
    qint32 getPDF1Start() const;
    qint32 getPDF2PageCount() const;
    qint32 getPDF2Start() const;
    bool getPDFsValid() const;
    std::shared_ptr<fw::Picture> getPDiff() const;
    // A copy of the settings.
    modGlobals::pdfRasterizationParams getRasterParams() const;
    qint32 getUOM() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void notifyListenersAutoCheckCancelled(bool flag);
    void notifyListenersAutoCheckComplete();
    void notifyListenersAutoCheckProgress();
    void notifyListenersNewPix();
    void notifyListenersParamsChanged();
    // Every run of a render or check thread that is not killed ends here, on that thread.
    void rasterizationComplete(clsPDFRasterThread* thread, std::shared_ptr<fw::Picture> pic1,
                               std::shared_ptr<fw::Picture> pic2, std::shared_ptr<fw::Picture> diff,
                               qint32 count);
    // Puts the five lasting settings into the settings store's memory.
    void savePrefs();
    void setPage(qint32 n);
    void setPDF1(const std::shared_ptr<fw::FolderItem>& f);
    void setPDF1Start(qint32 page);
    void setPDF2(const std::shared_ptr<fw::FolderItem>& f);
    void setPDF2Start(qint32 page);
    void setRasterParams(const modGlobals::pdfRasterizationParams& params);
    void setUOM(qint32 uom);
    void subscribe(ifPDFRasterListener* listener);
    void unsubscribe(ifPDFRasterListener* listener);

    // ---- Public members ----

    bool autoCheckInProgress = false;
    qint32 currentAutoCheckPageNum = 0;
    // Element k: changed-pixel count of comparison page k; element 0 holds 0.
    std::vector<qint32> mAutoCheckResults;

protected:
    void notifyListenersNewUOM();
    // Opens one file; on failure logs the reason, alerts the user with "Failed to open PDF
    // file!" and an explanation naming the file and what is wrong with it, and returns none.
    std::shared_ptr<CGPDFDocumentMBS> openfile(const std::shared_ptr<fw::FolderItem>& f);

    qint32 currentPageNum = 1;
    std::shared_ptr<clsPDFRasterThreadNice> mAutoRasterizer;
    qint32 mNumDiffPixels = 0;
    std::shared_ptr<clsPDFRasterThread> mRasterizer;
    modGlobals::pdfRasterizationParams mRasterParams;
    qint32 mUOM = 0;
    std::shared_ptr<fw::Picture> p1;
    std::shared_ptr<fw::Picture> p2;
    std::shared_ptr<CGPDFDocumentMBS> pdf1;
    qint32 pdf1StartPage = 0;
    std::shared_ptr<CGPDFDocumentMBS> pdf2;
    qint32 pdf2StartPage = 0;
    std::shared_ptr<fw::Picture> pDiff;

    // One entry per subscription, so a listener subscribed twice has two entries and one
    // unsubscribe removes only the first.
    struct ListenerEntry {
        ifPDFRasterListener* listener;
        std::weak_ptr<const void> token;
        quint64 serial;
    };
    std::vector<ListenerEntry> theListeners;

private:
    // Reads the settings (the class's Constructor).
    clsPDFRasterizationManager();

    // Settings as they stand with no settings file: red, TrimBox, tolerance 0.15, factor 1,
    // grey values, no margins, no offsets.
    static modGlobals::pdfRasterizationParams defaultParams();
    // Reads the five lasting settings; values the controls could never produce keep their
    // defaults.
    void readPrefs();

    // The current page brought within 1..getNumPages (1 when there are no comparison pages).
    qint32 clampedPage(qint32 n) const;
    // Stores a document's start page and renders again when it changed; `ok` is whether the
    // value may be taken at all.
    void changeStart(qint32& start, qint32 page, bool ok);
    // setPDF1 and setPDF2 for one document and its start page.
    void setDocument(std::shared_ptr<CGPDFDocumentMBS>& pdf, qint32& start,
                     const std::shared_ptr<fw::FolderItem>& f);

    // Calls every listener still subscribed whose object is still alive, from a snapshot of
    // the list taken at the start, in the given direction, yielding after each call.
    enum class Walk { Down, Up };
    void walkListeners(Walk order, const std::function<void(ifPDFRasterListener&)>& call);
    bool isSubscribed(quint64 serial) const;
    // Forgets entries whose listener is gone without unsubscribing.
    void dropDeadListeners();

    // Whether `thread` is the cooperative thread running this code: killing it from here
    // would unwind the caller too, so such requests are posted to the main thread instead.
    static bool isCurrentThread(const fw::Thread* thread);
    void postToMainThread(std::function<void(clsPDFRasterizationManager&)> request);
    // Asked from within the render thread's own run (a listener of its results), a request
    // that renders is posted to the main thread whole, and true is returned: killing the
    // thread here would abandon this very request, and what the request changes (the page
    // number) must change together with the rendering that shows it.
    bool deferredFromRenderThread(std::function<void(clsPDFRasterizationManager&)> request);

    // Whether the current page's render thread is running.
    bool renderInProgress() const;
    // The automatic check never delays the current page: while it renders, the check's page
    // in progress is cut short and held, and taken up again once the render has handed back
    // (or was given up by clear). Only the newest request's hand-back releases the check, so
    // the check is held only while that hand-back is still to come (m_renderAwaited): a check
    // started, or a check page done, while the render thread hands its results to the
    // listeners goes on at once.
    void holdAutoCheckForRender();
    void releaseAutoCheck();

    // One run of a render or check thread, prepared and started at the given priority.
    void startRun(clsPDFRasterThread& thread, qint32 page, bool diffOnly, int priority);
    void renderComplete(std::shared_ptr<fw::Picture> pic1, std::shared_ptr<fw::Picture> pic2,
                        std::shared_ptr<fw::Picture> diff, qint32 count);
    void autoCheckPageComplete(qint32 count);
    // Tells the user (once, from the main thread) why the current page could not be shown.
    void reportRenderFailure(qint32 page, const QString& reason);
    // Ends the check: autoCheckComplete (with no results once they no longer apply) and the
    // standard pointer.
    void finishAutoCheck();

    static std::shared_ptr<clsPDFRasterThread> makeRasterThread();
    static void runBeforeRenderHook();
    static std::shared_ptr<clsPDFRasterThreadNice> makeAutoCheckThread();

    quint64 m_nextListenerSerial = 0;
    // Render requests: every request and every clear takes a new number; results of a run
    // whose request is no longer the newest are dropped, so a render started before clear
    // cannot bring the old pictures back.
    quint64 m_renderRequest = 0;
    quint64 m_rasterizerRequest = 0;
    // The comparison page the render thread's current run shows.
    qint32 m_rasterizerPage = 0;
    // Set by every render request, cleared when its run begins to hand back and by clear.
    bool m_renderAwaited = false;
    // Set by a cancel whose results no longer apply: the page still in progress then ends the
    // check with no results. Cleared by the next check.
    bool m_dropAutoCheckReport = false;

    static std::shared_ptr<clsPDFRasterizationManager> myInstance;

    // Lists the engine among the live objects under its registered class name.
    fw::LiveObject m_liveObject{EngineClassInfo::manager().name};
};

namespace modGlobals {

// The comparison engine, created on first use; every window, menu handler and render thread
// reaches it only through here.
std::shared_ptr<clsPDFRasterizationManager> thePDFManager();

} // namespace modGlobals
