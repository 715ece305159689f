/*
 * Keeps the application's two hooks in function-local statics and runs menu preparation and menu
 * choices through them. A choice first prepares the whole tree its item belongs to, so the enabled
 * check reads fresh state, then tries the handlers in turn until one returns true. Both entry
 * points do this work under runGuarded.
 */
#include "framework/menus/MenuDispatch.h"

#include "framework/base/UnhandledException.h"
#include "framework/menus/EditCommands.h"
#include "framework/menus/MenuItem.h"

#include <QCoreApplication>

namespace fw {
namespace {

MenuDispatch::Enabler& enablerSlot()
{
    static MenuDispatch::Enabler enabler;
    return enabler;
}

MenuDispatch::Router& routerSlot()
{
    static MenuDispatch::Router router;
    return router;
}

} // namespace

void MenuDispatch::setEnabler(Enabler enabler)
{
    enablerSlot() = std::move(enabler);
}

void MenuDispatch::setRouter(Router router)
{
    routerSlot() = std::move(router);
}

void MenuDispatch::prepare(MenuItem& root) noexcept
{
    runGuarded([&root] {
        // The root holds the titles; the root itself is not shown as an item.
        autoEnable(root, true);
        EditCommands::enable(root);
        // A copy, so an enabler that replaces the hooks does not destroy itself mid-call.
        if (const Enabler enabler = enablerSlot())
            enabler();
    });
}

void MenuDispatch::autoEnable(MenuItem& menu, bool isTitleLevel)
{
    for (const auto& child : menu.m_children) {
        // The recursion passes false, so an empty title is enabled even with AutoEnable off, while
        // a childless item deeper down with it off is disabled.
        const bool holdsItems = isTitleLevel || child->Count() > 0;
        child->setEnabled(holdsItems || child->AutoEnable());
        autoEnable(*child, false);
    }
}

bool MenuDispatch::choose(MenuItem& item) noexcept
{
    prepare(item.root());
    if (!item.Enabled() || item.isSeparator())
        return false;
    // Stays false when dispatch throws before the assignment.
    bool handled = false;
    runGuarded([&] { handled = dispatch(item); });
    return handled;
}

bool MenuDispatch::dispatch(MenuItem& item)
{
    if (item.Event_Action())
        return true;
    // Called through a copy, so a handler may replace the router while it runs.
    if (const Router router = routerSlot(); router && router(item))
        return true;
    if (EditCommands::perform(item))
        return true;
    if (item.role() == MenuItem::Role::Quit) {
        QCoreApplication::quit();
        return true;
    }
    return false;
}

} // namespace fw
