#pragma once
// The menu bar of the controller and viewer windows: one shared instance shown by all of them.

#include "framework/menus/MenuBar.h"

#include <memory>

class Menu_2_0 : public fw::MenuBar {
public:
    // The one shared instance, made on first use.
    static std::shared_ptr<Menu_2_0> instance();
    // Module finalisation: drops the shared instance.
    static void release();

    Menu_2_0();
    void FileMenu();
};
