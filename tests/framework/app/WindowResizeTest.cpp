/*
 * Checks that a size set by code is reported as one finished resize, that a size set from outside
 * is first reported as under way and then as finished, and that a timer acts once or repeatedly by
 * its mode. Both tests count callbacks and pump events until the counts change, because the
 * reports arrive through the event loop.
 */
#include "../../support/EventPump.h"
#include "framework/app/Timer.h"
#include "framework/app/Window.h"

#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class ResizeRecorder : public fw::Window {
public:
    ResizeRecorder() : fw::Window(QStringLiteral("ResizeRecorder")) {}
    int resizing = 0;
    int resized = 0;

protected:
    void Event_Resizing() override { ++resizing; }
    void Event_Resized() override { ++resized; }
};

} // namespace

TEST(WindowResize, CodeResizesAreResizedOnlyAndAUsersResizeEndsWithResized)
{
    auto* window = new ResizeRecorder;
    window->resize(400, 300);
    window->Show();
    QCoreApplication::processEvents();
    // Showing the window may already have counted resizes, so both counters start afresh.
    window->resizing = window->resized = 0;

    window->resizeFromCode(QSize(500, 350));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->resizing, 0);
    EXPECT_EQ(window->resized, 1);

    // A size the window system sets, as when the user drags the window's corner.
    window->resized = 0;
    // Resizing the QWindow beneath the widget goes around resizeFromCode, so the window sees the
    // change as coming from outside.
    window->windowHandle()->resize(QSize(520, 360));
    ASSERT_TRUE(testsupport::runEventsUntil([window] { return window->resizing > 0; }));
    EXPECT_EQ(window->resized, 0) << "the end comes once the size stands still";
    EXPECT_TRUE(testsupport::runEventsUntil([window] { return window->resized == 1; }));
    EXPECT_EQ(window->resizing, 1);
    window->Close();
}

TEST(Timer, ASingleTimerActsOnceAndAMultipleOneUntilSwitchedOff)
{
    fw::Timer timer;
    int actions = 0;
    QObject::connect(&timer, &fw::Timer::Action, [&] { ++actions; });
    timer.setPeriod(5);
    timer.setMode(fw::Timer::Mode::Single);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return actions == 1; }));
    // A single timer switches its own mode to Off after acting.
    EXPECT_EQ(timer.mode(), fw::Timer::Mode::Off);

    timer.setMode(fw::Timer::Mode::Multiple);
    // At least two more: on a loaded machine two actions can come between two looks.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return actions >= 3; }));
    timer.setMode(fw::Timer::Mode::Off);
    const int seen = actions;
    // The condition is never true, so events run for the full 30 ms, six periods of 5 ms in which
    // a timer still switched on would act again.
    testsupport::runEventsUntil([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_EQ(actions, seen);
}
