/*
 * Checks a flat list of rows that behaves as a tree: folders fill themselves when opened, and rows
 * carry a depth. Opening a folder raises ExpandRow, whose handler adds the children while
 * setExpanded is still running, so a test can compare the whole list right after the call.
 * LazyTree supplies such a handler from a map of folder contents, shown renders rows with their
 * depth, and Count records signals. Further tests follow the selection, hidden cells, tags and
 * bounds as rows move.
 */
#include "framework/controls/ListBoxRows.h"

#include "framework/values/OutOfBoundsException.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

// The shown texts, each indented by two blanks per depth.
QStringList shown(const fw::ListBoxRows& rows)
{
    QStringList texts;
    for (int row = 0; row < rows.ListCount(); ++row)
        texts << QString(rows.RowDepth(row) * 2, QLatin1Char(' ')) + rows.Cell(row, 0);
    return texts;
}

// Counts a signal's emissions and keeps the row of the last one.
struct Count {
    int count = 0;
    // Stays -1 until a signal that carries a row arrives; countChanges leaves it alone.
    int row = -1;
};
void countChanges(fw::ListBoxRows& rows, Count& count)
{
    // The lambda keeps a reference, so the Count must stay alive for as long as the rows can emit.
    QObject::connect(&rows, &fw::ListBoxRows::Change, [&count] { ++count.count; });
}
void countCollapses(fw::ListBoxRows& rows, Count& count)
{
    QObject::connect(&rows, &fw::ListBoxRows::CollapseRow, [&count](int row) {
        ++count.count;
        count.row = row;
    });
}

// A tree the way a reader of a document lists it: each opening adds the folder's entries
// afresh, found by the folder's text. A name ending in "/" is a folder.
class LazyTree {
public:
    LazyTree(fw::ListBoxRows& rows, std::map<QString, QStringList> children)
        : m_rows(rows), m_children(std::move(children))
    {
        // Runs inside setExpanded, so the rows it adds go to the folder being opened rather than
        // to the end of the list. The lambda holds this, so the tree must outlive any opening.
        QObject::connect(&m_rows, &fw::ListBoxRows::ExpandRow, [this](int row) {
            ++openings;
            lastAdded = 0;
            // Looking up a name that is not in the map yields an empty list, so such a folder
            // opens without rows.
            for (const QString& name : m_children[m_rows.Cell(row, 0)]) {
                // LastIndex is the row added last, not the bottom of the list: opening "A/" at row
                // 1 puts "a1" at 2, "B/" at 3 and "a2" at 4, although "D/" and "end" still follow.
                add(name);
                ++lastAdded;
                // Rows are where the opening's rules put them at once.
                EXPECT_EQ(m_rows.LastIndex(), row + lastAdded);
            }
        });
    }

    void addTop(const QStringList& names)
    {
        for (const QString& name : names)
            add(name);
    }

    int openings = 0;
    int lastAdded = 0;

private:
    void add(const QString& name)
    {
        if (name.endsWith(QLatin1Char('/')))
            m_rows.AddFolder(name);
        else
            m_rows.AddRow(name);
    }

    fw::ListBoxRows& m_rows;
    std::map<QString, QStringList> m_children;
};

// "B/" stands between two plain rows, so opening it has to insert in the middle of its parent's
// rows. "D/" covers a folder without entries.
const std::map<QString, QStringList> kBook = {
    {"A/", {"a1", "B/", "a2"}},
    {"B/", {"b1", "C/"}},
    {"C/", {"c1"}},
    {"D/", {}},
};

} // namespace

TEST(ListBoxRows, OpeningAFolderPutsItsRowsRightBelowItBeforeTheSetterReturns)
{
    fw::ListBoxRows rows;
    LazyTree tree(rows, kBook);
    tree.addTop({"top", "A/", "D/", "end"});
    EXPECT_FALSE(rows.Expanded(1));

    rows.setExpanded(1, true);
    EXPECT_EQ(tree.openings, 1);
    EXPECT_EQ(tree.lastAdded, 3);
    EXPECT_TRUE(rows.Expanded(1));
    EXPECT_EQ(shown(rows), QStringList({"top", "A/", "  a1", "  B/", "  a2", "D/", "end"}));

    // Three levels: each child folder opens into its own place, below its earlier rows.
    rows.setExpanded(3, true);
    // Opening "B/" at row 3 put "b1" at 4 and "C/" at 5, so row 5 is the third level.
    rows.setExpanded(5, true);
    EXPECT_EQ(shown(rows), QStringList({"top", "A/", "  a1", "  B/", "    b1", "    C/", "      c1",
                                        "  a2", "D/", "end"}));

    // An empty folder opens onto nothing.
    rows.setExpanded(8, true);
    EXPECT_EQ(tree.lastAdded, 0);
    EXPECT_TRUE(rows.Expanded(8));
    // Seven rows after the first opening, two more from "B/" and one from "C/" make ten; "D/" adds
    // none.
    EXPECT_EQ(rows.ListCount(), 10);
}

