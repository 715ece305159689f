/*
 * Checks that the Qt menu bars built from one fw::MenuBar model keep showing what the model holds,
 * and that opening a menu or triggering an action in Qt leads back to the model's enabling pass
 * and dispatch. The fixture gives two windows a QMenuBar each over the same model, so a test can
 * change the model once and compare both. Qt actions are compared as strings made by describe.
 * Tests that remove items or drop the model call flushDeletes before looking at the Qt side, so
 * that leftovers waiting for deletion are not counted.
 */
#include "MenuTestSupport.h"
#include "framework/menus/AppleMenuItem.h"
#include "framework/menus/MenuBar.h"
#include "framework/menus/QuitMenuItem.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

using menutest::item;
using menutest::MenuFixture;
using menutest::RecordingItem;

// What a Qt action shows: its caption (with the shortcut after a tab), or "---" for a
// separator (followed by any text it carries, which Qt draws at the start of the line), "[x]"
// for a check mark and "(off)" when disabled.
QString describe(const QAction* action)
{
    // The early return keeps the check mark and "(off)" out of a separator's description; it reads
    // "---" plus its text whatever those states are.
    if (action->isSeparator())
        return QStringLiteral("---") + action->text();
    // For an action that opens a menu, the caption is taken from the menu's title instead of the
    // action's own text.
    QString text = action->menu() != nullptr ? action->menu()->title() : action->text();
    if (action->isChecked())
        text += QStringLiteral(" [x]");
    // The check mark is added before the disabled mark, so expected strings must read " [x] (off)"
    // in that order.
    if (!action->isEnabled())
        text += QStringLiteral(" (off)");
    return text;
}

QStringList describeAll(const QWidget* container)
{
    QStringList out;
    for (const QAction* action : container->actions())
        out << describe(action);
    return out;
}

QMenu* menuAt(const QMenuBar* bar, int index)
{
    // The index must name an existing action: value() gives a null pointer past the end, and
    // calling menu() on that would crash.
    return bar->actions().value(index)->menu();
}

// Runs deferred deletions, so dropped Qt objects are really gone.
void flushDeletes()
{
    // A null receiver means the pending deletions of all objects. They have to be sent by hand
    // because no event loop runs between the steps of a test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MenuBarViewTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The third argument switches AutoEnable off, as in the Edit menu of the dispatch tests.
        file = item("FileMenu", {}, false);
        open = item("FileOpen", "Cmd+O");
        separator = item("UntitledSeparator");
        // The caption "-" is what makes this item a separator; its name plays no part.
        separator->setText("-");
        view = item("ViewMenu");
        newView = item("ViewNewView", "Cmd+N");
        bar = std::make_shared<fw::MenuBar>();
        bar->Append(file);
        file->Append(open);
        file->Append(separator);
        bar->Append(view);
        view->Append(newView);
        // The views are created last, over a filled model, so the tests start from a complete menu
        // and any later change has to arrive as an update. Each window owns its menu bar.
        first.setMenuBar(bar->createQMenuBar(&first));
        second.setMenuBar(bar->createQMenuBar(&second));
    }

    // Members are destroyed in reverse order, so the windows and their menu bars normally go
    // before the items and the model. The shared pointer lets a test drop the model first instead.
    std::shared_ptr<fw::MenuBar> bar;
    std::shared_ptr<fw::MenuItem> file, open, separator, view, newView;
    QMainWindow first;
    QMainWindow second;
};

TEST_F(MenuBarViewTest, EveryViewShowsTheTitlesItemsSeparatorsAndShortcuts)
{
    EXPECT_EQ(bar->viewCount(), 2);
    for (QMainWindow* window : {&first, &second}) {
        QMenuBar* qbar = window->menuBar();
        EXPECT_EQ(describeAll(qbar), (QStringList{"FileMenu", "ViewMenu"}));
        // The model's "Cmd" is Ctrl on the Qt side. Building the expected text with NativeText
        // keeps the comparison right on platforms that write the key differently.
        const QString ctrlO = QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText);
        EXPECT_EQ(describeAll(menuAt(qbar, 0)), (QStringList{"FileOpen\t" + ctrlO, "---"}));
    }
}

TEST_F(MenuBarViewTest, SeparatorIsABareLineUntilItGetsACaption)
{
    separator->setKeyboardShortcut("Cmd+T"); // nothing of an item may show on its line
    separator->setChecked(true);
    // Looks the action up again at each use, so the test holds whether a view reuses or replaces
    // the action when the caption changes.
    const auto separatorAction = [](QMainWindow& window) {
        return menuAt(window.menuBar(), 0)->actions().value(1);
    };
    for (QMainWindow* window : {&first, &second}) {
        EXPECT_EQ(describe(separatorAction(*window)), QStringLiteral("---"));
        // Qt derives iconText from the text when none is set, so this also catches a caption left
        // behind on the line.
        EXPECT_TRUE(separatorAction(*window)->iconText().isEmpty());
    }

    // A real caption turns the line into an ordinary item, and the shortcut and check mark set
    // while it was a line must now appear: "Tools", the tab and Ctrl+T, then " [x]".
    separator->setText("Tools");
    const QString ctrlT = QKeySequence(Qt::CTRL | Qt::Key_T).toString(QKeySequence::NativeText);
    for (QMainWindow* window : {&first, &second}) {
        EXPECT_FALSE(separatorAction(*window)->isSeparator());
        EXPECT_EQ(describe(separatorAction(*window)), "Tools\t" + ctrlT + " [x]");
    }

    separator->setText("-");
    for (QMainWindow* window : {&first, &second})
        EXPECT_EQ(describe(separatorAction(*window)), QStringLiteral("---"));
}

