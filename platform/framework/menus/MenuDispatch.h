#pragma once
// The one path every menu choice and every menu preparation takes, whichever bar, window or
// shortcut it comes from. The application layer installs two hooks: the enabler, which runs
// the EnableMenuItems events of the menu target windows (the active window, and the front
// document window while a floating one is active) and the application's, and the router,
// which hands a chosen item to those windows' handler tables and then to the application's.
//
// Enabling pass (before a menu opens and before a shortcut is acted on):
//   1. every item of the bar that has AutoEnable on is enabled; every item that has it off is
//      disabled, so it stays disabled unless step 2 or a handler in step 3 enables it. Menu
//      titles and submenus are always enabled here: they only hold items, and a disabled
//      title could never be opened to run the pass again.
//   2. the standard edit items the focused text control can act on are enabled (EditCommands).
//   3. the enabler hook runs; it may enable, disable, check and retitle any item.
// Check marks and captions are left to the handlers and never reset by the pass.
//
// Choosing an item: the enabling pass runs; a disabled item (or a separator) then does
// nothing. Otherwise the item's own Event_Action runs first; when that does not handle it, the
// router; then a standard edit item acts on the focused text control; when nothing handles a
// quit item, the application quits.
//
// Both entry points are event handlers: an exception escaping a hook goes to the framework's
// unhandled-exception handling instead of unwinding through Qt.

#include <functional>

namespace fw {

class MenuItem;

class MenuDispatch {
public:
    using Enabler = std::function<void()>;
    using Router = std::function<bool(MenuItem&)>;

    static void setEnabler(Enabler enabler);
    static void setRouter(Router router);

    // The enabling pass over the tree `root` heads (normally a MenuBar).
    static void prepare(MenuItem& root) noexcept;

    // Runs a chosen item as described above. Returns whether something handled it. The caller
    // keeps the item alive for the call: a handler may take it out of its menu.
    static bool choose(MenuItem& item) noexcept;

private:
    static void autoEnable(MenuItem& menu, bool isTitleLevel);
    static bool dispatch(MenuItem& item);
};

} // namespace fw