TEST(ListBoxRows, ClosingAFolderRemovesEveryRowBelowItThatBelongsToIt)
{
    fw::ListBoxRows rows;
    LazyTree tree(rows, kBook);
    tree.addTop({"A/", "end"});
    rows.setExpanded(0, true);
    rows.setExpanded(2, true);
    rows.setExpanded(4, true);
    // Two top rows plus 3, 2 and 1 children. Closing "A/" must take away six of the eight, across
    // three depths.
    ASSERT_EQ(rows.ListCount(), 8);

    Count collapsed;
    countCollapses(rows, collapsed);
    rows.setExpanded(0, false);
    EXPECT_EQ(shown(rows), QStringList({"A/", "end"}));
    // "B/" and "C/" were open too, yet only the folder that was closed by the call reports a
    // collapse.
    EXPECT_EQ(collapsed.count, 1);
    EXPECT_EQ(collapsed.row, 0);

    // Children are lazy: the next opening lists them anew, all closed.
    rows.setExpanded(0, true);
    // Three openings before the closing and this one make four; "B/" and "C/" are not opened again
    // along with their parent.
    EXPECT_EQ(tree.openings, 4);
    EXPECT_EQ(shown(rows), QStringList({"A/", "  a1", "  B/", "  a2", "end"}));
    EXPECT_FALSE(rows.Expanded(2));
}

TEST(ListBoxRows, OpeningOrClosingTwiceOrAPlainRowRaisesNothing)
{
    fw::ListBoxRows rows;
    LazyTree tree(rows, kBook);
    tree.addTop({"A/", "plain"});
    Count collapsed;
    countCollapses(rows, collapsed);

    // Closing a closed folder and opening a plain row are accepted silently, without an exception
    // or a signal.
    rows.setExpanded(0, false);
    rows.setExpanded(1, true);
    EXPECT_FALSE(rows.Expanded(1));
    rows.setExpanded(0, true);
    rows.setExpanded(0, true);
    EXPECT_EQ(tree.openings, 1);
    EXPECT_EQ(collapsed.count, 0);
    // Two top rows and the three children of "A/"; a repeated opening that ran the handler again
    // would give eight.
    EXPECT_EQ(rows.ListCount(), 5);
}

TEST(ListBoxRows, AHandlerThatOpensAChildNestsItsRowsInsideTheOuterOpening)
{
    fw::ListBoxRows rows;
    // Opening "A/" opens its folder child as soon as it is added, before adding the rest.
    QObject::connect(&rows, &fw::ListBoxRows::ExpandRow, [&rows](int row) {
        const QString name = rows.Cell(row, 0);
        if (name == "A/") {
            rows.AddFolder("B/");
            // Calls this same handler again before the outer run has finished. "b1" and "b2" go
            // below "B/" at depth 2, and once the inner call returns, "a2" must land after them at
            // depth 1, so the list has to remember the outer opening and its insertion place.
            rows.setExpanded(rows.LastIndex(), true);
            rows.AddRow("a2");
        } else if (name == "B/") {
            rows.AddRow("b1");
            rows.AddRow("b2");
        }
    });
    rows.AddFolder("A/");
    rows.AddRow("end");
    rows.setExpanded(0, true);
    EXPECT_EQ(shown(rows), QStringList({"A/", "  B/", "    b1", "    b2", "  a2", "end"}));

    // After the opening, added rows are top-level rows at the end again.
    rows.AddRow("last");
    // Rows 0 to 5 are taken, so "last" lands at 6, with depth 0 because no opening is running.
    EXPECT_EQ(rows.RowDepth(6), 0);
    EXPECT_EQ(rows.LastIndex(), 6);
}

TEST(ListBoxRows, TheSelectedRowStaysSelectedWhileRowsComeAndGoAboveIt)
{
    fw::ListBoxRows rows;
    LazyTree tree(rows, kBook);
    tree.addTop({"A/", "end"});
    Count changes;
    countChanges(rows, changes);

    rows.setListIndex(1);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(rows.Text(), "end");

    rows.setExpanded(0, true);
    // Three children are inserted above the selected row, so its index moves from 1 to 4, and
    // closing brings it back to 1.
    EXPECT_EQ(rows.ListIndex(), 4);
    EXPECT_EQ(rows.Text(), "end");
    rows.setExpanded(0, false);
    EXPECT_EQ(rows.ListIndex(), 1);
    EXPECT_EQ(rows.Text(), "end");
    // The same row all along: no change was raised.
    EXPECT_EQ(changes.count, 1);
}

