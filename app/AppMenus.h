#pragma once
// The application object's way to its menu items. The controller and the viewer windows show
// the shared Menu_2_0 bar while the floating windows are served by the application's bar
// Menu, so a change the application object makes while the program runs (page shortcuts,
// enabled states, check marks, the viewers' View-menu entries) has to land on both bars or it
// would not be seen from whichever window is in front.

#include "framework/menus/MenuItem.h"

#include <QString>
#include <functional>
#include <memory>

// The item of that name found anywhere in the application object's bar (Menu), or nullptr
// when the bar has none. Raise fw::NilObjectException when the application object or its bar
// is missing.
std::shared_ptr<fw::MenuItem> ViewMenu();
std::shared_ptr<fw::MenuItem> ViewNewView();
std::shared_ptr<fw::MenuItem> ViewCloseView();
std::shared_ptr<fw::MenuItem> MoveFirst();
std::shared_ptr<fw::MenuItem> MoveLast();
std::shared_ptr<fw::MenuItem> MoveNext();
std::shared_ptr<fw::MenuItem> MovePrevious();

namespace AppMenus {

// Runs `fn` on the item of that name in the application object's bar (Menu) and then on the
// one in the shared window bar (Menu_2_0); a bar without such an item is skipped. Raises
// fw::NilObjectException, before running `fn` at all, when the application object or its bar
// is missing.
void forEachItem(const QString& name, const std::function<void(fw::MenuItem&)>& fn);

} // namespace AppMenus
