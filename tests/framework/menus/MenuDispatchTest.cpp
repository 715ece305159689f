/*
 * Checks how MenuDispatch treats a choice: the enabling pass runs first, then the item's own
 * action, then the router, and the item is dropped if the pass leaves it disabled. Hooks set
 * through recordHooks, setEnabler and setRouter write to the fixture's log, whose order the tests
 * compare. The last two tests run the real event loop and tell from its exit status whether a quit
 * item ended the application.
 */
#include "MenuTestSupport.h"
#include "framework/menus/MenuBar.h"
#include "framework/menus/QuitMenuItem.h"

#include <QCoreApplication>
#include <QTimer>
#include <stdexcept>

namespace {

using menutest::item;
using menutest::MenuFixture;
using menutest::RecordingItem;

class MenuDispatchTest : public MenuFixture {
protected:
    // A bar laid out like the program's Edit menu: a title with AutoEnable off, items with it
    // off and on, a separator, and a submenu whose own AutoEnable is off.
    void SetUp() override
    {
        MenuFixture::SetUp();
        edit = item("EditMenu", {}, false);
        undo = item("EditUndo", "Cmd+Z", false);
        separator = item("UntitledSeparator");
        separator->setText("-");
        selectAll = item("EditSelectAll", "Cmd+A", true);
        submenu = item("More", {}, false);
        nested = item("Nested", {}, false);
        bar.Append(edit);
        edit->Append(undo);
        edit->Append(separator);
        edit->Append(selectAll);
        edit->Append(submenu);
        submenu->Append(nested);
    }

    fw::MenuBar bar;
    std::shared_ptr<fw::MenuItem> edit, undo, separator, selectAll, submenu, nested;
};

TEST_F(MenuDispatchTest, PassFollowsAutoEnableButKeepsMenusOpenable)
{
    // The three flags start out opposite to what the pass must leave, so a pass that did nothing
    // would fail.
    undo->setEnabled(true);
    selectAll->setEnabled(false);
    nested->setEnabled(true);
    fw::MenuDispatch::prepare(bar);
    EXPECT_FALSE(undo->Enabled());
    EXPECT_TRUE(selectAll->Enabled());
    EXPECT_TRUE(separator->Enabled());
    EXPECT_FALSE(nested->Enabled());
    // Titles and submenus stay enabled whatever their AutoEnable says.
    EXPECT_TRUE(edit->Enabled());
    EXPECT_TRUE(submenu->Enabled());
}

TEST_F(MenuDispatchTest, EnablerRunsAfterTheResetAndHasTheLastWord)
{
    QStringList seen;
    fw::MenuDispatch::setEnabler([&] {
        // Notes the state before changing it: "undo off" proves that the reset by AutoEnable came
        // before the enabler.
        seen << (undo->Enabled() ? "undo on" : "undo off");
        undo->setEnabled(true);
        selectAll->setEnabled(false);
        selectAll->setChecked(true);
    });
    fw::MenuDispatch::prepare(bar);
    EXPECT_EQ(seen, QStringList{"undo off"});
    EXPECT_TRUE(undo->Enabled());
    EXPECT_FALSE(selectAll->Enabled());

    // Check marks are the handlers' business: the next pass leaves them alone.
    fw::MenuDispatch::setEnabler({});
    fw::MenuDispatch::prepare(bar);
    EXPECT_TRUE(selectAll->Checked());
    EXPECT_FALSE(undo->Enabled());
}

struct ChooseCase {
    const char* label;
    // What the item's own action answers; true must keep the router from being asked.
    bool actionHandles;
    // What the router hook answers. It counts only when the action has answered false.
    bool routerHandles;
    QStringList expectedLog;
    bool expectedResult;
};

// Builds on MenuFixture directly, since each case makes its own small bar with one title and one
// entry.
class MenuChooseOrder : public MenuFixture, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(MenuChooseOrder, PassThenOwnActionThenRouterOnlyWhenUnhandled)
{
    const auto& c = GetParam();
    fw::MenuBar bar;
    auto title = item("ViewMenu");
    auto entry = std::make_shared<RecordingItem>("View 1", log, c.actionHandles);
    bar.Append(title);
    title->Append(entry);
    recordHooks(c.routerHandles);

