// Where the framework puts a window it shows for the first time: wholly on the main screen,
// wherever the program asked for it; and which windows a menu command goes to while a
// floating window is active.

#include "../../support/EventPump.h"
#include "framework/app/Application.h"
#include "framework/app/Window.h"
#include "framework/menus/MenuDispatch.h"
#include "framework/menus/MenuItem.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// One row of the placement table; expected is the frame's new top-left corner. For the third
// viewer the bottom limit is 1200 - 789 = 411, so y goes from 502 to 411, while x stays at 730
// because 730 + 890 = 1620 fits within 1920.
struct PlacementCase {
    const char* what;
    QRect screen;
    QRect frame;
    QPoint expected;
};

// clang-format off
const PlacementCase kPlacements[] = {
    PlacementCase{"inside stays", {0, 0, 1920, 1200}, {730, 251, 890, 789}, {730, 251}},
    PlacementCase{"touching the edges stays", {0, 0, 1920, 1200}, {1030, 411, 890, 789},
                  {1030, 411}},
    PlacementCase{"over the bottom (the third viewer)", {0, 0, 1920, 1200},
                  {730, 502, 890, 789}, {730, 411}},
    PlacementCase{"over the right and bottom", {0, 0, 1600, 1000}, {1500, 900, 890, 789},
                  {710, 211}},
    PlacementCase{"above and left of the screen", {0, 0, 1280, 1024}, {-40, -15, 333, 629},
                  {0, 0}},
    PlacementCase{"taller than the screen keeps its title bar on", {0, 0, 1024, 768},
                  {100, 50, 890, 789}, {100, 0}},
    PlacementCase{"wider and taller keeps the top-left corner on", {0, 0, 800, 600},
                  {-10, 30, 890, 789}, {0, 0}},
    PlacementCase{"a screen not at the origin", {1920, 100, 1280, 1024},
                  {3000, 1000, 333, 629}, {2867, 495}},
    PlacementCase{"left of a screen not at the origin", {1920, 100, 1280, 1024},
                  {1800, 200, 333, 629}, {1920, 200}},
};
// clang-format on

class NamedWindow : public fw::Window {
public:
    explicit NamedWindow(const QString& name) : fw::Window(name) {}
    // Tells how often the window was asked to prepare its menu items, also when another window
    // ends up handling the command.
    int enableCount = 0;

protected:
    void Event_EnableMenuItems() override { ++enableCount; }
};

// Waits until the first showing's placement is settled.
void settle()
{
    QElapsedTimer clock;
    clock.start();
    // Events keep running while the time passes, which a plain sleep would prevent. The extra 100
    // ms is a margin beyond the window's own settling time.
    testsupport::runEventsUntil(
        [&clock] { return clock.elapsed() > fw::Window::kPlacementSettleMs + 100; });
}

} // namespace

TEST(WindowPlacement, TheFrameEndsWhollyOnTheScreenMovedTheLeastDistance)
{
    // When the frame is larger than the screen, the top-left limit wins: 768 - 789 = -21 would put
    // the title bar above the screen, so y becomes 0. The screen's origin counts too: on the one
    // at 1920, 100 the limits are 1920 + 1280 - 333 = 2867 and 100 + 1024 - 629 = 495.
    for (const PlacementCase& c : kPlacements)
        EXPECT_EQ(fw::Window::onScreenPosition(c.frame, c.screen), c.expected) << c.what;
}

TEST(WindowPlacement, AWindowShownOffTheScreenComesOnAndALaterMoveByTheUserStays)
{
    fw::SeamOverride seams;
    // Fixed bounds make the result independent of the screen the test happens to run on.
    seams->mainScreenBounds = [] { return QRect(0, 0, 1600, 1000); };
    QPointer<NamedWindow> window = new NamedWindow(QStringLiteral("winPlaced"));
    window->resize(870, 745);
    // With a width of 870 at x 1200 the window would reach 2070, well past the right edge at 1600,
    // and with 745 at y 700 it would also pass the bottom at 1000.
    window->move(1200, 700);
    window->Show();
    settle();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(frame)) << frame.x() << "," << frame.y();
    // QRect::right() is x + width - 1, so a frame flush with the edge of a 1600 wide screen gives
    // 1599.
    EXPECT_EQ(frame.right(), 1599) << "moved no further than needed";

    // Once placed, the window goes where it is put.
    window->move(1300, 800);
    QCoreApplication::processEvents();
    // This position sticks out of the screen again, so a correction still at work after the first
    // placement would show here.
    EXPECT_EQ(window->pos(), QPoint(1300, 800));
    delete window.data();
}

