#include "app/AppStart.h"

#include "about/clsHSSUUpdater.h"
#include "app/App.h"
#include "app/Menu.h"
#include "app/Menu_2_0.h"
#include "controller/winController.h"
#include "core/FileTypes.h"
#include "core/PluginTable.h"
#include "core/modDebug.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/app/QtApplication.h"
#include "framework/base/UnhandledException.h"
#include "help/LumadocGlobals.h"

#include <QPointer>
#include <QVector>
#include <memory>

namespace AppStart {
namespace {

std::unique_ptr<App> g_app;

// Marks each start-up step for the event observer, so the order can be followed.
void step(const char* name)
{
    fw::Application::observeEvent(QString::fromLatin1(name));
}

// On Wayland a program may neither place its own windows nor read the keyboard before it has
// input, so remembered window positions and Shift at launch would not work there. Where an X
// server runs beside Wayland, use it instead, unless the user chose a platform.
void preferX11Platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace

int Main(int argc, char** argv)
{
    preferX11Platform();
    fw::QtApplication runtime(argc, argv);
    InitModules();
    int status = 0;
    try {
        status = Startup();
        if (status == 0)
            status = App::instance().runEventLoop();
    } catch (...) {
        // A handled exception has quit the application with the status it chose.
        if (!fw::handleUnhandledException(std::current_exception()))
            status = 1;
        else if (App* app = App::registeredApp())
            status = app->exitStatus();
    }
    FinalizeModules();
    return status;
}

void InitModules()
{
    step("InitModules");
    modDebug::subscribers.clear();
    modDebug::gDebuggingON = true;
    LumadocGlobals::initialize();
}

int Startup()
{
    if (!InitPlugins())
        return 1;
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
    MakeDefaultView();
    return 0;
}

bool InitPlugins()
{
    step("InitPlugins");
    return PluginTable::load();
}

void InitFileTypes()
{
    step("InitFileTypes");
    FileTypes::Initialize();
}

void NewAppInstance()
{
    step("NewAppInstance");
    g_app = std::make_unique<App>();
    g_app->setMenuBar(Menu::instance());
    g_app->registerAsApplication();
}

void ApplicationAddMenuHandlers()
{
    step("ApplicationAddMenuHandlers");
    App& app = App::instance();
    auto& table = app.menuHandlers();
    const auto bind = [&table, &app](const char* name, bool (App::*handler)()) {
        table.bind(QString::fromLatin1(name), [&app, handler] { return (app.*handler)(); });
    };
    bind("About", &App::About_Action);
    bind("FileOpen", &App::FileOpen_Action);
    bind("helpCheckForUpdates", &App::helpCheckForUpdates_Action);
    bind("HelpEmailBugReportComment", &App::HelpEmailBugReportComment_Action);
    bind("HelpGoToWebSite", &App::HelpGoToWebSite_Action);
    bind("helpSparkleUpdatePrefs", &App::helpSparkleUpdatePrefs_Action);
    bind("MoveFirst", &App::MoveFirst_Action);
    bind("MoveLast", &App::MoveLast_Action);
    bind("MoveNext", &App::MoveNext_Action);
    bind("MovePrevious", &App::MovePrevious_Action);
    bind("QVRXHelp", &App::QVRXHelp_Action);
    bind("ViewCloseView", &App::ViewCloseView_Action);
    bind("ViewNewView", &App::ViewNewView_Action);
}

void MakeDefaultView()
{
    step("MakeDefaultView");
    winController::instance();
}

void FinalizeModules()
{
    step("FinalizeModules");
    // Windows still open belong to the application that is going away.
    if (g_app) {
        QVector<QPointer<fw::Window>> open;
        for (auto* window : g_app->windows())
            open.append(window);
        for (const auto& window : open)
            delete window.data();
    }
    if (auto* controller = winController::existing())
        delete controller;
    // After the windows, which unsubscribe as they go, and before everything else: its
    // threads are killed and the pages they left on workers are waited for, so nothing below
    // (nor the exit handlers after Main, which take the bundles' worker pools down) goes while
    // a page is still being drawn or compared.
    clsPDFRasterizationManager::releaseSingletonInstance();
    FileTypes::release();
    Menu_2_0::release();
    Menu::release();
    modGlobals::gThePrefs.reset();
    modDebug::finalize();
    LumadocGlobals::finalize();
    clsHSSUUpdater::releaseSingletonInstance();
    g_app.reset();
}

} // namespace AppStart
