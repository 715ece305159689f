#pragma once
// The application's menu bar. The application object changes its items while the program runs
// (page shortcuts, enabling, the viewers' View-menu entries; see AppMenus.h); windows that
// show no bar of their own get its shortcuts.

#include "app/AppMenuBar.h"

class Menu : public AppMenuBar<Menu> {
public:
    Menu();
    void ViewMenu();
};
