#pragma once
// The menu bar of the controller and viewer windows: one shared instance shown by all of them.
// The application object's run-time changes reach it as well as Menu (see AppMenus.h).

#include "app/AppMenuBar.h"

class Menu_2_0 : public AppMenuBar<Menu_2_0> {
public:
    Menu_2_0();
    void ViewMenu();
};
