/*
 * Checks a table that maps item names to handlers: invoke runs the handler bound to a name and
 * passes on its answer, or gives false when there is none. A name has one handler at a time, and
 * binding an empty one removes it.
 */
#include "framework/menus/MenuHandlerTable.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuHandlerTable, InvokesTheHandlerBoundToTheName)
{
    fw::MenuHandlerTable table;
    QStringList calls;
    table.bind("FileOpen", [&] {
        calls << "open";
        return true;
    });
    table.bind("MoveNext", [&] {
        calls << "next";
        return false;
    });

    EXPECT_TRUE(table.invoke("FileOpen"));
    EXPECT_FALSE(table.invoke("MoveNext"));    // the handler's own verdict
    EXPECT_FALSE(table.invoke("ViewNewView")); // nothing bound
    EXPECT_EQ(calls, (QStringList{"open", "next"}));
}

TEST(MenuHandlerTable, RebindingReplacesAndAnEmptyHandlerUnbinds)
{
    fw::MenuHandlerTable table;
    int which = 0;
    table.bind("About", [&] {
        which = 1;
        return true;
    });
    table.bind("About", [&] {
        which = 2;
        return true;
    });
    EXPECT_TRUE(table.invoke("About"));
    EXPECT_EQ(which, 2);

    table.bind("About", {});
    EXPECT_FALSE(table.isBound("About"));
    EXPECT_FALSE(table.invoke("About"));
}

TEST(MenuHandlerTable, AHandlerMayRebindItsOwnName)
{
    fw::MenuHandlerTable table;
    int runs = 0;
    table.bind("X", [&] {
        ++runs;
        // Unbinds the handler while it is still running, so invoke must keep the callable alive
        // until it returns. The second invoke then finds nothing, and runs stays at 1.
        table.bind("X", {});
        return true;
    });
    EXPECT_TRUE(table.invoke("X"));
    EXPECT_FALSE(table.invoke("X"));
    EXPECT_EQ(runs, 1);
}

} // namespace
