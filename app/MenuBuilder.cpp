/*
 * Turns constant tables into live menu items. A caller passes a bar and a table to build(), which
 * makes the title item, then one item per row through makeItem(), and hangs each under the title.
 * The shared tables are function-local statics handed out by reference, so they are built on first
 * use and stay valid until the program ends. Row order is menu order.
 */
#include "app/MenuBuilder.h"

#include "core/ProjectPictures.h"
#include "framework/menus/AppleMenuItem.h"
#include "framework/menus/MenuBar.h"
#include "framework/menus/QuitMenuItem.h"

#include <QPixmap>

namespace MenuBuilder {
namespace {

// One constant serves both the Help table's row and the comparison in build(), so the icon finds
// its item even if the name is changed here.
const char* const kWebSiteItem = "HelpGoToWebSite";

// Returns the base type, so build() treats every row alike and only the class behind the pointer
// differs.
std::shared_ptr<fw::MenuItem> makeItem(ItemClass itemClass)
{
    switch (itemClass) {
    case ItemClass::Quit:
        return std::make_shared<fw::QuitMenuItem>();
    case ItemClass::About:
        return std::make_shared<fw::AppleMenuItem>();
    // Plain leaves the switch for the return below it, which also gives any value outside the enum
    // an ordinary item.
    case ItemClass::Plain:
        break;
    }
    return std::make_shared<fw::MenuItem>();
}

// The web-site item shows the product's icon; an unreadable picture leaves it without one.
void setWebSiteIcon(fw::MenuItem& item)
{
    // A null picture skips setIcon altogether, so the item keeps its text and still works.
    if (const auto picture = ProjectPictures::QuorvexIcon())
        item.setIcon(QIcon(QPixmap::fromImage(picture->toQImage())));
}

} // namespace

// Nothing is cleared or checked for duplicates: a second call with the same table adds a second
// menu. The strings are read as Latin-1, so table text must stay within that range.
void build(fw::MenuBar& bar, const MenuTable& table)
{
    auto title = std::make_shared<fw::MenuItem>();
    title->setName(QString::fromLatin1(table.name));
    title->setAutoEnable(table.autoEnable);
    title->setText(QString::fromLatin1(table.text));
    title->setKeyboardShortcut(QString());
    // The title joins the bar while still empty; the rows are added to the same shared object
    // afterwards.
    bar.Append(title);

    for (const ItemRow& row : table.rows) {
        auto item = makeItem(row.itemClass);
        item->setName(QString::fromLatin1(row.name));
        item->setAutoEnable(row.autoEnable);
        item->setText(QString::fromLatin1(row.text));
        // Must come after setText, since the text "-" is what makes a separator. An ordinary row
        // with "" does get the call, with an empty shortcut.
        if (!item->isSeparator())
            item->setKeyboardShortcut(QString::fromLatin1(row.shortcut));
        if (item->Name() == QLatin1String(kWebSiteItem))
            setWebSiteIcon(*item);
        title->Append(item);
    }
}

// Rows that leave out the fifth value get ItemClass::Plain. Here Quit and About name theirs, so
// makeItem() gives them the framework's own classes.
const MenuTable& fileMenu()
{
    // clang-format off
    static const MenuTable table{"FileMenu", "File", false,
                                 {
                                     {"FileOpen", "Open...", "Cmd+O", true},
                                     {"FileQuit", "Quit", "Cmd+Q", true, ItemClass::Quit},
                                     {"About", "About Quorvex...", "", true, ItemClass::About},
                                 }};
    // clang-format on
    return table;
}

// The flags differ within the menu: the rows down to Clear have autoEnable false, while the last
// separator and Select All have it true.
const MenuTable& editMenu()
{
    // Undo to Clear stay disabled unless the focused text control can act on them.
    // clang-format off
    static const MenuTable table{"EditMenu", "Edit", false,
                                 {
                                     {"EditUndo", "Undo", "Cmd+Z", false},
                                     {"UntitledMenu1", "-", nullptr, false},
                                     {"EditCut", "Cut", "Cmd+X", false},
                                     {"EditCopy", "Copy", "Cmd+C", false},
                                     {"EditPaste", "Paste", "Cmd+V", false},
                                     {"EditClear", "Clear", "", false},
                                     {"UntitledSeparator", "-", nullptr, true},
                                     {"EditSelectAll", "Select All", "Cmd+A", true},
                                 }};
    // clang-format on
    return table;
}

const MenuTable& pageMenu()
{
    // Built without shortcuts: the application object gives the page keys when it opens.
    // clang-format off
    static const MenuTable table{"PageMenu", "Page", true,
                                 {
                                     {"MovePrevious", "Previous Page", "", true},
                                     {"MoveNext", "Next Page", "", true},
                                     {"MoveFirst", "First Page", "", true},
                                     {"MoveLast", "Last Page", "", true},
                                 }};
    // clang-format on
    return table;
}

// The last row must keep kWebSiteItem as its name, or build() would not give it the icon.
const MenuTable& helpMenu()
{
    // clang-format off
    static const MenuTable table{"HelpMenu", "Help", true,
                                 {
                                     {"QVRXHelp", "Quorvex Help...", "", true},
                                     {"UntitledSeparator3", "-", nullptr, true},
                                     {"helpSparkleUpdatePrefs", "Set Update Preferences...", "", true},
                                     {"helpCheckForUpdates", "Check for Updates Now...", "", true},
                                     {"UntitledSeparator4", "-", nullptr, true},
                                     {"HelpEmailBugReportComment", "Email Bug Report/Comment...", "",
                                      true},
                                     {kWebSiteItem, "Quorvex Website...", "", true},
                                 }};
    // clang-format on
    return table;
}

} // namespace MenuBuilder
