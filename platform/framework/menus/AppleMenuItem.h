#pragma once
// The about command's item, which Qt shows in the system's application menu where there is
// one. Its command is bound by name like any other item's.

#include "framework/menus/MenuItem.h"

namespace fw {

class AppleMenuItem : public MenuItem {
public:
    explicit AppleMenuItem(const QString& text = {}) : MenuItem(Role::About, text) {}
};

} // namespace fw