TEST(ListBoxRows, ClosingTheFolderOfTheSelectedRowClearsTheSelection)
{
    fw::ListBoxRows rows;
    LazyTree tree(rows, kBook);
    tree.addTop({"A/", "end"});
    rows.setExpanded(0, true);
    rows.setListIndex(2);
    ASSERT_EQ(rows.Text(), "B/");
    Count changes;
    countChanges(rows, changes);

    rows.setExpanded(0, false);
    EXPECT_EQ(rows.ListIndex(), -1);
    EXPECT_EQ(rows.Text(), "");
    // Counting began after the selection was made, so the one change is the clearing. The
    // selection does not move to the folder or a neighbouring row.
    EXPECT_EQ(changes.count, 1);
}

TEST(ListBoxRows, SelectingDeselectingAndDeletingRaiseChangeOnlyWhenTheSelectionMoves)
{
    fw::ListBoxRows rows;
    rows.AddRow("one");
    rows.AddRow("two");
    Count changes;
    countChanges(rows, changes);

    rows.setSelected(0, true);
    rows.setSelected(0, true);
    EXPECT_EQ(changes.count, 1);
    EXPECT_TRUE(rows.Selected(0));
    // Deselecting a row that is not the selected one leaves the selection where it is.
    rows.setSelected(1, false);
    EXPECT_EQ(rows.ListIndex(), 0);
    rows.setSelected(0, false);
    EXPECT_EQ(rows.ListIndex(), -1);
    EXPECT_EQ(changes.count, 2);

    rows.setListIndex(1);
    rows.DeleteAllRows();
    EXPECT_EQ(rows.ListCount(), 0);
    EXPECT_EQ(rows.ListIndex(), -1);
    EXPECT_EQ(rows.LastIndex(), -1);
    // Selecting and deselecting row 0 gave two changes; selecting row 1 is the third, and deleting
    // all rows while it is selected is the fourth.
    EXPECT_EQ(changes.count, 4);
}

TEST(ListBoxRows, HiddenCellsAndTagsTravelWithTheirRows)
{
    fw::ListBoxRows rows;
    LazyTree tree(rows, kBook);
    tree.addTop({"A/", "page"});
    rows.setColumnCount(1);
    // Column 3 lies beyond the column count of 1: the count does not limit which cells can be
    // stored and read.
    rows.setCell(1, 3, "file.html");
    rows.setCellTag(0, 1, "the chapter");
    rows.setRowTag(1, 7);
    auto picture = fw::Picture::create(4, 4);
    rows.setRowPicture(1, picture);

    rows.setExpanded(0, true);
    // The three children of "A/" push "page" from row 1 to row 4, and its cell, tag and picture
    // must be found there.
    EXPECT_EQ(rows.Cell(4, 3), "file.html");
    EXPECT_EQ(rows.Cell(4, 2), "");
    EXPECT_EQ(rows.RowTag(4), fw::Variant(7));
    EXPECT_EQ(rows.RowPicture(4), picture);
    EXPECT_EQ(rows.CellTag(0, 1), fw::Variant("the chapter"));
    EXPECT_TRUE(rows.CellTag(0, 2).IsNil());
    EXPECT_EQ(rows.ColumnCount(), 1);

    rows.RemoveRow(0); // an open folder goes with its children
    EXPECT_EQ(shown(rows), QStringList({"page"}));
}

TEST(ListBoxRows, RowsAndColumnsOutsideTheListRaise)
{
    fw::ListBoxRows rows;
    rows.AddRow("only");
    EXPECT_THROW(rows.Cell(1, 0), fw::OutOfBoundsException);
    EXPECT_THROW(rows.Cell(0, -1), fw::OutOfBoundsException);
    EXPECT_THROW(rows.setExpanded(-1, true), fw::OutOfBoundsException);
    EXPECT_THROW(rows.setListIndex(1), fw::OutOfBoundsException);
    // -1 is accepted here because it stands for no selection, whereas other calls reject it as a
    // row.
    EXPECT_NO_THROW(rows.setListIndex(-1));
    EXPECT_THROW(rows.RemoveRow(1), fw::OutOfBoundsException);
}

TEST(ListBoxRows, AnOpeningThatThrowsEndsAndLaterRowsAreTopLevelAgain)
{
    fw::ListBoxRows rows;
    QObject::connect(&rows, &fw::ListBoxRows::ExpandRow, [&rows](int) {
        // Added before the throw, so it stays in the list at depth 1. The exception leaves through
        // setExpanded, and the opening must still be ended on that path, or "after" would become a
        // child as well.
        rows.AddRow("child");
        throw fw::OutOfBoundsException(QStringLiteral("broken"));
    });
    rows.AddFolder("A/");
    EXPECT_THROW(rows.setExpanded(0, true), fw::OutOfBoundsException);
    rows.AddRow("after");
    EXPECT_EQ(shown(rows), QStringList({"A/", "  child", "after"}));
}
