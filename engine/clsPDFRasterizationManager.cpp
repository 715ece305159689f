// The engine's creation and end, and where it gets its thread objects.

#include "engine/clsPDFRasterizationManager.h"

#include "engine/clsPDFRasterThread.h"
#include "engine/clsPDFRasterThreadNice.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QCoreApplication>
#include <QTimer>

std::shared_ptr<clsPDFRasterizationManager> clsPDFRasterizationManager::myInstance;

namespace {

clsPDFRasterizationManager::RasterThreadFactory g_rasterFactory;
clsPDFRasterizationManager::AutoCheckThreadFactory g_autoCheckFactory;
clsPDFRasterizationManager::BeforeRenderHook g_beforeRender;

} // namespace

std::shared_ptr<clsPDFRasterizationManager> clsPDFRasterizationManager::getSingletonInstance(
    const std::shared_ptr<fw::FolderItem>& /*f*/)
{
    // Stored only once fully built, so a half-made engine is never handed out.
    if (!myInstance)
        myInstance = std::shared_ptr<clsPDFRasterizationManager>(new clsPDFRasterizationManager());
    return myInstance;
}

void clsPDFRasterizationManager::releaseSingletonInstance()
{
    // Taken out first: a thread of the dying engine that still reports (one not killed by the
    // destructor because the release runs on it, or one the engine had already let go) finds
    // no engine through existingInstance and delivers nothing; it neither reaches the engine
    // being torn down nor makes a new one.
    auto engine = std::move(myInstance);
    myInstance.reset();
    engine.reset();
    // The killed runs' pages may still be drawn, greyed or compared on workers, inside MuPDF
    // and the bundles: nothing that goes after the engine (the plug-in table, the bundles'
    // pools at exit) may go while they run.
    fw::WorkerPool::instance().waitForDone();
}

std::shared_ptr<clsPDFRasterizationManager> clsPDFRasterizationManager::existingInstance()
{
    return myInstance;
}

void clsPDFRasterizationManager::setThreadFactories(RasterThreadFactory raster,
                                                    AutoCheckThreadFactory autoCheck)
{
    g_rasterFactory = std::move(raster);
    g_autoCheckFactory = std::move(autoCheck);
}

void clsPDFRasterizationManager::setBeforeRenderHook(BeforeRenderHook hook)
{
    g_beforeRender = std::move(hook);
}

void clsPDFRasterizationManager::runBeforeRenderHook()
{
    if (g_beforeRender)
        g_beforeRender();
}

std::shared_ptr<clsPDFRasterThread> clsPDFRasterizationManager::makeRasterThread()
{
    if (g_rasterFactory)
        return g_rasterFactory();
    return std::make_shared<clsPDFRasterThread>();
}

std::shared_ptr<clsPDFRasterThreadNice> clsPDFRasterizationManager::makeAutoCheckThread()
{
    if (g_autoCheckFactory)
        return g_autoCheckFactory();
    return std::make_shared<clsPDFRasterThreadNice>();
}

clsPDFRasterizationManager::clsPDFRasterizationManager()
{
    readPrefs();
}

clsPDFRasterizationManager::~clsPDFRasterizationManager()
{
    // A running thread keeps itself alive and would report to an engine that is gone.
    // (One calling from its own body cannot be killed from here; when it reports, it finds
    // no engine: myInstance is already empty, and the threads never create one.)
    if (mRasterizer && !isCurrentThread(mRasterizer.get()))
        mRasterizer->stopRun();
    if (mAutoRasterizer && !isCurrentThread(mAutoRasterizer.get()))
        mAutoRasterizer->stopRun();
}

bool clsPDFRasterizationManager::isCurrentThread(const fw::Thread* thread)
{
    return thread && fw::Thread::current() == thread;
}

void clsPDFRasterizationManager::postToMainThread(
    std::function<void(clsPDFRasterizationManager&)> request)
{
    // The engine may have been released meanwhile; a new one knows nothing of the request.
    std::weak_ptr<clsPDFRasterizationManager> engine = myInstance;
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [engine = std::move(engine), request = std::move(request)] {
                           if (const auto alive = engine.lock())
                               request(*alive);
                       });
}

std::shared_ptr<clsPDFRasterizationManager> modGlobals::thePDFManager()
{
    return clsPDFRasterizationManager::getSingletonInstance(nullptr);
}
