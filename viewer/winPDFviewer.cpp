#include "viewer/winPDFviewer.h"

#include "app/App.h"
#include "app/Menu_2_0.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"

#include <QtMath>

winPDFviewer::winPDFviewer(winPDFviewer* other) : fw::Window(QStringLiteral("winPDFviewer"))
{
    setWindowMenuBar(Menu_2_0::instance());
    mViewParams.scale = 1.0;
    resize(600, 700);
    titleSelf();
    if (other != nullptr)
        syncToWindow(other);
}

void winPDFviewer::setPDFbeingDisplayed(int which)
{
    mPDFBeingDisplayed = which;
    switch (which) {
    case 0:
        mPictureName = QStringLiteral("PDF 1");
        break;
    case 1:
        mPictureName = QStringLiteral("PDF 2");
        break;
    case 2:
        mPictureName = QStringLiteral("Difference");
        break;
    default:
        break;
    }
    titleSelf();
    renderChanged();
    if (auto* app = App::registeredApp())
        app->saveWindowProps(this);
}

void winPDFviewer::syncToWindow(winPDFviewer* other)
{
    if (other == nullptr)
        return;
    resize(other->size());
    mViewParams = other->mViewParams;
    titleSelf();
}

void winPDFviewer::renderChanged()
{
    readEnginePicture();
    titleSelf();
}

void winPDFviewer::readEnginePicture()
{
    const auto engine = modGlobals::thePDFManager();
    if (!engine)
        return;
    switch (mPDFBeingDisplayed) {
    case 0:
        mPicture = engine->getP1();
        break;
    case 1:
        mPicture = engine->getP2();
        break;
    case 2:
        mPicture = engine->getPDiff();
        break;
    default:
        break;
    }
    mNumDiffPixels = engine->getNumDiffPixels();
    update();
}

void winPDFviewer::newPixReady()
{
    readEnginePicture();
}

void winPDFviewer::uomChanged(qint32 uom)
{
    mUOM = uom;
}

void winPDFviewer::autoCheckCancelled(bool /*flag*/) {}
void winPDFviewer::autoCheckComplete(const std::vector<qint32>& /*results*/) {}
void winPDFviewer::autoCheckProgress(qint32 /*numPages*/, qint32 /*page*/, qint32 /*count*/) {}
void winPDFviewer::paramsChanged() {}

void winPDFviewer::setViewParams(const modGlobals::pdfViewParams& params)
{
    mViewParams = params;
    titleSelf();
    synchOthersToMe();
}

void winPDFviewer::titleSelf()
{
    setTitle(mPictureName + QStringLiteral(" @ ")
             + QString::number(qRound(mViewParams.scale * 100)) + QStringLiteral(" %"));
}

void winPDFviewer::synchOthersToMe()
{
    auto* app = App::registeredApp();
    if (app != nullptr && app->areWindwsSynched())
        app->synchToMe(this);
}

void winPDFviewer::Event_Open()
{
    // Subscribed before anything else is asked of the engine, so a viewer the engine opens
    // while it delivers a rendering also receives that rendering.
    const auto engine = modGlobals::thePDFManager();
    if (engine)
        engine->subscribe(this);
    newPixReady();
    if (auto* app = App::registeredApp())
        app->saveWindowProps(this);
    if (engine)
        mUOM = engine->getUOM();
}

void winPDFviewer::Event_Close()
{
    if (const auto engine = modGlobals::thePDFManager())
        engine->unsubscribe(this);
    if (auto* app = App::registeredApp())
        app->closeWindow(this);
}

void winPDFviewer::Event_Activate()
{
    if (auto* app = App::registeredApp())
        app->activeWindow = this;
}

void winPDFviewer::Event_Moved()
{
    if (auto* app = App::registeredApp())
        app->saveWindowProps(this);
}

void winPDFviewer::Event_Resized()
{
    if (auto* app = App::registeredApp())
        app->saveWindowProps(this);
    synchOthersToMe();
}