TEST_F(MenuBarViewTest, CaptionEnabledAndCheckChangesReachEveryView)
{
    file->setText("File");
    open->setText("Open...");
    // An empty shortcut must also take the tab and key text away, which is why plain "Open..." is
    // expected below.
    open->setKeyboardShortcut({});
    newView->setEnabled(false);
    newView->setChecked(true);
    for (QMainWindow* window : {&first, &second}) {
        QMenuBar* qbar = window->menuBar();
        EXPECT_EQ(describeAll(qbar), (QStringList{"File", "ViewMenu"}));
        EXPECT_EQ(describeAll(menuAt(qbar, 0)), (QStringList{"Open...", "---"}));
        EXPECT_EQ(
            describeAll(menuAt(qbar, 1)),
            QStringList{"ViewNewView\t"
                        + QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText)
                        + " [x] (off)"});
    }
}

TEST_F(MenuBarViewTest, ItemsAddedAndRemovedAtRunTimeShowInEveryView)
{
    auto entry1 = item("View 1");
    auto entry2 = item("View 2");
    view->Append(entry1);
    view->Append(entry2);
    // Index 1 lies between ViewNewView and "View 1". The caption becomes "-" only after insertion,
    // so the views must turn a row they already show into a line.
    view->Insert(1, item("UntitledSeparator2"));
    view->Item(1)->setText("-");
    for (QMainWindow* window : {&first, &second})
        EXPECT_EQ(describeAll(menuAt(window->menuBar(), 1)),
                  (QStringList{
                      "ViewNewView\t"
                          + QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText),
                      "---", "View 1", "View 2"}));

    // The rows are now 0 ViewNewView, 1 separator, 2 "View 1", 3 "View 2".
    view->Remove(2); // "View 1"
    bar->Remove(0);  // the whole File menu
    flushDeletes();
    for (QMainWindow* window : {&first, &second}) {
        EXPECT_EQ(describeAll(window->menuBar()), QStringList{"ViewMenu"});
        // With File gone the View menu has moved from index 1 to 0. mid(1) skips ViewNewView,
        // whose text was compared above.
        EXPECT_EQ(describeAll(menuAt(window->menuBar(), 0)).mid(1), (QStringList{"---", "View 2"}));
    }
}

TEST_F(MenuBarViewTest, ItemBecomesASubmenuWhenItGetsChildrenAndBackWhenItLosesThem)
{
    auto zoom = item("Zoom");
    view->Append(zoom);
    // This pointer is used to the end of the test, so the View menu itself must survive while one
    // of its rows changes kind.
    QMenu* viewMenu = menuAt(first.menuBar(), 1);
    EXPECT_EQ(viewMenu->actions().value(1)->menu(), nullptr);

    zoom->Append(item("View100", "Cmd+1"));
    QMenu* submenu = viewMenu->actions().value(1)->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->title(), QStringLiteral("Zoom"));
    EXPECT_EQ(submenu->actions().size(), 1);

    zoom->Remove(0);
    flushDeletes();
    // Still two rows, ViewNewView and Zoom: the former submenu may leave no extra action behind.
    EXPECT_EQ(viewMenu->actions().size(), 2);
    EXPECT_EQ(viewMenu->actions().value(1)->menu(), nullptr);
    EXPECT_EQ(viewMenu->actions().value(1)->text(), QStringLiteral("Zoom"));
}

TEST_F(MenuBarViewTest, QuitAndAboutItemsCarryTheirRoles)
{
    auto quit = std::make_shared<fw::QuitMenuItem>("Quit");
    auto about = std::make_shared<fw::AppleMenuItem>("About Quorvex...");
    file->Append(quit);
    file->Append(about);
    const auto actions = menuAt(first.menuBar(), 0)->actions();
    // The rows are 0 FileOpen, 1 separator, 2 Quit, 3 About. Ordinary items need an explicit
    // NoRole because Qt's default role guesses from the caption and may move an action to the
    // macOS application menu.
    EXPECT_EQ(actions.value(0)->menuRole(), QAction::NoRole);
    EXPECT_EQ(actions.value(2)->menuRole(), QAction::QuitRole);
    EXPECT_EQ(actions.value(3)->menuRole(), QAction::AboutRole);
}

