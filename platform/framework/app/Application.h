#pragma once
// The framework's application object. The program derives its own application class from it,
// creates exactly one instance during start-up and registers it; the framework then delivers
// the application's events (Open first, Close at quit, Activate/Deactivate, unhandled
// exceptions) and the Open events of the windows made during start-up, after the
// application's Open has returned.

#include "framework/menus/MenuBar.h"
#include "framework/menus/MenuHandlerTable.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <exception>
#include <functional>
#include <memory>

namespace fw {

class Window;

class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    // The registered application object, or nullptr before registration and after shut-down.
    static Application* registered();
    void registerAsApplication();

    // Runs the event loop until Quit: delivers Open to the application, then the deferred Open
    // events of the windows made so far, in creation order. Returns the exit status.
    int runEventLoop();

    // Closes every window (each receives its Close event), delivers the application's Close
    // event once, then leaves the event loop with `status`.
    void Quit(int status = 0);

    // The application's menu bar and its menu command handlers, bound by item name. A chosen
    // item goes to the handlers of the windows Window::menuTargets names first (the active
    // window, and the front document window while a floating one is active), then to these.
    void setMenuBar(std::shared_ptr<fw::MenuBar> bar) { m_menuBar = std::move(bar); }
    const std::shared_ptr<fw::MenuBar>& MenuBar() const { return m_menuBar; }
    MenuHandlerTable& menuHandlers() { return m_menuHandlers; }

    bool openDelivered() const { return m_openDelivered; }
    bool quitting() const { return m_quitting; }
    // The status Quit was given; the program's exit status once the event loop has ended.
    int exitStatus() const { return m_exitStatus; }
    const QVector<Window*>& windows() const { return m_windows; }

    // Test and diagnostics hook: called with "App.Open", "winController.Open", ... each time
    // the framework delivers an Open or Close event.
    static void setEventObserver(std::function<void(const QString&)> observer);
    static void observeEvent(const QString& event);

protected:
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    // Returns true when the exception was handled.
    virtual bool Event_UnhandledException(std::exception_ptr error);
    // Before a menu is shown or a shortcut acted on, after the menu target windows'.
    virtual void Event_EnableMenuItems() {}

private:
    friend class Window;
    void windowCreated(Window* window);
    void windowDestroyed(Window* window);
    void deliverPendingWindowOpens();
    void onApplicationStateChanged(int state);
    void enableMenuItems();
    bool routeMenuChoice(MenuItem& item);

    std::shared_ptr<fw::MenuBar> m_menuBar;
    MenuHandlerTable m_menuHandlers;

    QVector<Window*> m_windows;
    bool m_openDelivered = false;
    bool m_closeDelivered = false;
    bool m_quitting = false;
    bool m_active = false;
    int m_exitStatus = 0;
};

} // namespace fw
