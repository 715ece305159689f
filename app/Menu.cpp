#include "app/Menu.h"

#include "app/MenuBuilder.h"

namespace {
std::shared_ptr<Menu> g_instance;
}

std::shared_ptr<Menu> Menu::instance()
{
    if (!g_instance)
        g_instance = std::make_shared<Menu>();
    return g_instance;
}

void Menu::release()
{
    g_instance.reset();
}

Menu::Menu()
{
    FileMenu();
}

void Menu::FileMenu()
{
    MenuBuilder::buildFileMenu(*this);
}
