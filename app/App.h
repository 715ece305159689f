#pragma once
// The application object: exactly one per process, made by the start-up sequence and reached
// everywhere through App::instance(). It receives the application's lifecycle events and
// handles the application-wide menu commands.

#include "framework/app/Application.h"

class App : public fw::Application {
    Q_OBJECT
public:
    App();
    ~App() override;

    // The registered application object. Throws fw::NilObjectException when there is none,
    // which is what every caller would do with a missing application object.
    static App& instance();
    // The registered application object or nullptr.
    static App* registeredApp();

    // Menu command handlers, bound by menu item name at start-up. Each is named after its
    // item, followed by "_Action", and returns true (handled).
    bool About_Action();
    bool FileOpen_Action();
    bool helpCheckForUpdates_Action();
    bool HelpEmailBugReportComment_Action();
    bool HelpGoToWebSite_Action();
    bool helpSparkleUpdatePrefs_Action();
    bool MoveFirst_Action();
    bool MoveLast_Action();
    bool MoveNext_Action();
    bool MovePrevious_Action();
    bool QVRXHelp_Action();
    bool ViewCloseView_Action();
    bool ViewNewView_Action();
};
