#include "controller/winController.h"

#include "app/Menu_2_0.h"
#include "framework/app/Application.h"

#include <QPointer>

namespace {
QPointer<winController> g_controller;
}

winController* winController::instance()
{
    if (!g_controller)
        g_controller = new winController();
    return g_controller;
}

winController* winController::existing()
{
    return g_controller;
}

winController::winController() : fw::Window(QStringLiteral("winController"))
{
    setTitle(QStringLiteral("Quorvex Control"));
    setWindowMenuBar(Menu_2_0::instance());
    resize(560, 420);
}

void winController::Event_Close()
{
    if (auto* app = fw::Application::registered())
        app->Quit();
}
