#pragma once
// The application's menu bar. The application object changes its items while the program runs
// (page shortcuts, enabling, the viewers' View-menu entries; see AppMenus.h); windows that
// show no bar of their own get its shortcuts.

#include "framework/menus/MenuBar.h"

#include <memory>

class Menu : public fw::MenuBar {
public:
    // The one shared instance, made on first use. When building it fails the failure passes
    // on and no instance is kept, so the next call builds it anew.
    static std::shared_ptr<Menu> instance();
    // Module finalisation: drops the shared instance.
    static void release();

    // Builds the bar: File, Edit, Page, View and Help, in this order.
    Menu();
    void FileMenu();
    void EditMenu();
    void PageMenu();
    void ViewMenu();
    void HelpMenu();
};
