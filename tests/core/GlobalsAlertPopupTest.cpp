/*
 * Catches the request that doErrorAlert hands to the messageDialog seam, so its icon, button,
 * texts and parent can be compared without opening a dialog. The popup test fills a menu with tags
 * of mixed kinds and reads the list index back after setPopupFromRowTag.
 */
#include "../framework/values/VariantPrinting.h"
#include "core/modGlobals.h"
#include "framework/seams/Seams.h"

#include <gtest/gtest.h>
#include <optional>

TEST(GlobalsErrorAlert, OneOKButtonAndTheIconFromFatal)
{
    fw::SeamOverride seams;
    std::optional<fw::MessageDialogRequest> shown;
    seams->messageDialog = [&](const fw::MessageDialogRequest& r) {
        shown = r;
        return 0;
    };
    fw::Window parent(QStringLiteral("winParent"));
    parent.setVisibleOnOpen(false);

    modGlobals::doErrorAlert("Could not save application preferences", "Disk full", &parent, false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->icon, fw::MessageIcon::Caution);
    EXPECT_EQ(shown->buttons, QStringList{"OK"});
    EXPECT_EQ(shown->message, "Could not save application preferences");
    EXPECT_EQ(shown->explanation, "Disk full");
    EXPECT_EQ(shown->parent, &parent);

    // Cleared so that the second check cannot pass on the request caught from the first call.
    shown.reset();
    modGlobals::doErrorAlert("m", "e", nullptr, true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->icon, fw::MessageIcon::Stop);
    EXPECT_EQ(shown->parent, nullptr);
}

TEST(GlobalsPopupFromRowTag, SelectsTheFirstRowWhoseTagEquals)
{
    fw::PopupMenu popup;
    popup.AddRow("no tag");
    popup.AddRow("one", 1);
    popup.AddRow("text", "a");
    popup.AddRow("two", 2.0);
    // Shares tag 1 with the row at index 1; the first case expects 1 and not 4, so the earliest
    // match wins.
    popup.AddRow("one again", 1);

    struct Case {
        fw::Variant value;
        int row;
    };
    // clang-format off
    const Case cases[] = {
        {1, 1},
        {"a", 2},
        {2, 3},   // numbers match across kinds
        {"A", -1},
        {fw::Variant(), -1},   // a Nil tag never matches, not even Nil
        {3, -1},
        {"1", -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // No case expects row 0, so a call that left the selection alone would fail, also where -1
        // is expected.
        popup.setListIndex(0);
        modGlobals::setPopupFromRowTag(popup, c.value);
        EXPECT_EQ(popup.ListIndex(), c.row) << c.value.StringValue().toStdString();
    }

    fw::PopupMenu empty;
    modGlobals::setPopupFromRowTag(empty, 1);
    EXPECT_EQ(empty.ListIndex(), -1);
}
