/*
 * Gives this bar its own View menu, with entries for choosing a picture, and starts the building
 * of the bar. The constructor calls the inherited buildMenus(); ViewMenu() supplies the table and
 * leaves making and appending the items to MenuBuilder::build.
 */
#include "app/Menu_2_0.h"

Menu_2_0::Menu_2_0()
{
    // Runs in the constructor body, when the AppMenuBar base is complete and can take menus.
    buildMenus();
}

// The picture entries add Option to their keys because the zoom entries use the plain digits:
// Cmd+Option+1 is View PDF 1, Cmd+1 is 100 %. Each call appends a whole new menu, one title with
// 15 items, so a repeated call would double it.
void Menu_2_0::ViewMenu()
{
    // The picture choices instead of Zoom In and Zoom Out, set off by a separator of their own.
    // clang-format off
    static const MenuBuilder::MenuTable table{"ViewMenu", "View", true,
                                              {
                                                  {"ViewNewView", "New View", "Cmd+N", true},
                                                  {"ViewCloseView", "Close View", "Cmd+W", true},
                                                  {"UntitledSeparator5", "-", nullptr, true},
                                                  {"ViewPDF1", "View PDF 1", "Cmd+Option+1", true},
                                                  {"ViewPDF2", "View PDF 2", "Cmd+Option+2", true},
                                                  {"ViewDiff", "View Difference", "Cmd+Option+3", true},
                                                  {"UntitledSeparator1", "-", nullptr, true},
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
