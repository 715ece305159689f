#pragma once
// The about window, in one of two roles. As the about box (doAbout, the "About" command) it
// shows the icon, the name and version, the maker's link and notices and an OK button, and
// any key or a click on it closes it. As the start-up splash (doStartup, the last step of the
// application's Open) it shows a spinning wheel with "Initializing..." instead of OK, ignores
// keys and clicks, closes itself after 2.5 s, and then makes the start-up update decision.
//
// Both roles are modal (fw::seams().runModal) and return once the window has closed. The
// window exists only while it is in use: closing destroys it, and instance() builds a new
// one when none is open. Main thread only.

#include "framework/app/Timer.h"
#include "framework/app/Window.h"

#include <functional>

class QLabel;
class QPushButton;
class clsURLStaticText;
namespace fw {
class Canvas;
class ProgressWheel;
} // namespace fw

class winAbout : public fw::Window {
    Q_OBJECT
public:
    // The open about window, or a new one (its version text and icon already set).
    static winAbout* instance();
    // The open about window (not one closed and waiting for deletion), without making one.
    static winAbout* existing();

    static constexpr int kSplashMs = 2500;

    // Called after OK has closed the about box. The application object installs one at
    // start-up that brings the controller back in front when no viewer is open (the about box
    // knows neither); an empty function removes it.
    using AfterOKHook = std::function<void()>;
    static void setAfterOKHook(AfterOKHook hook);

    // Shows the about box; returns when it has closed.
    void doAbout();
    // Shows the splash until its timer closes it, then starts an update check when one is
    // due (or, on the first run, puts the update defaults in place); returns after both. A
    // build that names no update feed checks nothing and only logs that it has none.
    void doStartup();

    // True while the window serves as the splash.
    bool mDoingStartup = false;

    QLabel* StaticText1 = nullptr;
    fw::Canvas* Canvas1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    fw::Timer* Timer1 = nullptr;
    fw::ProgressWheel* ProgressWheel1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    clsURLStaticText* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    winAbout();
    void StaticText1_Open();
    void Canvas1_Open();
    void PushButton1_Action();
    void Timer1_Action();
    // Shows the window modally; returns once it is closed (closing it if the wait ended
    // otherwise). `this` may be gone on return.
    void runModalAndClose();
    // What start-up does once the splash has closed.
    static void startupUpdateCheck();
};
