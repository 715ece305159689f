#include "app/AppMenus.h"
#include "app/Menu.h"
#include "app/Menu_2_0.h"
#include "core/ProjectPictures.h"
#include "framework/app/Application.h"
#include "framework/app/Window.h"
#include "framework/base/UnhandledException.h"
#include "framework/menus/AppleMenuItem.h"
#include "framework/menus/MenuDispatch.h"
#include "framework/menus/QuitMenuItem.h"

#include <QShortcut>
#include <gtest/gtest.h>

namespace {

// One line per item, in menu order: titles flush left, their items indented.
// name | caption | shortcut | AutoEnable | class
QStringList dump(const fw::MenuBar& bar)
{
    QStringList out;
    const auto line = [](const fw::MenuItem& item) {
        QString itemClass = QStringLiteral("MenuItem");
        if (dynamic_cast<const fw::QuitMenuItem*>(&item) != nullptr)
            itemClass = QStringLiteral("QuitMenuItem");
        else if (dynamic_cast<const fw::AppleMenuItem*>(&item) != nullptr)
            itemClass = QStringLiteral("AppleMenuItem");
        return QStringList{item.Name(), item.Text(), item.KeyboardShortcut(),
                           item.AutoEnable() ? "on" : "off", itemClass}
            .join(QStringLiteral("|"));
    };
    for (int m = 0; m < bar.Count(); ++m) {
        const auto title = bar.Item(m);
        out << line(*title);
        for (int i = 0; i < title->Count(); ++i) {
            EXPECT_EQ(title->Item(i)->Count(), 0) << "no submenus";
            out << QStringLiteral("  ") + line(*title->Item(i));
        }
    }
    return out;
}

const QStringList kFileEditPage = {
    "FileMenu|File||off|MenuItem",
    "  FileOpen|Open...|Cmd+O|on|MenuItem",
    "  FileQuit|Quit|Cmd+Q|on|QuitMenuItem",
    "  About|About Quorvex...||on|AppleMenuItem",
    "EditMenu|Edit||off|MenuItem",
    "  EditUndo|Undo|Cmd+Z|off|MenuItem",
    "  UntitledMenu1|-||off|MenuItem",
    "  EditCut|Cut|Cmd+X|off|MenuItem",
    "  EditCopy|Copy|Cmd+C|off|MenuItem",
    "  EditPaste|Paste|Cmd+V|off|MenuItem",
    "  EditClear|Clear||off|MenuItem",
    "  UntitledSeparator|-||on|MenuItem",
    "  EditSelectAll|Select All|Cmd+A|on|MenuItem",
    "PageMenu|Page||on|MenuItem",
    "  MovePrevious|Previous Page||on|MenuItem",
    "  MoveNext|Next Page||on|MenuItem",
    "  MoveFirst|First Page||on|MenuItem",
    "  MoveLast|Last Page||on|MenuItem",
};

const QStringList kHelp = {
    "HelpMenu|Help||on|MenuItem",
    "  QVRXHelp|Quorvex Help...||on|MenuItem",
    "  UntitledSeparator3|-||on|MenuItem",
    "  helpSparkleUpdatePrefs|Set Update Preferences...||on|MenuItem",
    "  helpCheckForUpdates|Check for Updates Now...||on|MenuItem",
    "  UntitledSeparator4|-||on|MenuItem",
    "  HelpEmailBugReportComment|Email Bug Report/Comment...||on|MenuItem",
    "  HelpGoToWebSite|Quorvex Website...||on|MenuItem",
};

const QStringList kMenuView = {
    "ViewMenu|View||on|MenuItem",
    "  ViewNewView|New View|Cmd+N|on|MenuItem",
    "  ViewCloseView|Close View|Cmd+W|on|MenuItem",
    "  UntitledSeparator1|-||on|MenuItem",
    "  ViewZoomIn|Zoom In|Cmd+=|on|MenuItem",
    "  ViewZoomOut|Zoom Out|Cmd+-|on|MenuItem",
    "  ViewFitInView|Fit in View|Cmd+0|on|MenuItem",
    "  View100|100 %|Cmd+1|on|MenuItem",
    "  View200|200 %|Cmd+2|on|MenuItem",
    "  View300|300 %|Cmd+3|on|MenuItem",
    "  View400|400 %|Cmd+4|on|MenuItem",
    "  View500|500 %|Cmd+5|on|MenuItem",
    "  View600|600 %|Cmd+6|on|MenuItem",
    "  UntitledSeparator2|-||on|MenuItem",
};

const QStringList kMenu_2_0View = {
    "ViewMenu|View||on|MenuItem",
    "  ViewNewView|New View|Cmd+N|on|MenuItem",
    "  ViewCloseView|Close View|Cmd+W|on|MenuItem",
    "  UntitledSeparator5|-||on|MenuItem",
    "  ViewPDF1|View PDF 1|Cmd+Option+1|on|MenuItem",
    "  ViewPDF2|View PDF 2|Cmd+Option+2|on|MenuItem",
    "  ViewDiff|View Difference|Cmd+Option+3|on|MenuItem",
    "  UntitledSeparator1|-||on|MenuItem",
    "  ViewFitInView|Fit in View|Cmd+0|on|MenuItem",
    "  View100|100 %|Cmd+1|on|MenuItem",
    "  View200|200 %|Cmd+2|on|MenuItem",
    "  View300|300 %|Cmd+3|on|MenuItem",
    "  View400|400 %|Cmd+4|on|MenuItem",
    "  View500|500 %|Cmd+5|on|MenuItem",
    "  View600|600 %|Cmd+6|on|MenuItem",
    "  UntitledSeparator2|-||on|MenuItem",
};

// The enabled window shortcuts below `window` (its own and its QMenuBar's) for that key.
int liveShortcutsFor(const QWidget& window, const QKeySequence& key)
{
    int count = 0;
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        if (shortcut->isEnabled() && shortcut->key() == key)
            ++count;
    }
    return count;
}

class MenuBarsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        app.reset();
        Menu_2_0::release();
        Menu::release();
    }

    // An application object serving the application's bar, as start-up sets it.
    fw::Application& startApplication()
    {
        app = std::make_unique<fw::Application>();
        app->registerAsApplication();
        app->setMenuBar(Menu::instance());
        return *app;
    }

    std::unique_ptr<fw::Application> app;
};

TEST_F(MenuBarsTest, BothBarsHoldTheirTablesAndDifferOnlyInTheViewMenu)
{
    EXPECT_EQ(dump(*Menu::instance()), kFileEditPage + kMenuView + kHelp);
    EXPECT_EQ(dump(*Menu_2_0::instance()), kFileEditPage + kMenu_2_0View + kHelp);
}

TEST_F(MenuBarsTest, TheBuildersSetNoStateEveryShortcutParsesAndOnlyTheWebSiteItemGetsAnIcon)
{
    // No Resources folder in the test: the item goes without the picture it cannot read.
    const bool pictureReadable = ProjectPictures::QuorvexIcon() != nullptr;
    for (const auto& bar : {std::shared_ptr<fw::MenuBar>(Menu::instance()),
                            std::shared_ptr<fw::MenuBar>(Menu_2_0::instance())}) {
        for (int m = 0; m < bar->Count(); ++m) {
            for (int i = 0; i < bar->Item(m)->Count(); ++i) {
                const auto item = bar->Item(m)->Item(i);
                EXPECT_TRUE(item->Enabled()) << item->Name().toStdString();
                EXPECT_FALSE(item->Checked()) << item->Name().toStdString();
                // Every shortcut text the tables give is one the framework understands.
                EXPECT_EQ(item->keySequence().isEmpty(), item->KeyboardShortcut().isEmpty())
                    << item->Name().toStdString();
                const bool wantsIcon = item->Name() == "HelpGoToWebSite" && pictureReadable;
                EXPECT_EQ(!item->Icon().isNull(), wantsIcon) << item->Name().toStdString();
            }
        }
    }
}

TEST_F(MenuBarsTest, EachBarIsOneSharedObjectShownByEveryWindowThatInstallsIt)
{
    const auto windowBar = Menu_2_0::instance();
    EXPECT_EQ(Menu_2_0::instance(), windowBar);
    EXPECT_EQ(Menu::instance(), Menu::instance());
    EXPECT_NE(static_cast<fw::MenuBar*>(Menu::instance().get()), windowBar.get());

    auto* controller = new fw::Window(QStringLiteral("winController"));
    auto* viewer = new fw::Window(QStringLiteral("winPDFviewer"));
    controller->setWindowMenuBar(Menu_2_0::instance());
    viewer->setWindowMenuBar(Menu_2_0::instance());
    EXPECT_EQ(controller->windowMenuBar(), viewer->windowMenuBar());
    EXPECT_EQ(windowBar->viewCount(), 2);
    delete controller;
    delete viewer;

    // Released at the program's end; the next call builds a new bar.
    Menu_2_0::release();
    EXPECT_NE(Menu_2_0::instance(), windowBar);
}