TEST(WindowPlacement, WithoutAScreenNothingMoves)
{
    fw::SeamOverride seams;
    // A null rectangle stands for having no screen; keepOnScreen must then leave the position
    // alone and not pull the window to 0, 0.
    seams->mainScreenBounds = [] { return QRect(); };
    auto* window = new NamedWindow(QStringLiteral("winNoScreen"));
    window->resize(300, 200);
    window->move(5000, 5000);
    window->keepOnScreen();
    EXPECT_EQ(window->pos(), QPoint(5000, 5000));
    delete window;
}

TEST(MenuTargets, WhileAFloatingWindowIsActiveTheFrontDocumentWindowTakesTheCommand)
{
    fw::Application app;
    app.registerAsApplication();
    QStringList handled;
    auto* back = new NamedWindow(QStringLiteral("winBack"));
    auto* front = new NamedWindow(QStringLiteral("winFront"));
    auto* palette = new NamedWindow(QStringLiteral("winPalette"));
    palette->setFloating(true);
    EXPECT_TRUE(palette->windowFlags().testFlag(Qt::Tool));
    // Both document windows bind Zoom and the palette does not, so the name written to the list
    // tells which window the command was passed on to.
    for (auto* w : {back, front}) {
        w->menuHandlers().bind("Zoom", [&handled, w] {
            handled << w->objectName();
            return true;
        });
    }
    palette->menuHandlers().bind("Own", [&handled] {
        handled << "palette";
        return true;
    });
    app.menuHandlers().bind("Zoom", [&handled] {
        handled << "app";
        return true;
    });
    fw::MenuItem zoom, own;
    zoom.setName("Zoom");
    own.setName("Own");

    // No window shown: the application.
    EXPECT_EQ(fw::Window::frontDocumentWindow(), nullptr);
    EXPECT_TRUE(fw::MenuDispatch::choose(zoom));

    // Activating in this order leaves the palette active and front as the document window
    // activated last.
    for (auto* w : {back, front, palette}) {
        w->Show();
        QApplication::setActiveWindow(w);
    }
    // The expectations that follow rest on real activation, so the test stops here if the platform
    // did not grant it.
    ASSERT_EQ(QApplication::activeWindow(), palette);
    EXPECT_EQ(fw::Window::frontDocumentWindow(), front);
    EXPECT_TRUE(fw::MenuDispatch::choose(zoom));
    EXPECT_TRUE(fw::MenuDispatch::choose(own));
    // Two choices were made while the palette was active, Zoom and Own, and front was asked once
    // for each, even though the palette handled Own itself.
    EXPECT_EQ(front->enableCount, 2) << "the front window prepares the menus too";
    EXPECT_EQ(back->enableCount, 0);

    // The one activated last is in front; the palette's activation changes nothing.
    QApplication::setActiveWindow(back);
    QApplication::setActiveWindow(palette);
    EXPECT_TRUE(fw::MenuDispatch::choose(zoom));
    // A hidden document window is in front of nothing.
    back->hide();
    // The palette is still the active window, and with back hidden the command falls to front.
    EXPECT_TRUE(fw::MenuDispatch::choose(zoom));
    // A document window that is active itself takes its commands alone.
    QApplication::setActiveWindow(front);
    ASSERT_EQ(QApplication::activeWindow(), front);
    // Only the palette binds Own. It is no longer active and is not asked, and the application has
    // no handler for it, so the choice goes unhandled.
    EXPECT_FALSE(fw::MenuDispatch::choose(own));

    // In order: Zoom with no window shown, Zoom and Own with the palette active, Zoom after back
    // was activated, Zoom after back was hidden. The last Own adds nothing.
    EXPECT_EQ(handled, (QStringList{"app", "winFront", "palette", "winBack", "winFront"}));
    palette->setFloating(false);
    // The type bits are compared as a whole because Qt::Tool contains the Qt::Window bit; testing
    // that flag alone would also pass for a window that is still floating.
    EXPECT_EQ(palette->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    // The application is a local variable, so the windows are deleted here while it still exists.
    for (auto* w : {back, front, palette})
        delete w;
}
