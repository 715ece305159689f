#pragma once
// The framework's window: a Qt main window with the events the program's windows implement.
// Open is delivered once, before the window is first shown and after the Open of every
// control it holds (framework/controls/Control.h); for windows made during start-up
// it waits until the application's Open has run. Close runs when the window closes for good.
// Every event handler runs guarded: an exception goes to the unhandled-exception handling.

#include "framework/base/LiveObject.h"
#include "framework/menus/MenuBar.h"
#include "framework/menus/MenuHandlerTable.h"

#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QVector>
#include <memory>

namespace fw {

class Window : public QMainWindow {
    Q_OBJECT
public:
    // `className` names the window class in diagnostics ("winController").
    explicit Window(const QString& className, QWidget* parent = nullptr);
    ~Window() override;

    QString Title() const { return windowTitle(); }
    void setTitle(const QString& title) { setWindowTitle(title); }

    // Delivers Open if it has not been delivered, then shows the window.
    void Show();
    // Closes the window as the user would; returns false when the window refused.
    bool Close();

    // Delivers the Open event now if it has not been delivered yet. A window opened this way
    // is still shown when its deferred Open comes round, unless it was shown before.
    void ensureOpened();
    // Resizes the window from code: Resized follows, never Resizing.
    void resizeFromCode(QSize size);
    // How long the size must stay still before a user's resize counts as ended.
    static constexpr int kResizeEndMs = 300;
    bool isOpened() const { return m_opened; }
    bool isClosed() const { return m_closed; }
    // Shows a menu bar object in this window (one bar may be shown by several windows).
    void setWindowMenuBar(std::shared_ptr<fw::MenuBar> bar);
    const std::shared_ptr<fw::MenuBar>& windowMenuBar() const { return m_menuBar; }
    // Menu commands this window handles itself, bound by item name.
    MenuHandlerTable& menuHandlers() { return m_menuHandlers; }

    // Whether the framework shows the window after delivering a deferred Open.
    void setVisibleOnOpen(bool visible) { m_visibleOnOpen = visible; }
    bool visibleOnOpen() const { return m_visibleOnOpen; }

    // Moves the window so that it stands in the middle of the main screen (the framework's
    // main-screen placement); nothing happens without a screen.
    void centreOnMainScreen();

    // A floating window (a palette such as the automatic-check window) stays above the
    // program's document windows: the framework puts the shown floating windows back above a
    // document window whenever one is shown, activated or clicked. It is a tool window, shown
    // only while the application is active.
    void setFloating(bool floating);
    bool isFloating() const { return m_floating; }

    // The document window (not floating) the user had in front last: of the shown ones, the
    // one activated most recently, or shown most recently when that came later; nullptr when
    // none is shown.
    static Window* frontDocumentWindow();
    // The windows a menu command goes to, in order, before the application: the active
    // window, then, when that is a floating window or no window of the program is active, the
    // front document window. So a command of the document windows (a viewer's zoom) reaches
    // the front one also while a palette beside it is active, as it does while the document
    // window itself is.
    static QVector<Window*> menuTargets();

    // Moves the window the least distance that puts its frame wholly on the main screen
    // (fw::seams().mainScreenBounds); a window larger than the screen keeps its top-left
    // corner on it. The framework does this for every window it shows for the first time,
    // wherever the program or the window manager placed it; a move by the user later is
    // left alone.
    void keepOnScreen();
    // Where a frame at `frame` goes to lie on `screen` as told above.
    static QPoint onScreenPosition(const QRect& frame, const QRect& screen);
    // How long after its first showing the window manager's placement of a window is still
    // corrected.
    static constexpr int kPlacementSettleMs = 500;

protected:
    virtual void Event_Open() {}
    // Return true to refuse closing.
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Moved() {}
    // A resize from code, and the end of a resize by the user.
    virtual void Event_Resized() {}
    // Each step while the user drags the window's size (never for a resize from code).
    virtual void Event_Resizing() {}
    // Before a menu is shown or a shortcut acted on while this window is one of menuTargets.
    virtual void Event_EnableMenuItems() {}

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class Application;
    void deliverDeferredOpen();

    QString m_className;
    // Lists the window among the live objects for the Memory report; Qt owns the widget, so
    // it reports one holder.
    LiveObject m_liveObject{m_className};
    std::shared_ptr<fw::MenuBar> m_menuBar;
    MenuHandlerTable m_menuHandlers;
    bool m_opened = false;
    bool m_deferredOpenDone = false;
    bool m_everShown = false;
    // The size asked for by resizeFromCode until its resize event arrives.
    QSize m_sizeFromCode;
    QTimer* m_resizeEnd = nullptr;
    bool m_opening = false;
    bool m_closed = false;
    bool m_visibleOnOpen = true;
    bool m_floating = false;
    // Raised while the first showing's placement is still being corrected.
    bool m_placing = false;
    // When the window was last brought to the front (activated or shown); orders the
    // document windows for frontDocumentWindow.
    quint64 m_frontStamp = 0;
};

} // namespace fw
