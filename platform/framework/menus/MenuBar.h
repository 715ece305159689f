#pragma once
// A menu bar: the root item whose children are the menu titles. One bar object can be shown
// by any number of windows at once; each view is a QMenuBar kept in step with the model, so a
// change made to an item (caption, enabled state, check mark, shortcut, icon, items added or
// removed) shows in every window that shows the bar. Views die with their windows.
//
// Shortcuts are served by window-level QShortcuts rather than by the menu actions, so that a
// shortcut runs the enabling pass before it is acted on even when the item looked disabled
// the last time a menu was shown (see MenuDispatch).

#include "framework/menus/MenuItem.h"

#include <QPointer>
#include <vector>

class QMenuBar;
class QWidget;

namespace fw {

class MenuBarView;
class MenuShortcuts;

class MenuBar : public MenuItem {
public:
    MenuBar();
    ~MenuBar() override;

    // Shows this bar in the QMenuBar and gives the QMenuBar's window the bar's shortcuts.
    // A QMenuBar showing another bar is switched to this one. A nil bar raises
    // fw::NilObjectException.
    void attach(QMenuBar* view);
    // A new QMenuBar, child of `parent`, showing this bar (e.g. for QMainWindow::setMenuBar).
    QMenuBar* createQMenuBar(QWidget* parent);
    // Gives a window that shows no bar of its own this bar's shortcuts. Do not combine with
    // attach() on the same window: the shortcuts would be ambiguous.
    void installShortcuts(QWidget* window);

    // Live QMenuBar views and shortcut sets, for diagnostics and tests.
    int viewCount() const;
    int shortcutSetCount() const;

protected:
    void treeChanged() override;

private:
    friend class MenuBarView;
    friend class MenuShortcuts;

    std::vector<QPointer<MenuBarView>> m_views;
    std::vector<QPointer<MenuShortcuts>> m_shortcutSets;
};

} // namespace fw
