#include "framework/controls/PopupMenu.h"

#include "framework/values/OutOfBoundsException.h"

#include <gtest/gtest.h>

TEST(PopupMenu, RowsKeepTheirTagsAndSelectionRunsFromMinusOne)
{
    fw::PopupMenu popup;
    EXPECT_EQ(popup.ListCount(), 0);
    EXPECT_EQ(popup.ListIndex(), -1);

    popup.AddRow("Points", 0);
    popup.AddRow("Inches");
    popup.AddRow("Millimetres", "mm");
    ASSERT_EQ(popup.ListCount(), 3);
    EXPECT_EQ(popup.RowTag(0), fw::Variant(0));
    EXPECT_TRUE(popup.RowTag(1).IsNil());
    EXPECT_EQ(popup.RowTag(2), fw::Variant("mm"));

    popup.setRowTag(1, 2.5);
    EXPECT_EQ(popup.RowTag(1), fw::Variant(2.5));
    // Tags travel with their rows when rows before them go.
    popup.removeItem(0);
    EXPECT_EQ(popup.RowTag(1), fw::Variant("mm"));

    popup.setListIndex(1);
    EXPECT_EQ(popup.ListIndex(), 1);
    EXPECT_EQ(popup.currentText(), "Millimetres");
    popup.setListIndex(-1);
    EXPECT_EQ(popup.ListIndex(), -1);
}

TEST(PopupMenu, RowsOutsideTheListRaise)
{
    fw::PopupMenu popup;
    popup.AddRow("only");
    popup.setListIndex(0);
    EXPECT_THROW(popup.RowTag(1), fw::OutOfBoundsException);
    EXPECT_THROW(popup.RowTag(-1), fw::OutOfBoundsException);
    EXPECT_THROW(popup.setRowTag(5, 1), fw::OutOfBoundsException);
    EXPECT_THROW(popup.setListIndex(1), fw::OutOfBoundsException);
    EXPECT_THROW(popup.setListIndex(-2), fw::OutOfBoundsException);
    EXPECT_EQ(popup.ListIndex(), 0);
}
