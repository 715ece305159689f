#include "app/App.h"

#include "framework/base/UnhandledException.h"

App::App() = default;
App::~App() = default;

App* App::registeredApp()
{
    return qobject_cast<App*>(fw::Application::registered());
}

App& App::instance()
{
    App* app = registeredApp();
    if (app == nullptr)
        throw fw::NilObjectException(QStringLiteral("The application object does not exist."));
    return *app;
}
