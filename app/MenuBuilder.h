#pragma once
// Builds the menus that both menu bars carry the same way.

namespace fw {
class MenuBar;
}

namespace MenuBuilder {

// The "File" menu: Open, Quit and About.
void buildFileMenu(fw::MenuBar& bar);

} // namespace MenuBuilder
