/*
 * Keeps every QMenuBar and shortcut set attached to a bar in step with its item tree. Attaching
 * creates a rendering object on the Qt side, records it in a list of QPointers and syncs it once;
 * after that treeChanged syncs all live ones again. The Qt side may destroy these objects at any
 * time, which turns their entries null, so each use of the lists has to check for that.
 */
#include "framework/menus/MenuBar.h"

#include "framework/base/UnhandledException.h"
#include "framework/menus/MenuBarView.h"
#include "framework/menus/MenuShortcuts.h"

#include <QMenuBar>
#include <algorithm>

namespace fw {
namespace {

template <typename T>
void dropDead(std::vector<QPointer<T>>& list)
{
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& p) { return p.isNull(); }),
               list.end());
}

// The attachment of type T that `owner` already carries, if any.
template <typename T>
T* existingOn(QObject* owner)
{
    // Only direct children count: a window's search must not pick up the set that attach placed on
    // a menu bar inside it.
    return owner->findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

MenuBar::MenuBar() = default;

MenuBar::~MenuBar()
{
    // Windows may outlive the bar (module finalisation releases it): leave them empty.
    for (const auto& view : m_views) {
        if (view != nullptr) {
            // Detaching comes first because deleteLater leaves the object alive until the event
            // loop runs, and by then this bar is gone.
            view->detachModel();
            view->deleteLater();
        }
    }
    for (const auto& set : m_shortcutSets) {
        if (set != nullptr) {
            set->detachModel();
            set->deleteLater();
        }
    }
}

void MenuBar::attach(QMenuBar* view)
{
    if (view == nullptr)
        throw NilObjectException(QStringLiteral("The QMenuBar to show the menu bar in is nil."));
    if (MenuBarView* old = existingOn<MenuBarView>(view)) {
        // Attaching the same bar twice changes nothing; the first call already installed the
        // shortcuts as well.
        if (old->model() == this)
            return;
        // Detaching takes the old bar's actions out of the QMenuBar before the new ones go in. The
        // immediate delete nulls the entry in the old bar's list, and existingOn can no longer
        // find the object.
        old->detachModel();
        delete old;
    }
    auto* rendering = new MenuBarView(*this, view);
    m_views.emplace_back(rendering);
    rendering->sync();
    installShortcuts(view);
}

QMenuBar* MenuBar::createQMenuBar(QWidget* parent)
{
    auto* view = new QMenuBar(parent);
    attach(view);
    return view;
}

void MenuBar::installShortcuts(QWidget* window)
{
    if (window == nullptr)
        throw NilObjectException(QStringLiteral("The window to give the shortcuts to is nil."));
    if (MenuShortcuts* old = existingOn<MenuShortcuts>(window)) {
        if (old->model() == this)
            return;
        old->detachModel();
        delete old;
    }
    auto* set = new MenuShortcuts(*this, window);
    m_shortcutSets.emplace_back(set);
    set->sync();
}

int MenuBar::viewCount() const
{
    // Dead entries stay in the list until the next treeChanged, so its size could be too high:
    // with three views and one window closed, this gives 2.
    return static_cast<int>(
        std::count_if(m_views.begin(), m_views.end(), [](const auto& p) { return !p.isNull(); }));
}

int MenuBar::shortcutSetCount() const
{
    return static_cast<int>(std::count_if(m_shortcutSets.begin(), m_shortcutSets.end(),
                                          [](const auto& p) { return !p.isNull(); }));
}

void MenuBar::treeChanged()
{
    dropDead(m_views);
    dropDead(m_shortcutSets);
    // Copies: a view whose window dies during an update must not disturb the loop.
    const auto views = m_views;
    // The copied QPointers still turn null when a view dies, hence the check in the loop. A view
    // attached meanwhile is missing from the copy, but attach has already synced it.
    for (const auto& view : views) {
        if (view != nullptr)
            view->sync();
    }
    const auto sets = m_shortcutSets;
    for (const auto& set : sets) {
        if (set != nullptr)
            set->sync();
    }
}

} // namespace fw
