/*
 * Checks that MenuPopUp shows a menu, runs the chosen item's own action and returns that item, or
 * returns null when nothing valid was chosen. Three tests replace the showing with a
 * ShowerOverride that answers at once; the last one drives a real QMenu with key presses.
 */
#include "framework/menus/MenuPopUp.h"

#include "MenuTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {

using menutest::MenuFixture;
using menutest::RecordingItem;

class MenuPopUpTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        first = std::make_shared<RecordingItem>(QStringLiteral("First"), log, true);
        second = std::make_shared<RecordingItem>(QStringLiteral("Second"), log, true);
        second->setChecked(true);
        root.Append(first);
        root.Append(second);
    }

    fw::MenuItem root;
    std::shared_ptr<RecordingItem> first, second;
};

TEST_F(MenuPopUpTest, TheChosenItemRunsItsOwnActionAndIsReturned)
{
    QPoint shownAt;
    // Stands in for the Qt menu: it notes the position it was given and answers with the second
    // row.
    fw::MenuPopUp::ShowerOverride shower([&](const fw::MenuItem& menu, QPoint at) {
        shownAt = at;
        return menu.Item(1).get();
    });
    const auto chosen = fw::MenuPopUp::PopUp(root, QPoint(40, 50));
    EXPECT_EQ(chosen, second);
    EXPECT_EQ(shownAt, QPoint(40, 50));
    EXPECT_EQ(log, QStringList{QStringLiteral("action:Second")});
}

TEST_F(MenuPopUpTest, NothingRunsWhenTheMenuIsDismissedOrAnswersAForeignItem)
{
    RecordingItem stranger(QStringLiteral("Stranger"), log, true);
    // The null pointer stands for a dismissed menu, the stranger for an item outside root. The
    // casts give both list entries the same type.
    for (fw::MenuItem* answer :
         {static_cast<fw::MenuItem*>(nullptr), static_cast<fw::MenuItem*>(&stranger)}) {
        fw::MenuPopUp::ShowerOverride shower([&](const fw::MenuItem&, QPoint) { return answer; });
        EXPECT_EQ(fw::MenuPopUp::PopUp(root, QPoint()), nullptr);
    }
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();
}

TEST_F(MenuPopUpTest, AnEmptyMenuIsNotShown)
{
    int shown = 0;
    fw::MenuPopUp::ShowerOverride shower([&](const fw::MenuItem&, QPoint) {
        ++shown;
        return nullptr;
    });
    fw::MenuItem empty;
    EXPECT_EQ(fw::MenuPopUp::PopUp(empty, QPoint()), nullptr);
    // The shower would have answered null as well, so only this count proves that it was not
    // called.
    EXPECT_EQ(shown, 0);
}

TEST_F(MenuPopUpTest, TheQtMenuShowsTheItemsWithTheirCheckMarksAndReturnsTheOnePicked)
{
    QStringList shown;
    // Once the menu is up: note what it shows, then pick the second row with the keyboard.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            shown << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
        // The first Down highlights First, the next one Second, and Return picks it.
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(menu, &press);
        }
    });
    const auto chosen = fw::MenuPopUp::PopUp(root, QPoint(10, 10));
    // The star marks a checked action; the fixture checks only the second item.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("First"), QStringLiteral("Second*")}));
    EXPECT_EQ(chosen, second);
    EXPECT_EQ(log, QStringList{QStringLiteral("action:Second")});
}

} // namespace
