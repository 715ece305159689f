/*
 * Checks how LockLayout places controls when their container is resized, and how PagePanel shows
 * the controls of one page at a time. A layout is given the design size, then each control with
 * its design place and locked edges, and finally follows the container. Later resizes move the
 * controls without further calls, except after code has placed a control itself, which has to be
 * reported through moved.
 */
#include "framework/controls/LockLayout.h"

#include "framework/controls/PagePanel.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using L = fw::LockLayout;

struct LockCase {
    L::Locks locks;
    QRect grown; // the control of design place (10, 20, 30, 40) in a container grown by 100 × 50
};

TEST(LockLayout, LockedEdgesKeepTheirDistanceAsTheContainerGrows)
{
    // The container grows from 200 × 100 to 300 × 150. Right and Bottom shift the control to 10 +
    // 100 and 20 + 50, while locking both opposite edges stretches it instead: width 30 + 100,
    // height 40 + 50.
    const LockCase cases[] = {
        {L::Left | L::Top, {10, 20, 30, 40}},
        {L::Right | L::Bottom, {110, 70, 30, 40}},
        {L::Left | L::Right | L::Top, {10, 20, 130, 40}},
        {L::Left | L::Top | L::Bottom, {10, 20, 30, 90}},
    };
    for (const auto& c : cases) {
        QWidget container;
        container.resize(200, 100);
        auto* control = new QWidget(&container);
        L layout(QSize(200, 100));
        layout.add(control, QRect(10, 20, 30, 40), c.locks);
        layout.follow(&container);
        container.show(); // a hidden widget hears of its new size only when shown
        container.resize(300, 150);
        EXPECT_EQ(control->geometry(), c.grown) << int(c.locks);
    }
}

TEST(LockLayout, AControlMovedByCodeKeepsItsNewDistances)
{
    QWidget container;
    container.resize(200, 100);
    auto* stretched = new QWidget(&container);
    auto* rightSide = new QWidget(&container);
    L layout(QSize(200, 100));
    layout.add(stretched, QRect(10, 20, 100, 40), L::Left | L::Right | L::Top);
    layout.add(rightSide, QRect(150, 20, 40, 40), L::Right | L::Top);
    layout.follow(&container);
    container.show();
    container.resize(400, 100);

    // Moved and sized in the grown container, then the container changes again.
    stretched->setGeometry(50, 20, 200, 40);
    // Takes the distances anew from the current container size: 400 - 50 - 200 leaves 150 on the
    // right, so at width 500 the control becomes 300 wide. The other control keeps 400 - 300 - 40
    // = 60 and moves to 400.
    layout.moved(stretched, container.size());
    rightSide->move(300, 20);
    layout.moved(rightSide, container.size());
    container.resize(500, 100);
    EXPECT_EQ(stretched->geometry(), QRect(50, 20, 300, 40));
    EXPECT_EQ(rightSide->geometry(), QRect(400, 20, 40, 40));
}

TEST(PagePanel, OnlyTheControlsOfTheShownPageAreVisible)
{
    QWidget window;
    fw::PagePanel panel(3, &window);
    auto* first = new QWidget(&window);
    auto* third = new QWidget(&window);
    // The controls are children of the window, not of the panel, so their visibility has to be
    // switched by the panel one by one.
    panel.addToPage(0, first);
    panel.addToPage(2, third);
    window.show();
    int changes = 0;
    QObject::connect(&panel, &fw::PagePanel::Change, [&] { ++changes; });

    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(third->isVisible());
    panel.setValue(2);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(third->isVisible());
    panel.setValue(2); // already shown
    panel.setValue(3); // no such page
    panel.setValue(-1);
    EXPECT_EQ(panel.Value(), 2);
    // Only the move from page 0 to page 2 counts; repeated and out-of-range values are ignored
    // without an exception.
    EXPECT_EQ(changes, 1);
}

} // namespace