    // In the RouterHandles case the action answers false, so the router is asked and its true
    // becomes the result. NobodyHandles leaves the same log, and only the result tells the two
    // apart.
    EXPECT_EQ(fw::MenuDispatch::choose(*entry), c.expectedResult);
    EXPECT_EQ(log, c.expectedLog);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuChooseOrder,
    ::testing::Values(
        ChooseCase{"ActionHandles", true, true, {"enable", "action:View 1"}, true},
        ChooseCase{"RouterHandles", false, true, {"enable", "action:View 1", "route:View 1"}, true},
        ChooseCase{
            "NobodyHandles", false, false, {"enable", "action:View 1", "route:View 1"}, false}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(MenuDispatchTest, ItemDisabledByThePassIsNotDispatched)
{
    auto recorded = std::make_shared<RecordingItem>("MoveNext", log);
    edit->Append(recorded);
    recordHooks();
    // Enabled now, but the enabler decides at the moment of the choice.
    fw::MenuDispatch::setEnabler([&] {
        log << "enable";
        recorded->setEnabled(false);
    });
    EXPECT_FALSE(fw::MenuDispatch::choose(*recorded));
    EXPECT_EQ(log, QStringList{"enable"});

    // AutoEnable off and no enabler to switch it on: never dispatched either.
    recordHooks();
    EXPECT_FALSE(fw::MenuDispatch::choose(*undo));
    // The log was not cleared in between: one "enable" comes from each of the two choices, and
    // neither got further.
    EXPECT_EQ(log, (QStringList{"enable", "enable"}));
}

TEST_F(MenuDispatchTest, SeparatorIsNeverDispatched)
{
    recordHooks();
    EXPECT_FALSE(fw::MenuDispatch::choose(*separator));
    // The pass runs even for a separator; it is the dispatch after it that is refused.
    EXPECT_EQ(log, QStringList{"enable"});
}

TEST_F(MenuDispatchTest, ExceptionInAHandlerGoesToTheUnhandledHandling)
{
    // Select All has no action of its own that handles the choice, so dispatch gets as far as the
    // router.
    fw::MenuDispatch::setRouter(
        [](fw::MenuItem&) -> bool { throw std::runtime_error("router broke"); });
    EXPECT_FALSE(fw::MenuDispatch::choose(*selectAll));
    // A framework exception this time, after a standard one, and thrown in the pass instead of the
    // router. Both must be caught, and their messages must arrive in this order.
    fw::MenuDispatch::setEnabler([] { throw fw::RuntimeException("enabler broke"); });
    fw::MenuDispatch::prepare(bar);
    EXPECT_EQ(unhandled, (QStringList{"router broke", "enabler broke"}));
}

TEST_F(MenuDispatchTest, UnhandledQuitItemQuitsTheApplication)
{
    auto quit = std::make_shared<fw::QuitMenuItem>("Quit");
    quit->setName("FileQuit");
    edit->Append(quit);
    // A late timer ends the loop with another status should the item not quit.
    QTimer::singleShot(0, [&] { fw::MenuDispatch::choose(*quit); });
    QTimer::singleShot(30000, [] { QCoreApplication::exit(7); });
    // Quitting ends the loop with status 0, while the fallback timer would give 7.
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(MenuDispatchTest, QuitItemTakenByARouterDoesNotQuit)
{
    auto quit = std::make_shared<fw::QuitMenuItem>("Quit");
    quit->setName("FileQuit");
    edit->Append(quit);
    recordHooks(true);
    QTimer::singleShot(0, [&] {
        fw::MenuDispatch::choose(*quit);
        // Started only after the choice. Had the item quit, the loop would end with 0 before this
        // timer could set 7.
        QTimer::singleShot(50, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QCoreApplication::exec(), 7);
    // There is no "action:" entry because a QuitMenuItem does not write to the log; the router
    // reports it by its name, not its caption.
    EXPECT_EQ(log, (QStringList{"enable", "route:FileQuit"}));
}

} // namespace
