#include "app/MenuBuilder.h"

#include "framework/menus/AppleMenuItem.h"
#include "framework/menus/MenuBar.h"
#include "framework/menus/QuitMenuItem.h"

namespace MenuBuilder {
namespace {

std::shared_ptr<fw::MenuItem> makeItem(std::shared_ptr<fw::MenuItem> item, const QString& name,
                                       const QString& text, const QString& shortcut)
{
    item->setName(name);
    item->setAutoEnable(true);
    item->setText(text);
    item->setKeyboardShortcut(shortcut);
    return item;
}

} // namespace

void buildFileMenu(fw::MenuBar& bar)
{
    auto title = std::make_shared<fw::MenuItem>();
    title->setName(QStringLiteral("FileMenu"));
    title->setAutoEnable(false);
    title->setText(QStringLiteral("File"));
    bar.Append(title);

    title->Append(makeItem(std::make_shared<fw::MenuItem>(), QStringLiteral("FileOpen"),
                           QStringLiteral("Open..."), QStringLiteral("Cmd+O")));
    title->Append(makeItem(std::make_shared<fw::QuitMenuItem>(), QStringLiteral("FileQuit"),
                           QStringLiteral("Quit"), QStringLiteral("Cmd+Q")));
    title->Append(makeItem(std::make_shared<fw::AppleMenuItem>(), QStringLiteral("About"),
                           QStringLiteral("About Quorvex..."), QString()));
}

} // namespace MenuBuilder
