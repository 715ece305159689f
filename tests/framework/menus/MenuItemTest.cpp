/*
 * Checks the menu model on its own, without Qt widgets: an item's defaults, shortcut parsing, and
 * the tree that items form. A parent shares ownership of its children, while a child knows its
 * parent, and the tests check both sides after each kind of move, removal or refused call. An item
 * has one parent at most, so adding it elsewhere takes it out of its old place.
 */
#include "framework/menus/MenuItem.h"

#include "framework/base/UnhandledException.h"
#include "framework/menus/MenuBar.h"

#include <gtest/gtest.h>

namespace {

using fw::MenuItem;

// Without a text the name doubles as the caption, so tests that look only at names can leave it
// out.
std::shared_ptr<MenuItem> named(const QString& name, const QString& text = {})
{
    auto item = std::make_shared<MenuItem>(text.isEmpty() ? name : text);
    item->setName(name);
    return item;
}

QStringList namesOf(const MenuItem& menu)
{
    QStringList names;
    for (int i = 0; i < menu.Count(); ++i)
        names << menu.Item(i)->Name();
    return names;
}

TEST(MenuItem, NewItemIsAutoEnabledAndEnabledWithoutShortcut)
{
    // Items made in code (the View menu's per-viewer entries) set no AutoEnable and must
    // still be usable.
    MenuItem item(QStringLiteral("View 1"));
    EXPECT_EQ(item.Text(), QStringLiteral("View 1"));
    EXPECT_TRUE(item.AutoEnable());
    EXPECT_TRUE(item.Enabled());
    EXPECT_FALSE(item.Checked());
    EXPECT_TRUE(item.keySequence().isEmpty());
    EXPECT_EQ(item.role(), MenuItem::Role::Normal);
}

TEST(MenuItem, KeyboardShortcutKeepsTheTextAndParsesIt)
{
    MenuItem item;
    item.setKeyboardShortcut(QStringLiteral("Cmd-PageDown"));
    EXPECT_EQ(item.KeyboardShortcut(), QStringLiteral("Cmd-PageDown"));
    // "Cmd" maps to Qt::CTRL, and "-" joins the keys just as "+" does.
    EXPECT_EQ(item.keySequence(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    item.setKeyboardShortcut(QStringLiteral("Nonsense+Key"));
    EXPECT_EQ(item.KeyboardShortcut(), QStringLiteral("Nonsense+Key"));
    // Text that cannot be parsed is kept as written but gives no key, so an earlier valid sequence
    // must not linger.
    EXPECT_TRUE(item.keySequence().isEmpty());
}

TEST(MenuItem, SeparatorIsTheDashCaption)
{
    EXPECT_TRUE(MenuItem(QStringLiteral("-")).isSeparator());
    EXPECT_FALSE(MenuItem(QStringLiteral("--")).isSeparator());
    EXPECT_FALSE(MenuItem(QStringLiteral("Zoom Out")).isSeparator());
}

TEST(MenuItem, AppendInsertRemoveKeepOrderAndParent)
{
    MenuItem menu;
    auto a = named("A");
    auto b = named("B");
    auto c = named("C");
    menu.Append(a);
    menu.Append(c);
    // C sits at index 1 at this point, so B pushes it to 2.
    menu.Insert(1, b);
    EXPECT_EQ(namesOf(menu), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(b->parent(), &menu);

    menu.Remove(0);
    EXPECT_EQ(namesOf(menu), (QStringList{"B", "C"}));
    // The local pointer keeps A alive after removal, and its parent must be cleared.
    EXPECT_EQ(a->parent(), nullptr);
    // Reading out of range gives null, whereas Remove and Insert throw for a bad index.
    EXPECT_EQ(menu.Item(5), nullptr);
    EXPECT_EQ(menu.Item(-1), nullptr);
}

TEST(MenuItem, AppendingAnItemOfAnotherMenuMovesIt)
{
    MenuItem first;
    MenuItem second;
    auto item = named("X");
    first.Append(item);
    second.Append(item);
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(second.Count(), 1);
    EXPECT_EQ(item->parent(), &second);
}

TEST(MenuItem, InsertWithinTheSameMenuMovesTheItem)
{
    MenuItem menu;
    auto a = named("A");
    menu.Append(a);
    menu.Append(named("B"));
    menu.Append(named("C"));
    // Taking A out first moves B to 0 and C to 1, so the requested 3 has to become 2, which is the
    // end of the shortened list.
    menu.Insert(3, a); // index as counted before the move: after C
    EXPECT_EQ(namesOf(menu), (QStringList{"B", "C", "A"}));
}

TEST(MenuItem, BadArgumentsRaiseAndChangeNothing)
{
    MenuItem menu;
    auto a = named("A");
    menu.Append(a);
    EXPECT_THROW(menu.Append(nullptr), fw::NilObjectException);
    // With one child, 0 and 1 are valid places to insert, so 2 is the first that is too large. For
    // Remove only 0 is valid.
    EXPECT_THROW(menu.Insert(2, named("B")), fw::RuntimeException);
    EXPECT_THROW(menu.Insert(-1, named("B")), fw::RuntimeException);
    EXPECT_THROW(menu.Remove(1), fw::RuntimeException);
    EXPECT_THROW(menu.Remove(-1), fw::RuntimeException);
    EXPECT_EQ(namesOf(menu), (QStringList{"A"}));
}

TEST(MenuItem, AnItemCannotContainItself)
{
    auto outer = named("Outer");
    auto inner = named("Inner");
    outer->Append(inner);
    // Allowing this would close a ring: the shared pointers would never free the items, and a walk
    // up the parents to the root would not end.
    EXPECT_THROW(inner->Append(outer), fw::RuntimeException);
    EXPECT_THROW(outer->Append(outer), fw::RuntimeException);
    EXPECT_EQ(outer->Count(), 1);
    EXPECT_EQ(inner->Count(), 0);
    // The refused calls must leave no trace, not even a parent set before the check.
    EXPECT_EQ(outer->parent(), nullptr);
}

TEST(MenuItem, ChildLooksAtDirectChildrenFindSearchesTheWholeTree)
{
    fw::MenuBar bar;
    auto file = named("FileMenu");
    auto view = named("ViewMenu");
    auto sub = named("Zoom");
    auto deep = named("View100");
    bar.Append(file);
    bar.Append(view);
    view->Append(sub);
    sub->Append(deep);
    // Both twins have the same name but different texts, so the text shows which one find()
    // returned.
    file->Append(named("Twin", "first"));
    view->Append(named("Twin", "second"));

    EXPECT_EQ(bar.Child("ViewMenu"), view);
    EXPECT_EQ(bar.Child("View100"), nullptr);
    EXPECT_EQ(bar.find("View100"), deep);
    EXPECT_EQ(bar.find("Missing"), nullptr);
    EXPECT_EQ(bar.find("Twin")->Text(), QStringLiteral("first")); // menu order decides
    EXPECT_EQ(&deep->root(), &bar);
}

TEST(MenuItem, ChildrenOutliveTheirMenuWhenStillHeld)
{
    auto child = named("Entry");
    {
        MenuItem menu;
        menu.Append(child);
    }
    // The menu is destroyed at the end of the block. Had it not cleared the parent of a child that
    // lives on, the pointer would dangle.
    EXPECT_EQ(child->parent(), nullptr);
    child->setText(QStringLiteral("still usable"));
    // An item without a parent is its own root.
    EXPECT_EQ(&child->root(), child.get());
}

} // namespace
