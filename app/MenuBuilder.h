#pragma once
// Builds a menu bar's menus from fixed tables. Both bars carry the same File, Edit, Page and
// Help menus, so those tables live here once; each bar keeps its own View table.

#include <vector>

namespace fw {
class MenuBar;
}

namespace MenuBuilder {

// The framework's item class to make for a row.
enum class ItemClass { Plain, Quit, About };

struct ItemRow {
    const char* name;
    const char* text;     // "-" makes a separator
    const char* shortcut; // nullptr for separators, which get no shortcut at all
    bool autoEnable;
    ItemClass itemClass = ItemClass::Plain;
};

struct MenuTable {
    const char* name;
    const char* text;
    bool autoEnable;
    std::vector<ItemRow> rows;
};

// Appends one menu to the bar: its title item first, then the rows in order.
void build(fw::MenuBar& bar, const MenuTable& table);

// The menus both bars share.
const MenuTable& fileMenu();
const MenuTable& editMenu();
const MenuTable& pageMenu();
const MenuTable& helpMenu();

} // namespace MenuBuilder
