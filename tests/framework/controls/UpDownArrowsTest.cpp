// The up-down arrows: which half steps which way, repeating while held, and the keys.
#include "framework/controls/UpDownArrows.h"

#include "EventPump.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Counts the steps the arrows report, whether they come from the mouse, from repeating or from the
// keys.
class Arrows : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&arrows, &fw::UpDownArrows::Up, [this] { ++ups; });
        QObject::connect(&arrows, &fw::UpDownArrows::Down, [this] { ++downs; });
    }
    void mouse(QEvent::Type type, int y)
    {
        // Only y varies, because the height decides the direction; x = 6 is the middle of the
        // 13-pixel width.
        const QPointF at(6, y);
        QMouseEvent event(type, at, arrows.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&arrows, &event);
    }

    fw::UpDownArrows arrows;
    int ups = 0;
    int downs = 0;
};

TEST_F(Arrows, TheUpperHalfStepsUpAndTheLowerDownOncePerClick)
{
    // With a height of 23, y = 3 falls in the upper half and y = 20 in the lower.
    EXPECT_EQ(arrows.size(), QSize(13, 23));
    mouse(QEvent::MouseButtonPress, 3);
    mouse(QEvent::MouseButtonRelease, 3);
    mouse(QEvent::MouseButtonPress, 20);
    mouse(QEvent::MouseButtonRelease, 20);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(Arrows, AHeldArrowRepeatsUntilReleasedOrDisabled)
{
    mouse(QEvent::MouseButtonPress, 20);
    // One press and no further input: the second and third steps can only come from repeating.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return downs >= 3; }));
    mouse(QEvent::MouseButtonRelease, 20);
    // How many repeats have run by now depends on timing, so the count is kept instead of assuming
    // exactly three.
    const int released = downs;
    // The condition is never true, so events run for the full 600 ms, giving a repeat that was
    // still active time to show up.
    testsupport::runEventsUntil([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(downs, released);

    mouse(QEvent::MouseButtonPress, 3);
    arrows.setEnabled(false);
    testsupport::runEventsUntil([] { return false; }, std::chrono::milliseconds(600));
    // The press itself gave this one step; disabling the widget ends the repeating without a
    // release.
    EXPECT_EQ(ups, 1);
    mouse(QEvent::MouseButtonPress, 3); // disabled: nothing
    EXPECT_EQ(ups, 1);
}

TEST_F(Arrows, TheArrowKeysStepToo)
{
    // Left belongs to neither direction and must add to neither count.
    for (int key : {int(Qt::Key_Up), int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_Left)}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&arrows, &event);
    }
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(downs, 1);
}

} // namespace
