/*
 * Checks a combo box whose rows carry tags and whose selection is -1 when no row is chosen. The
 * first two tests add, tag, remove and select rows and try indexes outside the list. The last one
 * sends wheel notches to a plain and an editable popup and expects them to be left unaccepted,
 * with the selection and both signal counters unchanged.
 */
#include "framework/controls/PopupMenu.h"

#include "InputEvents.h"
#include "framework/values/OutOfBoundsException.h"

#include <QApplication>
#include <QLineEdit>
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
    // A tag of 0 is a real value and must stay distinct from the nil tag of a row added without
    // one.
    EXPECT_EQ(popup.RowTag(0), fw::Variant(0));
    EXPECT_TRUE(popup.RowTag(1).IsNil());
    EXPECT_EQ(popup.RowTag(2), fw::Variant("mm"));

    popup.setRowTag(1, 2.5);
    EXPECT_EQ(popup.RowTag(1), fw::Variant(2.5));
    // Tags travel with their rows when rows before them go.
    popup.removeItem(0);
    // "Millimetres" moved from row 2 to row 1 and overtook nothing: its own tag replaces the 2.5
    // that was read at this index before.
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
    // The rejected indexes must not disturb the selection made earlier.
    EXPECT_EQ(popup.ListIndex(), 0);
}

TEST(PopupMenu, TheWheelChangesNoRowAndPassesOnToTheWidgetsUnderThePopup)
{
    QWidget window;
    auto* plain = new fw::PopupMenu(&window);
    auto* editable = new fw::PopupMenu(&window);
    editable->setEditable(true);
    editable->move(0, 40);
    window.show();

    int picks = 0;
    int changes = 0;
    for (fw::PopupMenu* popup : {plain, editable}) {
        for (const char* text : {"one", "two", "three"})
            popup->AddRow(QString::fromLatin1(text));
        // The middle row leaves room for a step in both directions, so a wheel that did act would
        // show. It is selected before the counters are connected and therefore not counted.
        popup->setListIndex(1);
        QObject::connect(popup, &QComboBox::activated, [&] { ++picks; });
        QObject::connect(popup, &QComboBox::currentIndexChanged, [&] { ++changes; });
        // Qt's combo box takes the focus from the wheel; the popup takes it only from a click
        // or the Tab key.
        EXPECT_EQ(popup->focusPolicy(), Qt::StrongFocus);
    }
    // An editable combo box holds a line edit as a child widget, which receives wheel events of
    // its own, so it is tried separately.
    for (QWidget* under : {static_cast<QWidget*>(plain), static_cast<QWidget*>(editable),
                           static_cast<QWidget*>(editable->lineEdit())}) {
        SCOPED_TRACE(under->metaObject()->className());
        for (const int angle : {-120, 120, -120, -120})
            EXPECT_FALSE(testsupport::wheelNotch(under, angle)) << "left to the widgets under it";
    }
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(plain->ListIndex(), 1);
    EXPECT_EQ(editable->ListIndex(), 1);
    EXPECT_EQ(editable->currentText(), "two");
}
