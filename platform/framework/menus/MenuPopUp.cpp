#include "framework/menus/MenuPopUp.h"

#include "framework/menus/MenuDispatch.h"
#include "framework/menus/MenuItem.h"

#include <QAction>
#include <QHash>
#include <QMenu>

namespace fw {
namespace {

// Fills a Qt menu with the children of `parent`, remembering which action stands for which
// item.
void fill(QMenu& menu, const MenuItem& parent, QHash<QAction*, MenuItem*>& items)
{
    for (int i = 0; i < parent.Count(); ++i) {
        const std::shared_ptr<MenuItem> item = parent.Item(i);
        if (item->isSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(item->Text());
            fill(*sub, *item, items);
            action = sub->menuAction();
        } else {
            action = menu.addAction(item->Text());
            action->setCheckable(item->Checked());
            action->setChecked(item->Checked());
            items.insert(action, item.get());
        }
        action->setEnabled(item->Enabled());
        action->setIcon(item->Icon());
    }
}

// The shared pointer that holds `wanted` in the tree below `parent`.
std::shared_ptr<MenuItem> holderOf(const MenuItem& parent, const MenuItem* wanted)
{
    for (int i = 0; i < parent.Count(); ++i) {
        std::shared_ptr<MenuItem> item = parent.Item(i);
        if (item.get() == wanted)
            return item;
        if (std::shared_ptr<MenuItem> below = holderOf(*item, wanted))
            return below;
    }
    return nullptr;
}

} // namespace

MenuPopUp::Shower& MenuPopUp::shower()
{
    static Shower current = &MenuPopUp::showWithQt;
    return current;
}

MenuItem* MenuPopUp::showWithQt(const MenuItem& root, QPoint globalPos)
{
    QMenu menu;
    QHash<QAction*, MenuItem*> items;
    fill(menu, root, items);
    return items.value(menu.exec(globalPos), nullptr);
}

std::shared_ptr<MenuItem> MenuPopUp::PopUp(MenuItem& root, QPoint globalPos)
{
    if (root.Count() == 0)
        return nullptr;
    // A copy: the menu's nested loop may replace the shower.
    const Shower show = shower();
    const MenuItem* chosen = show ? show(root, globalPos) : nullptr;
    // Only an item of this menu is run; the shower answers nothing else.
    std::shared_ptr<MenuItem> item = chosen ? holderOf(root, chosen) : nullptr;
    if (item)
        MenuDispatch::choose(*item);
    return item;
}

MenuPopUp::ShowerOverride::ShowerOverride(Shower shower) : m_saved(MenuPopUp::shower())
{
    MenuPopUp::shower() = std::move(shower);
}

MenuPopUp::ShowerOverride::~ShowerOverride()
{
    MenuPopUp::shower() = std::move(m_saved);
}

} // namespace fw
