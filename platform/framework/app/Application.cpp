/*
 * Drives the program from start-up to quit. Registration points unhandled exceptions and menu
 * traffic at this object; runEventLoop then delivers Open, opens the windows waiting for it and
 * enters Qt's loop. Windows enter and leave m_windows as they are made and destroyed, and both the
 * deferred opens and Quit walk that list. Quit can come before Qt's loop runs, so its status is
 * stored as well as passed to Qt.
 */
#include "framework/app/Application.h"

#include "framework/app/Window.h"
#include "framework/base/UnhandledException.h"
#include "framework/menus/MenuDispatch.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>

namespace fw {
namespace {
Application* g_registered = nullptr;

std::function<void(const QString&)>& observerSlot()
{
    static std::function<void(const QString&)> observer;
    return observer;
}
} // namespace

Application::Application()
{
    // The Qt application has to exist by now: without it nothing is connected and activation
    // changes are never reported.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Only Quit ends the program: closing the last window must not end it behind the
        // application's back (the controller window quits explicitly when it closes).
        gui->setQuitOnLastWindowClosed(false);
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { onApplicationStateChanged(state); });
    }
}

Application::~Application()
{
    // The installed handlers capture this, so they must go with the object; an instance that is
    // not the registered one leaves them alone.
    if (g_registered == this) {
        g_registered = nullptr;
        setUnhandledExceptionHandler({});
        MenuDispatch::setEnabler({});
        MenuDispatch::setRouter({});
    }
}

Application* Application::registered()
{
    return g_registered;
}

void Application::registerAsApplication()
{
    g_registered = this;
    setUnhandledExceptionHandler(
        [this](std::exception_ptr error) { return Event_UnhandledException(error); });
    MenuDispatch::setEnabler([this] { enableMenuItems(); });
    MenuDispatch::setRouter([this](MenuItem& item) { return routeMenuChoice(item); });
}

void Application::enableMenuItems()
{
    for (Window* window : Window::menuTargets())
        window->Event_EnableMenuItems();
    Event_EnableMenuItems();
}

bool Application::routeMenuChoice(MenuItem& item)
{
    // The first window that takes the item ends the search, so the application's own handlers see
    // only what no target window took.
    for (Window* window : Window::menuTargets()) {
        if (window->menuHandlers().invoke(item.Name()))
            return true;
    }
    if (m_menuHandlers.invoke(item.Name()))
        return true;
    // Reached only when no handler took the item, so a handler bound to the Quit item's name
    // replaces this default.
    if (item.role() == MenuItem::Role::Quit) {
        Quit();
        return true;
    }
    return false;
}

bool Application::Event_UnhandledException(std::exception_ptr)
{
    return false;
}

void Application::setEventObserver(std::function<void(const QString&)> observer)
{
    observerSlot() = std::move(observer);
}

void Application::observeEvent(const QString& event)
{
    if (auto& observer = observerSlot())
        observer(event);
}

int Application::runEventLoop()
{
    if (!m_openDelivered) {
        observeEvent(QStringLiteral("App.Open"));
        runGuarded([this] { Event_Open(); });
        // Set only after Event_Open has run: windows made inside it still see Open as undelivered
        // and wait for deliverPendingWindowOpens.
        m_openDelivered = true;
    }
    // QCoreApplication::exit has no effect before exec starts, so after a Quit during Open,
    // entering the loop would leave the program running.
    if (m_quitting)
        return m_exitStatus;
    deliverPendingWindowOpens();
    if (m_quitting)
        return m_exitStatus;
    return QCoreApplication::exec();
}

void Application::deliverPendingWindowOpens()
{
    // Windows made while a deferred Open runs are delivered too, in creation order.
    for (qsizetype i = 0; i < m_windows.size(); ++i) {
        Window* window = m_windows[i];
        if (window != nullptr && !window->isOpened())
            window->deliverDeferredOpen();
    }
}

void Application::Quit(int status)
{
    if (m_quitting)
        return;
    // Set before any window closes: a Close handler that calls Quit again returns at once, and
    // Window::closeEvent no longer lets a window refuse.
    m_quitting = true;
    m_exitStatus = status;
    // Newest first, like closing a stack of windows; a window that closes others along the
    // way is fine because each entry is re-checked.
    QVector<QPointer<Window>> open;
    for (auto* window : m_windows)
        open.prepend(window);
    for (const auto& guarded : open) {
        Window* window = guarded.data();
        if (window != nullptr && !window->isClosed())
            window->close();
    }
    if (!m_closeDelivered) {
        m_closeDelivered = true;
        observeEvent(QStringLiteral("App.Close"));
        runGuarded([this] { Event_Close(); });
    }
    QCoreApplication::exit(status);
}

void Application::windowCreated(Window* window)
{
    m_windows.append(window);
}

void Application::windowDestroyed(Window* window)
{
    m_windows.removeAll(window);
}

void Application::onApplicationStateChanged(int state)
{
    const bool active = state == Qt::ApplicationActive;
    // Several Qt states count as not active, so going from inactive to hidden sends no second
    // Deactivate.
    if (active == m_active)
        return;
    m_active = active;
    runGuarded([this, active] { active ? Event_Activate() : Event_Deactivate(); });
}

} // namespace fw