TEST_F(MenuBarsTest, AHandlerBoundByNameServesTheItemInEitherBar)
{
    fw::Application& application = startApplication();
    QStringList ran;
    for (const QString name : {"ViewNewView", "MoveNext", "About"})
        application.menuHandlers().bind(name, [&ran, name] {
            ran << name;
            return true;
        });

    for (const auto& bar : {std::shared_ptr<fw::MenuBar>(Menu::instance()),
                            std::shared_ptr<fw::MenuBar>(Menu_2_0::instance())}) {
        ran.clear();
        for (const QString name : {"ViewNewView", "MoveNext", "About"})
            EXPECT_TRUE(fw::MenuDispatch::choose(*bar->find(name)));
        EXPECT_EQ(ran, (QStringList{"ViewNewView", "MoveNext", "About"}));
    }
}

TEST_F(MenuBarsTest, TheItemAccessorsSearchTheApplicationsBar)
{
    EXPECT_THROW(MoveNext(), fw::NilObjectException) << "no application object";
    fw::Application& application = startApplication();
    application.setMenuBar(nullptr);
    EXPECT_THROW(ViewMenu(), fw::NilObjectException) << "no menu bar";
    application.setMenuBar(Menu::instance());

    const std::pair<const char*, std::shared_ptr<fw::MenuItem> (*)()> accessors[] = {
        {"ViewMenu", ViewMenu},           {"ViewNewView", ViewNewView},
        {"ViewCloseView", ViewCloseView}, {"MoveFirst", MoveFirst},
        {"MoveLast", MoveLast},           {"MoveNext", MoveNext},
        {"MovePrevious", MovePrevious},
    };
    for (const auto& [name, accessor] : accessors) {
        const auto found = accessor();
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found, Menu::instance()->find(QString::fromLatin1(name))) << name;
    }
}

TEST_F(MenuBarsTest, ARunTimeChangeLandsOnBothBars)
{
    QStringList visited;
    const auto record = [&visited](fw::MenuItem& item) { visited << item.root().Name(); };
    EXPECT_THROW(AppMenus::forEachItem("MoveNext", record), fw::NilObjectException);
    EXPECT_TRUE(visited.isEmpty());

    startApplication();
    // A window showing the window bar, as the controller does.
    auto* controller = new fw::Window(QStringLiteral("winController"));
    controller->setWindowMenuBar(Menu_2_0::instance());

    AppMenus::forEachItem("MoveNext", [](fw::MenuItem& item) {
        item.setKeyboardShortcut("PageDown");
        item.setEnabled(false);
    });
    for (const fw::MenuBar* bar : {static_cast<fw::MenuBar*>(Menu::instance().get()),
                                   static_cast<fw::MenuBar*>(Menu_2_0::instance().get())}) {
        EXPECT_EQ(bar->find("MoveNext")->KeyboardShortcut(), "PageDown");
        EXPECT_FALSE(bar->find("MoveNext")->Enabled());
    }
    // So the page key works in the window that shows the window bar.
    EXPECT_EQ(liveShortcutsFor(*controller, QKeySequence(Qt::Key_PageDown)), 1);
    delete controller;

    // Viewer entries: each bar gets its own entry; one appended under the searched name is
    // not visited again.
    int calls = 0;
    AppMenus::forEachItem("ViewMenu", [&calls](fw::MenuItem& viewMenu) {
        ++calls;
        auto entry = std::make_shared<fw::MenuItem>(QStringLiteral("View 1"));
        entry->setName(QStringLiteral("ViewMenu"));
        viewMenu.Append(entry);
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Menu::instance()->find("ViewMenu")->Count(), kMenuView.size());
    EXPECT_EQ(Menu_2_0::instance()->find("ViewMenu")->Count(), kMenu_2_0View.size());

    // A name only one bar has is applied where it exists.
    visited.clear();
    AppMenus::forEachItem("ViewZoomIn", record);
    EXPECT_EQ(visited.size(), 1);
}

TEST_F(MenuBarsTest, AWindowWithoutABarOfItsOwnGetsTheApplicationBarsShortcuts)
{
    startApplication();
    const QKeySequence open(Qt::CTRL | Qt::Key_O);
    const QKeySequence zoomIn(Qt::CTRL | Qt::Key_Equal);

    auto* floating = new fw::Window(QStringLiteral("winAutoCheck"));
    floating->ensureOpened();
    EXPECT_EQ(liveShortcutsFor(*floating, open), 1);
    EXPECT_EQ(liveShortcutsFor(*floating, zoomIn), 1)
        << "the application's bar, not the window bar";

    // A window that installs a bar later is served by that bar alone.
    auto* viewer = new fw::Window(QStringLiteral("winPDFviewer"));
    viewer->ensureOpened();
    viewer->setWindowMenuBar(Menu_2_0::instance());
    EXPECT_EQ(liveShortcutsFor(*viewer, open), 1);
    EXPECT_EQ(liveShortcutsFor(*viewer, zoomIn), 0);

    delete floating;
    delete viewer;
}

} // namespace
