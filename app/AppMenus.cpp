#include "app/AppMenus.h"

#include "app/Menu_2_0.h"
#include "framework/app/Application.h"
#include "framework/base/UnhandledException.h"

namespace {

// The application object's bar: the one the accessors search.
fw::MenuBar& applicationBar()
{
    auto* app = fw::Application::registered();
    if (app == nullptr)
        throw fw::NilObjectException(QStringLiteral("There is no application object."));
    if (!app->MenuBar())
        throw fw::NilObjectException(QStringLiteral("The application object has no menu bar."));
    return *app->MenuBar();
}

std::shared_ptr<fw::MenuItem> applicationItem(const char* name)
{
    return applicationBar().find(QString::fromLatin1(name));
}

} // namespace

// clang-format off
std::shared_ptr<fw::MenuItem> ViewMenu() { return applicationItem("ViewMenu"); }
std::shared_ptr<fw::MenuItem> ViewNewView() { return applicationItem("ViewNewView"); }
std::shared_ptr<fw::MenuItem> ViewCloseView() { return applicationItem("ViewCloseView"); }
std::shared_ptr<fw::MenuItem> MoveFirst() { return applicationItem("MoveFirst"); }
std::shared_ptr<fw::MenuItem> MoveLast() { return applicationItem("MoveLast"); }
std::shared_ptr<fw::MenuItem> MoveNext() { return applicationItem("MoveNext"); }
std::shared_ptr<fw::MenuItem> MovePrevious() { return applicationItem("MovePrevious"); }
// clang-format on

namespace AppMenus {

void forEachItem(const QString& name, const std::function<void(fw::MenuItem&)>& fn)
{
    fw::MenuItem& appBar = applicationBar();
    // Keeps the window bar alive for the call, and made, so a change made before the first
    // window exists is not lost.
    const std::shared_ptr<fw::MenuItem> windowBar = Menu_2_0::instance();
    // Found before `fn` runs, so an item `fn` adds under the same name is not visited too.
    const auto first = appBar.find(name);
    const auto second = windowBar.get() != &appBar ? windowBar->find(name) : nullptr;
    if (first)
        fn(*first);
    if (second)
        fn(*second);
}

} // namespace AppMenus
