/*
 * Holds the menu tree and reports its changes. Parents own their children through shared pointers,
 * while each child points back with a raw pointer that every insertion, removal and destruction
 * here keeps in step. A setter that really changes a value, or an edit of the children, climbs
 * those back pointers to the root and calls its treeChanged, which is how a whole tree is watched
 * from one place.
 */
#include "framework/menus/MenuItem.h"

#include "framework/base/UnhandledException.h"
#include "framework/menus/KeyboardShortcut.h"

#include <algorithm>

namespace fw {

MenuItem::MenuItem(const QString& text) : MenuItem(Role::Normal, text) {}

MenuItem::MenuItem(Role role, const QString& text) : m_text(text), m_role(role) {}

MenuItem::~MenuItem()
{
    // Children may outlive their menu when the program still holds them.
    for (const auto& child : m_children)
        child->m_parent = nullptr;
}

void MenuItem::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    changed();
}

void MenuItem::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    changed();
}

bool MenuItem::isSeparator() const
{
    return m_text == QLatin1String("-");
}

void MenuItem::setKeyboardShortcut(const QString& text)
{
    if (text == m_shortcutText)
        return;
    m_shortcutText = text;
    // Parsed before the notification, so treeChanged sees the text and the key sequence in
    // agreement.
    m_keySequence = parseKeyboardShortcut(text);
    changed();
}

void MenuItem::setAutoEnable(bool on)
{
    if (on == m_autoEnable)
        return;
    m_autoEnable = on;
    changed();
}

void MenuItem::setEnabled(bool on)
{
    // The enabling pass sets this on each item it visits; returning early keeps a pass that alters
    // nothing from notifying the root.
    if (on == m_enabled)
        return;
    m_enabled = on;
    changed();
}

void MenuItem::setChecked(bool on)
{
    if (on == m_checked)
        return;
    m_checked = on;
    changed();
}

void MenuItem::setIcon(const QIcon& icon)
{
    // QIcon has no equality; copies of one icon share its cache key.
    if (icon.cacheKey() == m_icon.cacheKey())
        return;
    m_icon = icon;
    changed();
}

void MenuItem::Append(const std::shared_ptr<MenuItem>& item)
{
    insertChecked(m_children.size(), item);
}

void MenuItem::Insert(int index, const std::shared_ptr<MenuItem>& item)
{
    // An index equal to Count() is allowed and appends; Remove refuses it.
    if (index < 0 || index > Count())
        throw RuntimeException(
            QStringLiteral("Menu index %1 is out of bounds: the menu has %2 items.")
                .arg(index)
                .arg(Count()));
    insertChecked(static_cast<std::size_t>(index), item);
}

void MenuItem::insertChecked(std::size_t index, const std::shared_ptr<MenuItem>& item)
{
    if (!item)
        throw NilObjectException(QStringLiteral("The menu item to add is nil."));
    // The walk starts at this menu and climbs through its ancestors, so both adding an item to
    // itself and adding an ancestor are refused before anything is modified. A cycle would make
    // root() loop forever.
    for (const MenuItem* up = this; up != nullptr; up = up->m_parent) {
        if (up == item.get())
            throw RuntimeException(QStringLiteral("A menu item cannot contain itself."));
    }

    // Moving within the same menu: the index counts the children as they are before the move.
    const std::shared_ptr<MenuItem> keep = item;
    if (MenuItem* old = item->m_parent) {
        auto& siblings = old->m_children;
        const auto pos = std::find(siblings.begin(), siblings.end(), item);
        // Erasing an earlier sibling shifts the later ones down by one. With A, B, C, inserting A
        // at 3 finds it at 0, lowers the index to 2 and gives B, C, A.
        if (old == this && static_cast<std::size_t>(pos - siblings.begin()) < index)
            --index;
        siblings.erase(pos);
        item->m_parent = nullptr;
        // The old tree is told while the item is in neither menu; a move within one menu notifies
        // once, at the end.
        if (old != this)
            old->changed();
    }
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_parent = this;
    changed();
}

void MenuItem::Remove(int index)
{
    if (index < 0 || index >= Count())
        throw RuntimeException(
            QStringLiteral("Menu index %1 is out of bounds: the menu has %2 items.")
                .arg(index)
                .arg(Count()));
    const auto pos = m_children.begin() + index;
    (*pos)->m_parent = nullptr;
    m_children.erase(pos);
    changed();
}

std::shared_ptr<MenuItem> MenuItem::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

std::shared_ptr<MenuItem> MenuItem::Child(const QString& name) const
{
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child;
    }
    return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::find(const QString& name) const
{
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child;
        // A child's whole subtree is searched before its next sibling, so a nested match under the
        // first title wins over a second title of the same name.
        if (auto below = child->find(name))
            return below;
    }
    return nullptr;
}

MenuItem& MenuItem::root()
{
    MenuItem* top = this;
    while (top->m_parent != nullptr)
        top = top->m_parent;
    return *top;
}

void MenuItem::changed()
{
    // An item in no menu is its own root and notifies itself.
    root().treeChanged();
}

} // namespace fw
