#pragma once
// The framework's menu item: one entry of a menu, a menu itself when it has children, or a
// menu-bar title when it sits directly in a MenuBar. Items are shared (std::shared_ptr), as
// the program keeps references to items it also hands to a menu. The item is pure model:
// MenuBar renders it into Qt and keeps every view in step with each change made here.

#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <memory>
#include <vector>

namespace fw {

class MenuItem {
public:
    // Qt moves items with these roles into the system's application menu where there is one.
    enum class Role { Normal, Quit, About };

    explicit MenuItem(const QString& text = {});
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // The identity handlers are bound to and items are looked up by.
    const QString& Name() const { return m_name; }
    void setName(const QString& name);

    // The caption; "-" makes the item a separator.
    const QString& Text() const { return m_text; }
    void setText(const QString& text);
    bool isSeparator() const;

    // The shortcut as text in the program's notation (see KeyboardShortcut.h); empty for none.
    const QString& KeyboardShortcut() const { return m_shortcutText; }
    void setKeyboardShortcut(const QString& text);
    // The parsed shortcut; empty when the text is empty or not understood.
    const QKeySequence& keySequence() const { return m_keySequence; }

    // On (the default): the enabling pass enables the item by itself. Off: the pass disables
    // it and only an enabling handler can enable it again (see MenuDispatch).
    bool AutoEnable() const { return m_autoEnable; }
    void setAutoEnable(bool on);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool on);

    bool Checked() const { return m_checked; }
    void setChecked(bool on);

    const QIcon& Icon() const { return m_icon; }
    void setIcon(const QIcon& icon);

    Role role() const { return m_role; }

    // Children. An item already in a menu moves here (for a move within this menu, Insert's
    // index counts the children before the move). A nil item raises fw::NilObjectException;
    // an index out of range or an item that would contain itself raises fw::RuntimeException.
    // Either way nothing changes.
    void Append(const std::shared_ptr<MenuItem>& item);
    void Insert(int index, const std::shared_ptr<MenuItem>& item);
    void Remove(int index);
    int Count() const { return static_cast<int>(m_children.size()); }
    // The child at index, or nullptr when there is none.
    std::shared_ptr<MenuItem> Item(int index) const;
    // The first direct child of that name, or nullptr.
    std::shared_ptr<MenuItem> Child(const QString& name) const;
    // The first item of that name anywhere below this one (depth first, in menu order), or
    // nullptr.
    std::shared_ptr<MenuItem> find(const QString& name) const;

    // The menu this item is in, or nullptr.
    MenuItem* parent() const { return m_parent; }
    // The top of the tree this item belongs to (itself when it is in no menu).
    MenuItem& root();

protected:
    MenuItem(Role role, const QString& text);

    // The item's own action, run first when the item is chosen. Return true when handled;
    // false passes the choice on to the window's and the application's handlers.
    virtual bool Event_Action() { return false; }

    // Called on the root of the tree after any change below it.
    virtual void treeChanged() {}

private:
    friend class MenuDispatch;

    void changed();
    void insertChecked(std::size_t index, const std::shared_ptr<MenuItem>& item);

    QString m_name;
    QString m_text;
    QString m_shortcutText;
    QKeySequence m_keySequence;
    bool m_autoEnable = true;
    bool m_enabled = true;
    bool m_checked = false;
    QIcon m_icon;
    Role m_role = Role::Normal;
    MenuItem* m_parent = nullptr;
    std::vector<std::shared_ptr<MenuItem>> m_children;
};

} // namespace fw
