#pragma once
// The menu bar of the controller and viewer windows: one shared instance shown by all of them.
// The application object's run-time changes reach it as well as Menu (see AppMenus.h).

#include "framework/menus/MenuBar.h"

#include <memory>

class Menu_2_0 : public fw::MenuBar {
public:
    // The one shared instance, made on first use. When building it fails the failure passes
    // on and no instance is kept, so the next call builds it anew.
    static std::shared_ptr<Menu_2_0> instance();
    // Module finalisation: drops the shared instance.
    static void release();

    // Builds the bar: File, Edit, Page, View and Help, in this order.
    Menu_2_0();
    void FileMenu();
    void EditMenu();
    void PageMenu();
    void ViewMenu();
    void HelpMenu();
};
