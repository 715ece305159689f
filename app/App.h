#pragma once
// The application object: exactly one per process, made by the start-up sequence and reached
// everywhere through App::instance(). It receives the application's lifecycle events, handles
// the application-wide menu commands and keeps the list of open viewer windows.
//
// Sources: App.cpp construction and the accessors; AppLifecycle.cpp the lifecycle events
// (Open, Close, Activate, Deactivate, unhandled exceptions) and saving the settings;
// AppMenuCommands.cpp the application-wide menu commands and the enabling of their items;
// AppViewerList.cpp the viewer list, its View-menu entries and keeping the viewers in step.

#include "framework/app/Application.h"
#include "framework/graphics/Picture.h"
#include "os/SystemSources.h"

#include <QPointer>
#include <QStringList>
#include <QVector>
#include <memory>

class winPDFviewer;
namespace fw {
class Window;
}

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
    // The application's short version ("0.1.0"), from the build.
    static QString ShortVersion();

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

    // Which page moves the Page menu offers with `pages` comparison pages at page `current`:
    // backward is First and Previous, forward is Next and Last.
    struct PageMoves {
        bool backward = false;
        bool forward = false;
    };
    static PageMoves pageMovesEnabled(qint32 pages, qint32 current);

    // Loads the custom logo into mCustomGraphic when both of its files are there and readable.
    void getCustomGraphic();
    // Gives the diagnostics log its error-code table.
    void initErrors();
    // Writes the settings file; tells the user when that fails.
    void saveAppPrefs();

    // The explanation of the fatal alert for an exception whose recorded call stack is
    // `frames` (innermost first).
    static QString unhandledExceptionText(const QStringList& frames);

    // The viewer-window list.
    void makeNewViewerWindow();
    void closeWindow(winPDFviewer* w);
    void saveWindowProps(winPDFviewer* w);
    bool areWindwsSynched() const { return mWindowsSynched; }
    void setSynch(bool flag, winPDFviewer* w);
    void synchToMe(winPDFviewer* w);
    int getViewerWindowCount() const { return static_cast<int>(theWindows.size()); }
    int getViewWindowCount() const { return static_cast<int>(theWindows.size()); }
    void notifyRenderChange();
    // The listed viewers in list order.
    const QVector<winPDFviewer*>& viewerWindows() const { return theWindows; }

    // The viewer activated last; cleared when that viewer closes, so no command acts on a
    // closed window.
    QPointer<winPDFviewer> activeWindow;
    // Whether `window` is activeWindow (for controls, which know windows only as widgets).
    bool isActiveViewer(const QWidget* window) const;
    // The optional custom logo shown by the controller window; null when there is none.
    std::shared_ptr<fw::Picture> mCustomGraphic;
    // Where the bug-report mail reads the description of the user's system: the running
    // system unless a test describes another.
    os::SystemSources systemSources;

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Deactivate() override;
    bool Event_UnhandledException(std::exception_ptr error) override;
    // Enables New View, Close View and the page moves and refreshes the viewers' View-menu
    // entries, all in the application's bar.
    void Event_EnableMenuItems() override;

    bool mWindowsSynched = false;
    QVector<winPDFviewer*> theWindows;

private:
    void addViewMenuEntry(winPDFviewer* w, int index);
    void removeViewMenuEntries(winPDFviewer* w);

    // The floating windows Deactivate hid, and only those, come back on Activate: a floating
    // window the program had hidden on purpose stays hidden.
    QVector<QPointer<fw::Window>> m_hiddenFloatingWindows;
    // Set while synchToMe copies one viewer to the others: the copies resize the others,
    // whose own resize events would otherwise start the copying over and over.
    bool m_synching = false;
};
