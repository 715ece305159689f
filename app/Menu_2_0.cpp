#include "app/Menu_2_0.h"

#include "app/MenuBuilder.h"

namespace {
std::shared_ptr<Menu_2_0> g_instance;
}

std::shared_ptr<Menu_2_0> Menu_2_0::instance()
{
    if (!g_instance)
        g_instance = std::make_shared<Menu_2_0>();
    return g_instance;
}

void Menu_2_0::release()
{
    g_instance.reset();
}

Menu_2_0::Menu_2_0()
{
    FileMenu();
}

void Menu_2_0::FileMenu()
{
    MenuBuilder::buildFileMenu(*this);
}
