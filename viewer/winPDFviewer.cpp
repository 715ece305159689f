#include "viewer/winPDFviewer.h"

#include "app/App.h"
#include "app/Menu_2_0.h"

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
    titleSelf();
}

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
    if (auto* app = App::registeredApp())
        app->saveWindowProps(this);
}

void winPDFviewer::Event_Close()
{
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
