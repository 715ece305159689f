#include "app/App.h"

#include "framework/base/UnhandledException.h"

App::App() = default;
App::~App() = default;

App* App::registeredApp()
{
    return qobject_cast<App*>(fw::Application::registered());
}

App& App::instance()
{
    App* app = registeredApp();
    if (app == nullptr)
        throw fw::NilObjectException(QStringLiteral("The application object does not exist."));
    return *app;
}

// The commands themselves come with the windows they drive (controller, viewers, help,
// about, updates); until then each is bound and reports the command as handled.
bool App::About_Action() { return true; }
bool App::FileOpen_Action() { return true; }
bool App::helpCheckForUpdates_Action() { return true; }
bool App::HelpEmailBugReportComment_Action() { return true; }
bool App::HelpGoToWebSite_Action() { return true; }
bool App::helpSparkleUpdatePrefs_Action() { return true; }
bool App::MoveFirst_Action() { return true; }
bool App::MoveLast_Action() { return true; }
bool App::MoveNext_Action() { return true; }
bool App::MovePrevious_Action() { return true; }
bool App::QVRXHelp_Action() { return true; }
bool App::ViewCloseView_Action() { return true; }
bool App::ViewNewView_Action() { return true; }
