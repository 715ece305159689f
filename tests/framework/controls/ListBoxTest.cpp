/*
 * Drives a shown list box with synthetic mouse and key events and checks what it selects, opens,
 * scrolls and reports. The ShownList fixture fills the list with 30 rows, whose first is a folder
 * that gains two children when opened. Mouse events go to the viewport, because pointOnRow
 * computes its points in viewport coordinates, while keys go to the list itself.
 */
#include "framework/controls/ListBox.h"

#include "EventPump.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

void press(QWidget* widget, QEvent::Type type, const QPoint& at)
{
    // Qt's buttons state describes the moment after the event, so a release of the only held
    // button carries none.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget* widget, const QPoint& at)
{
    press(widget, QEvent::MouseButtonPress, at);
    press(widget, QEvent::MouseButtonRelease, at);
}

void doubleClick(QWidget* widget, const QPoint& at)
{
    // Repeats the sequence Qt delivers for a real double click: press, release, double-click in
    // place of the second press, release.
    click(widget, at);
    press(widget, QEvent::MouseButtonDblClick, at);
    press(widget, QEvent::MouseButtonRelease, at);
}

void key(QWidget* widget, int code)
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A shown list of `count` rows, the first a folder that opens onto two rows.
class ShownList : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(200, 120);
        QObject::connect(&list, &fw::ListBox::ExpandRow, [this](int) {
            list.AddRow("child 1");
            list.AddRow("child 2");
        });
        list.AddFolder("folder");
        for (int row = 1; row < 30; ++row)
            list.AddRow(QStringLiteral("row %1").arg(row));
        list.show();
        testsupport::runEventsUntil([this] { return list.isVisible(); });
    }

    // The x offset counts from the row's left edge and chooses the target: the tests use 6 for the
    // folder's triangle and 60 for the row itself.
    QPoint pointOnRow(int row, int x) const
    {
        const QRect place = list.visualRect(list.model()->index(row, 0));
        return {place.left() + x, place.center().y()};
    }

    fw::ListBox list;
};

} // namespace

TEST_F(ShownList, AClickOnARowSelectsItBeforeCellClickHearsOfIt)
{
    int clickedRow = -1;
    QString selectedText;
    list.CellClick = [&](int row, int column, int, int) {
        clickedRow = row;
        // Text is read inside the handler, which shows that the selection has already moved by the
        // time CellClick runs.
        selectedText = list.Text();
        EXPECT_EQ(column, 0);
        return false;
    };
    int changes = 0;
    QObject::connect(&list, &fw::ListBox::Change, [&changes] { ++changes; });
    click(list.viewport(), pointOnRow(2, 60));
    EXPECT_EQ(clickedRow, 2);
    EXPECT_EQ(selectedText, "row 2");
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(changes, 1);
}

TEST_F(ShownList, TheTriangleOpensAndClosesAFolderWithoutSelectingIt)
{
    int collapsed = 0;
    QObject::connect(&list, &fw::ListBox::CollapseRow, [&collapsed](int) { ++collapsed; });
    click(list.viewport(), pointOnRow(0, 6));
    EXPECT_TRUE(list.Expanded(0));
    EXPECT_EQ(list.Cell(1, 0), "child 1");
    EXPECT_EQ(list.ListIndex(), -1);
    click(list.viewport(), pointOnRow(0, 6));
    EXPECT_FALSE(list.Expanded(0));
    EXPECT_EQ(collapsed, 1);
    // Back to the original 30 rows: the two children were removed by closing, not merely hidden.
    EXPECT_EQ(list.ListCount(), 30);
}

TEST_F(ShownList, ADoubleClickOnARowIsReported)
{
    int doubleClicks = 0;
    QObject::connect(&list, &fw::ListBox::DoubleClick, [&doubleClicks] { ++doubleClicks; });
    doubleClick(list.viewport(), pointOnRow(3, 60));
    EXPECT_EQ(doubleClicks, 1);
    // The selection comes with the double click, since nothing else in the test selects row 3.
    EXPECT_EQ(list.ListIndex(), 3);
}

TEST_F(ShownList, ScrollPositionPutsARowAtTheTop)
{
    EXPECT_EQ(list.ScrollPosition(), 0);
    list.setScrollPosition(5);
    EXPECT_EQ(list.ScrollPosition(), 5);
    // Asks the view itself which row is drawn two pixels below the top edge, so the test does not
    // rely on ScrollPosition alone.
    EXPECT_EQ(list.indexAt(QPoint(10, 2)).row(), 5);
    list.setScrollPosition(0);
    EXPECT_EQ(list.ScrollPosition(), 0);
}

TEST_F(ShownList, ArrowKeysStepThroughTheRowsAndOpenAndCloseFolders)
{
    list.setListIndex(0);
    key(&list, Qt::Key_Right);
    EXPECT_TRUE(list.Expanded(0));
    key(&list, Qt::Key_Down);
    EXPECT_EQ(list.Text(), "child 1");
    key(&list, Qt::Key_Up);
    // The first Up returns from row 1 to the folder; this one has no row above it and must leave
    // the selection at 0 instead of clearing it or wrapping round.
    key(&list, Qt::Key_Up);
    EXPECT_EQ(list.ListIndex(), 0);
    key(&list, Qt::Key_Left);
    EXPECT_FALSE(list.Expanded(0));
}
