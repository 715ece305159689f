#pragma once
// The quit command's item. Qt shows it in the system's application menu where there is one;
// when no handler takes it, choosing it quits the application.

#include "framework/menus/MenuItem.h"

namespace fw {

class QuitMenuItem : public MenuItem {
public:
    explicit QuitMenuItem(const QString& text = {}) : MenuItem(Role::Quit, text) {}
};

} // namespace fw
