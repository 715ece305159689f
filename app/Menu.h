#pragma once
// The application's menu bar, shared by the application object (and, through its shortcuts,
// by the windows that show no bar of their own).

#include "framework/menus/MenuBar.h"

#include <memory>

class Menu : public fw::MenuBar {
public:
    // The one shared instance, made on first use.
    static std::shared_ptr<Menu> instance();
    // Module finalisation: drops the shared instance.
    static void release();

    Menu();
    void FileMenu();
};
