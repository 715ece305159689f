#include "framework/menus/MenuBarView.h"

#include "framework/menus/MenuBar.h"
#include "framework/menus/MenuDispatch.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace fw {
namespace {

QAction::MenuRole qtRole(MenuItem::Role role)
{
    switch (role) {
    case MenuItem::Role::Quit:
        return QAction::QuitRole;
    case MenuItem::Role::About:
        return QAction::AboutRole;
    case MenuItem::Role::Normal:
        break;
    }
    // Not Qt's text heuristic: only the items made for it may move to the application menu.
    return QAction::NoRole;
}

} // namespace

MenuBarView::MenuBarView(MenuBar& model, QMenuBar* view)
    : QObject(view), m_model(&model), m_view(view)
{
}

void MenuBarView::sync()
{
    if (m_model == nullptr || m_view == nullptr)
        return;
    std::unordered_set<const MenuItem*> seen;
    syncChildren(m_view, *m_model, true, seen);
    for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        if (seen.count(it->first) == 0) {
            retire(it->second);
            it = m_nodes.erase(it);
        } else {
            ++it;
        }
    }
}

void MenuBarView::detachModel()
{
    m_model = nullptr;
    for (auto& entry : m_nodes) {
        if (m_view != nullptr && entry.second.action != nullptr)
            m_view->removeAction(entry.second.action);
        retire(entry.second);
    }
    m_nodes.clear();
}

void MenuBarView::syncChildren(QWidget* container, const MenuItem& parent, bool titleLevel,
                               std::unordered_set<const MenuItem*>& seen)
{
    QList<QAction*> desired;
    for (int i = 0; i < parent.Count(); ++i) {
        const auto child = parent.Item(i);
        seen.insert(child.get());
        // Titles are menus even while still empty, as the bar is built title first.
        const bool asMenu = titleLevel || child->Count() > 0;
        const Node& node = nodeFor(child, asMenu);
        apply(node);
        if (asMenu)
            syncChildren(node.menu, *child, false, seen);
        desired.append(node.action);
    }
    arrange(container, desired);
}

MenuBarView::Node& MenuBarView::nodeFor(const std::shared_ptr<MenuItem>& item, bool asMenu)
{
    Node& node = m_nodes[item.get()];
    const bool usable =
        node.item == item && node.action != nullptr && (node.menu != nullptr) == asMenu;
    if (usable)
        return node;

    // New, or it became a submenu or stopped being one: the old Qt object is replaced.
    retire(node);
    node.item = item;
    if (asMenu) {
        node.menu = new QMenu(m_view);
        node.action = node.menu->menuAction();
        connect(node.menu, &QMenu::aboutToShow, this, &MenuBarView::onAboutToShow);
    } else {
        node.menu = nullptr;
        node.action = new QAction(m_view);
        const std::weak_ptr<MenuItem> weak = item;
        QAction* action = node.action;
        connect(action, &QAction::triggered, this,
                [this, weak, action] { onTriggered(weak, action); });
    }
    return node;
}

void MenuBarView::apply(const Node& node)
{
    const MenuItem& item = *node.item;
    QAction* action = node.action;
    if (node.menu != nullptr) {
        node.menu->setTitle(item.Text());
    } else {
        action->setSeparator(item.isSeparator());
        // The shortcut is only shown here (after a tab, in the menu's shortcut column); the
        // window's QShortcuts act on it. A separator's "-" only marks it in the model: Qt's
        // styles draw a separator's text at the start of its line, so it gets none.
        QString caption;
        if (!item.isSeparator()) {
            caption = item.Text();
            if (!item.keySequence().isEmpty())
                caption +=
                    QLatin1Char('\t') + item.keySequence().toString(QKeySequence::NativeText);
        }
        action->setText(caption);
        action->setCheckable(item.Checked());
        action->setChecked(item.Checked());
    }
    action->setEnabled(item.Enabled());
    action->setIcon(item.Icon());
    action->setMenuRole(qtRole(item.role()));
}

void MenuBarView::arrange(QWidget* container, const QList<QAction*>& desired)
{
    for (QAction* action : container->actions()) {
        if (!desired.contains(action))
            container->removeAction(action);
    }
    for (qsizetype i = 0; i < desired.size(); ++i) {
        const QList<QAction*> current = container->actions();
        if (i < current.size() && current[i] == desired[i])
            continue;
        // Inserting an action the widget already has moves it.
        container->insertAction(i < current.size() ? current[i] : nullptr, desired[i]);
    }
}

void MenuBarView::retire(Node& node)
{
    // Deleted later: the object may be the menu being shown or the action being delivered.
    if (node.menu != nullptr)
        node.menu->deleteLater();
    else if (node.action != nullptr)
        node.action->deleteLater();
    node.menu = nullptr;
    node.action = nullptr;
    node.item.reset();
}

void MenuBarView::onTriggered(const std::weak_ptr<MenuItem>& weak, QAction* action)
{
    const std::shared_ptr<MenuItem> item = weak.lock();
    if (item == nullptr)
        return;
    // Qt has already toggled a checkable action; the check mark is the model's to decide.
    action->setChecked(item->Checked());
    MenuDispatch::choose(*item);
}

void MenuBarView::onAboutToShow()
{
    if (m_model != nullptr)
        MenuDispatch::prepare(*m_model);
}

} // namespace fw