TEST_F(MenuBarViewTest, OpeningAMenuRunsTheEnablingPassInEveryView)
{
    // With AutoEnable off, and hooks that only log, nothing switches the item on again after the
    // pass has reset it.
    open->setAutoEnable(false);
    recordHooks();
    // Emitting the signal by hand stands for opening the menu, without a popup on screen. The
    // result is read from the other window, which shows that the pass works on the shared model.
    emit menuAt(first.menuBar(), 0)->aboutToShow();
    EXPECT_EQ(log, QStringList{"enable"});
    EXPECT_FALSE(open->Enabled());
    EXPECT_EQ(describe(menuAt(second.menuBar(), 0)->actions().value(0)),
              "FileOpen\t" + QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText)
                  + " (off)");
}

TEST_F(MenuBarViewTest, ClickingAnActionDispatchesItsItemUnlessThePassDisablesIt)
{
    auto recorded = std::make_shared<RecordingItem>("View 1", log);
    view->Append(recorded);
    recordHooks();
    // Index 1 is "View 1", behind ViewNewView. Its own action is logged but does not handle the
    // choice, so the router is asked as well.
    menuAt(second.menuBar(), 1)->actions().value(1)->trigger();
    EXPECT_EQ(log, (QStringList{"enable", "action:View 1", "route:View 1"}));

    log.clear();
    // Replaces the logging enabler. The action is still enabled when triggered, so the trigger
    // goes through, and only the pass that follows stops the item.
    fw::MenuDispatch::setEnabler([&] { recorded->setEnabled(false); });
    menuAt(second.menuBar(), 1)->actions().value(1)->trigger();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(MenuBarViewTest, TriggeringACheckedItemLeavesTheCheckMarkToTheModel)
{
    newView->setChecked(true);
    QAction* action = menuAt(first.menuBar(), 1)->actions().value(0);
    // Only a checkable action toggles on trigger; without this the test below would prove nothing.
    ASSERT_TRUE(action->isCheckable());
    action->trigger(); // Qt would toggle it off by itself
    EXPECT_TRUE(newView->Checked());
    EXPECT_TRUE(action->isChecked());

    newView->setChecked(false);
    EXPECT_FALSE(action->isChecked());
}

TEST_F(MenuBarViewTest, HandlerMayChangeTheMenuWhileItsActionIsDelivered)
{
    // Like New View chosen from the View menu: the handler appends an entry to that menu
    // and removes the item that was chosen.
    fw::MenuDispatch::setRouter([&](fw::MenuItem& chosen) {
        view->Append(item("View 1"));
        // Removes the very item whose QAction is still inside trigger(), so that action must not
        // be destroyed before the call has returned.
        view->Remove(0);
        // The item is still alive here because the fixture's newView holds a reference to it.
        chosen.setText("gone");
        return true;
    });
    menuAt(first.menuBar(), 1)->actions().value(0)->trigger();
    flushDeletes();
    for (QMainWindow* window : {&first, &second})
        EXPECT_EQ(describeAll(menuAt(window->menuBar(), 1)), QStringList{"View 1"});
}

TEST_F(MenuBarViewTest, ViewsDieWithTheirWindows)
{
    auto third = std::make_unique<QMainWindow>();
    third->setMenuBar(bar->createQMenuBar(third.get()));
    EXPECT_EQ(bar->viewCount(), 3);
    third.reset();
    // The count must drop as soon as the window is destroyed, without flushDeletes; otherwise the
    // next caption change could reach a deleted menu bar.
    EXPECT_EQ(bar->viewCount(), 2);
    open->setText("still fine");
    // section() cuts the text at the tab, leaving the caption without its shortcut.
    EXPECT_EQ(menuAt(first.menuBar(), 0)->actions().value(0)->text().section('\t', 0, 0),
              QStringLiteral("still fine"));
}

TEST_F(MenuBarViewTest, WindowsOutlivingTheBarAreLeftEmpty)
{
    QMenuBar* qbar = first.menuBar();
    // The test's own references go first, so that resetting the bar destroys the whole model while
    // both windows still live.
    file.reset();
    open.reset();
    separator.reset();
    view.reset();
    newView.reset();
    bar.reset();
    flushDeletes();
    EXPECT_TRUE(qbar->actions().isEmpty());
}

TEST_F(MenuBarViewTest, AttachingTwiceKeepsOneViewAndAnotherBarTakesTheQMenuBarOver)
{
    bar->attach(first.menuBar());
    EXPECT_EQ(bar->viewCount(), 2);

    fw::MenuBar other;
    other.Append(item("HelpMenu"));
    other.attach(first.menuBar());
    flushDeletes();
    // Attaching the other bar takes the first window's QMenuBar away from this one, so its count
    // falls from 2 to 1.
    EXPECT_EQ(bar->viewCount(), 1);
    EXPECT_EQ(describeAll(first.menuBar()), QStringList{"HelpMenu"});
    EXPECT_EQ(describeAll(second.menuBar()), (QStringList{"FileMenu", "ViewMenu"}));

    view->setText("View"); // no longer reaches the first window
    EXPECT_EQ(describeAll(first.menuBar()), QStringList{"HelpMenu"});
}

TEST_F(MenuBarViewTest, NilTargetsRaise)
{
    EXPECT_THROW(bar->attach(nullptr), fw::NilObjectException);
    EXPECT_THROW(bar->installShortcuts(nullptr), fw::NilObjectException);
}

} // namespace
