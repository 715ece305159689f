#include "app/App.h"

#include "about/BuildVersion.h"
#include "about/winAbout.h"
#include "controller/winController.h"
#include "controls/PictureViewContainer.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/base/UnhandledException.h"

App::App()
{
    // The first rendering needs somewhere to be seen: the engine asks before every render,
    // and the application opens a viewer when none is open (it subscribes as it opens).
    clsPDFRasterizationManager::setBeforeRenderHook([this] {
        if (getViewerWindowCount() == 0)
            makeNewViewerWindow();
    });
    // A picture view follows the pointer only in the active viewer; the controls know windows
    // only as widgets, so they ask the registered application object.
    PictureViewContainer::setActiveViewerQuery([this](const QWidget* window) {
        return registeredApp() == this && isActiveViewer(window);
    });
    // OK in the about box: with no viewer open, the controller comes back in front and
    // enables its controls anew.
    winAbout::setAfterOKHook([] {
        const App* app = registeredApp();
        if (app != nullptr && app->getViewWindowCount() > 0)
            return;
        winController* controller = winController::instance();
        controller->hide();
        controller->Show();
    });
}

App::~App()
{
    clsPDFRasterizationManager::setBeforeRenderHook({});
    PictureViewContainer::setActiveViewerQuery({});
    winAbout::setAfterOKHook({});
}

App* App::registeredApp()
{
    return qobject_cast<App*>(fw::Application::registered());
}

QString App::ShortVersion()
{
    return buildShortVersion();
}

App& App::instance()
{
    App* app = registeredApp();
    if (app == nullptr)
        throw fw::NilObjectException(QStringLiteral("The application object does not exist."));
    return *app;
}
