#include "MenuTestSupport.h"
#include "framework/menus/MenuBar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

// Qt's own entry for delivering a key press to the shortcut map, as a real key press goes;
// the Qt test library drives shortcuts through it too. Exported by Qt Gui, not declared in a
// public header.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace {

using menutest::item;
using menutest::MenuFixture;
using menutest::RecordingItem;

QList<QShortcut*> liveShortcuts(const QWidget& owner)
{
    QList<QShortcut*> out;
    for (QShortcut* shortcut : owner.findChildren<QShortcut*>()) {
        if (shortcut->isEnabled())
            out << shortcut;
    }
    return out;
}

QShortcut* shortcutFor(const QWidget& owner, const QKeySequence& key)
{
    for (QShortcut* shortcut : liveShortcuts(owner)) {
        if (shortcut->key() == key)
            return shortcut;
    }
    return nullptr;
}

class MenuShortcutsTest : public MenuFixture {
protected:
    // The Page menu as the application bar has it before start-up gives it the page keys.
    void SetUp() override
    {
        MenuFixture::SetUp();
        page = item("PageMenu");
        next = std::make_shared<RecordingItem>("MoveNext", log);
        previous = std::make_shared<RecordingItem>("MovePrevious", log);
        bar.Append(page);
        page->Append(next);
        page->Append(previous);
        bar.installShortcuts(&floating);
    }

    fw::MenuBar bar;
    std::shared_ptr<fw::MenuItem> page;
    std::shared_ptr<RecordingItem> next, previous;
    QWidget floating;
};

TEST_F(MenuShortcutsTest, ShortcutsSetAtRunTimeAreInstalledOnTheWindow)
{
    EXPECT_TRUE(liveShortcuts(floating).isEmpty());
    next->setKeyboardShortcut("PageDown");
    previous->setKeyboardShortcut("Cmd-PageUp");
    EXPECT_EQ(liveShortcuts(floating).size(), 2);
    ASSERT_NE(shortcutFor(floating, QKeySequence(Qt::Key_PageDown)), nullptr);
    EXPECT_EQ(shortcutFor(floating, QKeySequence(Qt::Key_PageDown))->context(), Qt::WindowShortcut);
    EXPECT_NE(shortcutFor(floating, QKeySequence(Qt::CTRL | Qt::Key_PageUp)), nullptr);

    // Changing, clearing and garbling shortcuts and removing items take effect too.
    next->setKeyboardShortcut("Cmd-PageDown");
    EXPECT_EQ(shortcutFor(floating, QKeySequence(Qt::Key_PageDown)), nullptr);
    EXPECT_NE(shortcutFor(floating, QKeySequence(Qt::CTRL | Qt::Key_PageDown)), nullptr);
    next->setKeyboardShortcut("Cmd+Nonsense");
    page->Remove(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(liveShortcuts(floating).isEmpty());
    EXPECT_TRUE(floating.findChildren<QShortcut*>().isEmpty());
}

TEST_F(MenuShortcutsTest, ActivatedShortcutDispatchesOnlyAnEnabledItem)
{
    next->setKeyboardShortcut("PageDown");
    recordHooks();
    QShortcut* shortcut = shortcutFor(floating, QKeySequence(Qt::Key_PageDown));
    ASSERT_NE(shortcut, nullptr);
    emit shortcut->activated();
    EXPECT_EQ(log, (QStringList{"enable", "action:MoveNext", "route:MoveNext"}));

    // Looked enabled after the last pass, but the pass at the key press disables it.
    log.clear();
    fw::MenuDispatch::setEnabler([&] { next->setEnabled(false); });
    emit shortcut->activated();
    EXPECT_TRUE(log.isEmpty());

    // And the reverse: disabled since the last pass, enabled by the pass at the key press.
    next->setAutoEnable(false);
    fw::MenuDispatch::prepare(bar);
    ASSERT_FALSE(next->Enabled());
    recordHooks();
    fw::MenuDispatch::setEnabler([&] { next->setEnabled(true); });
    emit shortcut->activated();
    EXPECT_EQ(log, (QStringList{"action:MoveNext", "route:MoveNext"}));
}

TEST_F(MenuShortcutsTest, InstallingTwiceKeepsOneSetAndWindowsTakeTheirSetsAlong)
{
    next->setKeyboardShortcut("PageDown");
    bar.installShortcuts(&floating);
    EXPECT_EQ(bar.shortcutSetCount(), 1);
    EXPECT_EQ(liveShortcuts(floating).size(), 1);
    {
        QWidget dialog;
        bar.installShortcuts(&dialog);
        EXPECT_EQ(bar.shortcutSetCount(), 2);
        EXPECT_EQ(liveShortcuts(dialog).size(), 1);
    }
    EXPECT_EQ(bar.shortcutSetCount(), 1);
    previous->setKeyboardShortcut("PageUp");
    EXPECT_EQ(liveShortcuts(floating).size(), 2);
}

TEST_F(MenuShortcutsTest, AWindowShowingTheBarGetsItsShortcuts)
{
    next->setKeyboardShortcut("PageDown");
    QMainWindow window;
    window.setMenuBar(bar.createQMenuBar(&window));
    EXPECT_NE(shortcutFor(*window.menuBar(), QKeySequence(Qt::Key_PageDown)), nullptr);
}

// Shows the window and waits until it is the active window, as shortcuts need.
bool activate(QWidget& window)
{
    window.resize(200, 100);
    window.show();
    QApplication::setActiveWindow(&window);
    const QDeadlineTimer deadline(10000);
    while (QApplication::activeWindow() != &window && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return QApplication::activeWindow() == &window;
}

TEST_F(MenuShortcutsTest, RealKeyPressInAnActiveWindowRunsTheItem)
{
    next->setKeyboardShortcut("Cmd-PageDown");
    recordHooks();
    if (!activate(floating))
        GTEST_SKIP() << "the platform did not activate the window";

    EXPECT_TRUE(qt_sendShortcutOverrideEvent(&floating, 0, Qt::Key_PageDown, Qt::ControlModifier));
    EXPECT_EQ(log, (QStringList{"enable", "action:MoveNext", "route:MoveNext"}));

    // A key the bar does not use is left to the window.
    log.clear();
    EXPECT_FALSE(qt_sendShortcutOverrideEvent(&floating, 0, Qt::Key_PageUp, Qt::NoModifier));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(MenuShortcutsTest, RealKeyPressInAWindowShowingTheBarRunsTheItemOnce)
{
    // The menu's own actions must not compete with the window's shortcuts for the key.
    next->setKeyboardShortcut("PageDown");
    recordHooks();
    QMainWindow window;
    window.setMenuBar(bar.createQMenuBar(&window));
    if (!activate(window))
        GTEST_SKIP() << "the platform did not activate the window";

    EXPECT_TRUE(qt_sendShortcutOverrideEvent(&window, 0, Qt::Key_PageDown, Qt::NoModifier));
    EXPECT_EQ(log, (QStringList{"enable", "action:MoveNext", "route:MoveNext"}));
}

} // namespace
