#include "framework/app/Window.h"

#include "framework/app/Application.h"
#include "framework/base/UnhandledException.h"
#include "framework/controls/Control.h"
#include "framework/menus/MenuShortcuts.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

namespace fw {
namespace {

// The application's bar shortcuts the window carries itself (not through a QMenuBar view).
MenuShortcuts* ownShortcuts(QWidget* window)
{
    return window->findChild<MenuShortcuts*>(QString(), Qt::FindDirectChildrenOnly);
}

// Counts the times any window was brought to the front.
quint64 nextFrontStamp()
{
    static quint64 stamp = 0;
    return ++stamp;
}

// The program's windows that are shown and not closed, floating ones or document ones.
QVector<Window*> shownWindows(bool floating)
{
    QVector<Window*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<Window*>(widget);
        if (window != nullptr && window->isFloating() == floating && !window->isClosed()
            && window->isVisible())
            shown.append(window);
    }
    return shown;
}

// Puts the shown floating windows back above a document window that came to the front. The
// tool type alone does not do it: window managers keep a tool window above the windows of
// its program only when it names one of them as its owner, and a palette has no owner.
void raiseFloatingWindows()
{
    for (Window* window : shownWindows(true))
        window->raise();
}

// A click in a document window brings it to the front even when it is already the active
// window (the window manager raises what is clicked), and then no activation is reported:
// the floating windows are put back above it once the click has been delivered. A press the
// widget ignores passes the filter again for each parent it goes on to: one raise is queued
// at a time.
class FloatingWindowKeeper : public QObject {
public:
    static void install()
    {
        static FloatingWindowKeeper* keeper = nullptr;
        if (keeper == nullptr && qApp != nullptr) {
            keeper = new FloatingWindowKeeper(qApp);
            qApp->installEventFilter(keeper);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto* window = qobject_cast<Window*>(static_cast<QWidget*>(watched)->window());
            if (window != nullptr && !window->isFloating() && !m_raisePending) {
                m_raisePending = true;
                QTimer::singleShot(0, this, [this] {
                    m_raisePending = false;
                    raiseFloatingWindows();
                });
            }
        }
        return false;
    }

private:
    using QObject::QObject;

    bool m_raisePending = false;
};

} // namespace

Window::Window(const QString& className, QWidget* parent)
    : QMainWindow(parent), m_className(className)
{
    setObjectName(className);
    FloatingWindowKeeper::install();
    // A closed window is gone for good; accessors that keep a window hold a QPointer.
    setAttribute(Qt::WA_DeleteOnClose, true);
    auto* app = Application::registered();
    if (app != nullptr)
        app->windowCreated(this);
    // Windows made during start-up wait for the application's Open; later ones open as soon
    // as the event loop comes round, unless shown (and so opened) before that.
    if (app == nullptr || app->openDelivered())
        QTimer::singleShot(0, this, [this] { deliverDeferredOpen(); });
}

Window::~Window()
{
    if (auto* app = Application::registered())
        app->windowDestroyed(this);
}

void Window::setWindowMenuBar(std::shared_ptr<fw::MenuBar> bar)
{
    m_menuBar = std::move(bar);
    if (!m_menuBar)
        return;
    // The window's own bar serves its keys from now on; keeping the application bar's
    // shortcuts as well would make every shared key ambiguous.
    if (MenuShortcuts* old = ownShortcuts(this)) {
        old->detachModel();
        delete old;
    }
    m_menuBar->attach(menuBar());
}

void Window::centreOnMainScreen()
{
    const QRect screen = seams().mainScreenBounds();
    if (!screen.isEmpty())
        move(screen.center() - QPoint(width() / 2, height() / 2));
}

void Window::setFloating(bool floating)
{
    if (floating == m_floating)
        return;
    m_floating = floating;
    // Changing the flags hides a shown window; it comes back as it was. Only the window's
    // type changes (Qt::Tool shares bits with Qt::Window, so it cannot be cleared on its
    // own); the title-bar hints stay.
    const bool wasVisible = isVisible();
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | (floating ? Qt::Tool : Qt::Window));
    if (wasVisible)
        show();
}

Window* Window::frontDocumentWindow()
{
    Window* front = nullptr;
    for (Window* window : shownWindows(false)) {
        if (front == nullptr || window->m_frontStamp > front->m_frontStamp)
            front = window;
    }
    return front;
}

QVector<Window*> Window::menuTargets()
{
    QVector<Window*> targets;
    auto* active = qobject_cast<Window*>(QApplication::activeWindow());
    if (active != nullptr && !active->m_closed)
        targets.append(active);
    if (active == nullptr || active->m_floating) {
        if (Window* front = frontDocumentWindow())
            targets.append(front);
    }
    return targets;
}

