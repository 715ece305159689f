/*
 * Puts the View menu of this bar together from a fixed table and starts the building of the whole
 * bar. The constructor runs buildMenus(), inherited from AppMenuBar<Menu>, and ViewMenu() passes
 * its rows to MenuBuilder::build, which appends a title and its items to this object.
 */
#include "app/Menu.h"

Menu::Menu()
{
    // The base class is fully constructed by now, so menus can be appended to the bar.
    buildMenus();
}

// The table is made on the first call and kept, but every call appends another View menu, because
// build() does not look for an existing one.
void Menu::ViewMenu()
{
    // Zoom In and Zoom Out only here; the viewers' entries are appended after the last
    // separator while the program runs.
    // clang-format off
    static const MenuBuilder::MenuTable table{"ViewMenu", "View", true,
                                              {
                                                  {"ViewNewView", "New View", "Cmd+N", true},
                                                  {"ViewCloseView", "Close View", "Cmd+W", true},
                                                  {"UntitledSeparator1", "-", nullptr, true},
                                                  {"ViewZoomIn", "Zoom In", "Cmd+=", true},
                                                  {"ViewZoomOut", "Zoom Out", "Cmd+-", true},
                                                  {"ViewFitInView", "Fit in View", "Cmd+0", true},
                                                  {"View100", "100 %", "Cmd+1", true},
                                                  {"View200", "200 %", "Cmd+2", true},
                                                  {"View300", "300 %", "Cmd+3", true},
                                                  {"View400", "400 %", "Cmd+4", true},
                                                  {"View500", "500 %", "Cmd+5", true},
                                                  {"View600", "600 %", "Cmd+6", true},
                                                  {"UntitledSeparator2", "-", nullptr, true},
                                              }};
    // clang-format on
    MenuBuilder::build(*this, table);
}
