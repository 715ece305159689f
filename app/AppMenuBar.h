#pragma once
// What the program's two menu bars share: one shared instance each, made on first use, and
// the File, Edit, Page and Help menus, which both bars carry alike. Each bar builds its own
// View menu. `Bar` is the bar class itself (Menu or Menu_2_0).

#include "app/MenuBuilder.h"
#include "framework/menus/MenuBar.h"

#include <memory>

template <class Bar>
class AppMenuBar : public fw::MenuBar {
public:
    // The one shared instance, made on first use. When building it fails the failure passes
    // on and no instance is kept, so the next call builds it anew.
    static std::shared_ptr<Bar> instance()
    {
        auto& bar = slot();
        if (!bar)
            bar = std::make_shared<Bar>();
        return bar;
    }
    // Module finalisation: drops the shared instance.
    static void release() { slot().reset(); }

    void FileMenu() { MenuBuilder::build(*this, MenuBuilder::fileMenu()); }
    void EditMenu() { MenuBuilder::build(*this, MenuBuilder::editMenu()); }
    void PageMenu() { MenuBuilder::build(*this, MenuBuilder::pageMenu()); }
    void HelpMenu() { MenuBuilder::build(*this, MenuBuilder::helpMenu()); }

protected:
    // Builds the bar: File, Edit, Page, the bar's own View, and Help, in this order. Called
    // from the bar's constructor, when its own ViewMenu can be called.
    void buildMenus()
    {
        FileMenu();
        EditMenu();
        PageMenu();
        static_cast<Bar*>(this)->ViewMenu();
        HelpMenu();
    }

private:
    static std::shared_ptr<Bar>& slot()
    {
        static std::shared_ptr<Bar> bar;
        return bar;
    }
};