QPoint Window::onScreenPosition(const QRect& frame, const QRect& screen)
{
    QPoint to = frame.topLeft();
    // Pulled back over the right and bottom edges first, so that a window larger than the
    // screen ends with its top-left corner (the title bar) on it.
    if (frame.right() > screen.right())
        to.rx() -= frame.right() - screen.right();
    if (frame.bottom() > screen.bottom())
        to.ry() -= frame.bottom() - screen.bottom();
    to.setX(std::max(to.x(), screen.left()));
    to.setY(std::max(to.y(), screen.top()));
    return to;
}

void Window::keepOnScreen()
{
    const QRect screen = seams().mainScreenBounds();
    if (screen.isEmpty())
        return;
    // A top-level window's position is its frame's, title bar included.
    const QRect frame = frameGeometry();
    const QPoint to = onScreenPosition(frame, screen);
    if (to != frame.topLeft())
        move(to);
}

void Window::ensureOpened()
{
    if (m_opened || m_opening || m_closed)
        return;
    m_opening = true;
    // The window's controls are ready (popups filled, bars bound) when its own Open runs.
    Control::openControlsOf(this);
    Application::observeEvent(m_className + QStringLiteral(".Open"));
    runGuarded([this] { Event_Open(); });
    m_opening = false;
    m_opened = true;
    // A window that shows no bar of its own (a floating window, a dialog) is served by the
    // application's bar: its keys work while this window is in front.
    auto* app = Application::registered();
    if (!m_menuBar && app != nullptr && app->MenuBar() && !m_closed)
        app->MenuBar()->installShortcuts(this);
}

void Window::deliverDeferredOpen()
{
    if (m_deferredOpenDone || m_closed)
        return;
    m_deferredOpenDone = true;
    ensureOpened();
    if (m_visibleOnOpen && !m_closed && !m_everShown)
        show();
}

void Window::showEvent(QShowEvent* event)
{
    m_frontStamp = nextFrontStamp();
    const bool first = !m_everShown;
    m_everShown = true;
    QMainWindow::showEvent(event);
    if (!first)
        return;
    // The window manager places a window after it is shown, and adds its frame then: the
    // placement is corrected as it arrives, for a moment, and once more at the end.
    m_placing = true;
    QTimer::singleShot(0, this, [this] {
        keepOnScreen();
        if (!m_floating)
            raiseFloatingWindows();
    });
    QTimer::singleShot(kPlacementSettleMs, this, [this] {
        keepOnScreen();
        m_placing = false;
    });
}

void Window::resizeFromCode(QSize size)
{
    if (size == this->size())
        return;
    m_sizeFromCode = size;
    resize(size);
}

void Window::Show()
{
    ensureOpened();
    if (m_closed)
        return;
    show();
    raise();
    activateWindow();
}

bool Window::Close()
{
    return close();
}

void Window::closeEvent(QCloseEvent* event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    bool refuse = false;
    runGuarded([this, &refuse] { refuse = Event_CancelClose(); });
    auto* app = Application::registered();
    if (refuse && !(app != nullptr && app->quitting())) {
        event->ignore();
        return;
    }
    m_closed = true;
    Application::observeEvent(m_className + QStringLiteral(".Close"));
    runGuarded([this] { Event_Close(); });
    event->accept();
}

void Window::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !m_opened || m_closed)
        return;
    const bool active = isActiveWindow();
    if (active)
        m_frontStamp = nextFrontStamp();
    if (active && !m_floating)
        raiseFloatingWindows();
    runGuarded([this, active] { active ? Event_Activate() : Event_Deactivate(); });
}

void Window::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (m_placing)
        keepOnScreen();
    if (m_opened && !m_closed)
        runGuarded([this] { Event_Moved(); });
}

void Window::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!m_opened || m_closed)
        return;
    const bool fromCode = event->size() == m_sizeFromCode;
    m_sizeFromCode = QSize();
    if (fromCode || !isVisible()) {
        runGuarded([this] { Event_Resized(); });
        return;
    }
    // Qt tells a size the user drags from any other resize by nothing but its origin: what
    // code did not ask for is the user's. Resizing follows every step; Resized comes once the
    // size has stood still for a moment.
    runGuarded([this] { Event_Resizing(); });
    if (m_resizeEnd == nullptr) {
        m_resizeEnd = new QTimer(this);
        m_resizeEnd->setSingleShot(true);
        m_resizeEnd->setInterval(kResizeEndMs);
        connect(m_resizeEnd, &QTimer::timeout, this, [this] {
            if (!m_closed)
                runGuarded([this] { Event_Resized(); });
        });
    }
    m_resizeEnd->start();
}

} // namespace fw
