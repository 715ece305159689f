/*
 * Saves and restores window geometry against a fixed screen of 1200 by 900 and a settings store
 * that starts empty. The fixture puts the screen behind a seam and the store into the global
 * gThePrefs, and clears that global and windowRestoreInProcess after each test. Tests put values
 * under the window's prefix, call restore or save, then look at the geometry or the store.
 * TestWindow also saves from its own move and resize events, which is what the flag has to hold
 * back during a restore.
 */
#include "../framework/files/TempFolder.h"
#include "core/PrefKeys.h"
#include "core/modGlobals.h"
#include "framework/seams/Seams.h"

#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 1200, 900);
const QString kPrefix = QStringLiteral("winTest");
// Top 200 and Left 300 lie well inside the allowed ranges, so in the table below only the value
// under test decides.
const QRect kLaidOut(300, 200, 400, 300);

class TestWindow : public fw::Window {
public:
    TestWindow() : fw::Window(QStringLiteral("winTest"))
    {
        setVisibleOnOpen(false);
        setGeometry(kLaidOut);
    }
    // A window that stores its geometry whenever it moves or is resized, as the controller
    // window does.
    void Event_Moved() override { modGlobals::saveWindowSizeAndPos(*this, kPrefix); }
    void Event_Resized() override { modGlobals::saveWindowSizeAndPos(*this, kPrefix); }
};

} // namespace

class GlobalsWindowGeometry : public TempFolder {
protected:
    void SetUp() override
    {
        // Runs first because root, which names the store below, belongs to the base fixture.
        TempFolder::SetUp();
        m_seams->mainScreenBounds = [] { return kScreen; };
        // A store of a name no test file has: it starts empty.
        modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(root->NativePath() + "-none", false);
    }
    void TearDown() override
    {
        // Both globals outlive the fixture. SaveDuringARestoreStoresNothing raises the flag and
        // does not lower it, so without this the tests after it could no longer save.
        modGlobals::gThePrefs.reset();
        modGlobals::windowRestoreInProcess = false;
    }

    static void store(const QString& suffix, int value)
    {
        modGlobals::gThePrefs->putPref(kPrefix + suffix, value);
    }
    // Asks for the key itself, so a value that was refused can be told from one that was stored.
    static bool stored(const QString& suffix)
    {
        return modGlobals::gThePrefs->hasPref(kPrefix + suffix);
    }
    static int storedValue(const QString& suffix)
    {
        return modGlobals::gThePrefs->getPref(kPrefix + suffix).IntegerValue();
    }

    fw::SeamOverride m_seams;
};

// The same bounds decide the restore and the save, so one table serves both.
TEST_F(GlobalsWindowGeometry, OnScreenBoundariesDecideRestoreAndSave)
{
    struct Case {
        // A reference and not a copy, because the loop compares its address with that of
        // PrefKeys::Top to learn which edge the case is about.
        const QString& suffix;
        int value;
        bool passes;
    };
    // Screen 900 high: Top must lie in 11..649. Window 400 wide on a screen 1200 wide: Left
    // must lie in -149..949.
    const Case cases[] = {
        {PrefKeys::Top, 10, false},   {PrefKeys::Top, 11, true},     {PrefKeys::Top, 649, true},
        {PrefKeys::Top, 650, false},  {PrefKeys::Top, -5, false},    {PrefKeys::Left, -100, true},
        {PrefKeys::Left, -149, true}, {PrefKeys::Left, -150, false}, {PrefKeys::Left, -200, false},
        {PrefKeys::Left, 949, true},  {PrefKeys::Left, 950, false},  {PrefKeys::Left, 0, true},
    };
    // The limits keep more than 250 pixels on the screen: Left -149 with width 400 leaves 251,
    // Left 949 leaves 1200 - 949 = 251, and Top 649 leaves 900 - 649 = 251. One pixel further is
    // refused. Top has to be above 10 as well.
    for (const Case& c : cases) {
        const bool isTop = &c.suffix == &PrefKeys::Top;
        SCOPED_TRACE((c.suffix + " " + QString::number(c.value)).toStdString());

        modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(root->NativePath() + "-none", false);
        TestWindow restored;
        store(c.suffix, c.value);
        modGlobals::restoreWindowSizeAndPos(restored, kPrefix, false);
        const int now = isTop ? restored.geometry().top() : restored.geometry().left();
        const int before = isTop ? kLaidOut.top() : kLaidOut.left();
        // A refused value leaves the edge where the layout put it; it is not moved to the nearest
        // allowed one.
        EXPECT_EQ(now, c.passes ? c.value : before);
        EXPECT_EQ(restored.geometry().size(), kLaidOut.size());

        // A new store is needed here, since the value put in for the restore would make stored()
        // true without any save.
        modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(root->NativePath() + "-none", false);
        TestWindow saved;
        QRect bounds = kLaidOut;
        // moveTop and moveLeft shift the whole rectangle; setTop and setLeft would change its size
        // instead.
        isTop ? bounds.moveTop(c.value) : bounds.moveLeft(c.value);
        saved.setGeometry(bounds);
        modGlobals::saveWindowSizeAndPos(saved, kPrefix);
        EXPECT_EQ(stored(c.suffix), c.passes);
        if (c.passes) {
            EXPECT_EQ(storedValue(c.suffix), c.value);
        }
        // The size is stored even when the position is refused.
        EXPECT_EQ(storedValue(PrefKeys::Width), 400);
        EXPECT_EQ(storedValue(PrefKeys::Height), 300);
    }
}

TEST_F(GlobalsWindowGeometry, RestoreAppliesAllFourAndLeftIsJudgedWithTheRestoredWidth)
{
    store(PrefKeys::Top, 50);
    store(PrefKeys::Left, -150); // fails with the laid-out width 400, passes with 600
    store(PrefKeys::Width, 600);
    store(PrefKeys::Height, 500);
    TestWindow w;
    modGlobals::restoreWindowSizeAndPos(w, kPrefix, false);
    // QRect takes left, top, width, height. At Left -150 a width of 600 leaves 450 pixels on the
    // screen, while 400 would leave 250, one too few, so the width has to be known before Left is
    // judged.
    EXPECT_EQ(w.geometry(), QRect(-150, 50, 600, 500));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(GlobalsWindowGeometry, KeepSizeRestoresOnlyThePositionButSaveStillStoresTheSize)
{
    store(PrefKeys::Top, 50);
    store(PrefKeys::Left, 60);
    store(PrefKeys::Width, 600);
    store(PrefKeys::Height, 500);
    TestWindow w;
    modGlobals::restoreWindowSizeAndPos(w, kPrefix, true);
    EXPECT_EQ(w.geometry(), QRect(60, 50, 400, 300));
    modGlobals::saveWindowSizeAndPos(w, kPrefix);
    // The stored 600 by 500 is overwritten with the window's real size, so the flag that keeps the
    // size binds the restore and not the save.
    EXPECT_EQ(storedValue(PrefKeys::Width), 400);
    EXPECT_EQ(storedValue(PrefKeys::Height), 300);
}

TEST_F(GlobalsWindowGeometry, StoredZeroSizeIsNeverApplied)
{
    store(PrefKeys::Width, 0);
    store(PrefKeys::Height, 0);
    TestWindow w;
    modGlobals::restoreWindowSizeAndPos(w, kPrefix, false);
    EXPECT_EQ(w.geometry(), kLaidOut);
}

TEST_F(GlobalsWindowGeometry, KeysNeverStoredLeaveTheWindowAsLaidOut)
{
    TestWindow first;
    modGlobals::restoreWindowSizeAndPos(first, kPrefix, false);
    // With an empty store nothing may be applied; a missing key must not count as 0.
    EXPECT_EQ(first.geometry(), kLaidOut);

    // A missing Left must not move the window to the screen's left edge.
    store(PrefKeys::Top, 50);
    store(PrefKeys::Width, 500);
    store(PrefKeys::Height, 350);
    TestWindow w;
    modGlobals::restoreWindowSizeAndPos(w, kPrefix, false);
    EXPECT_EQ(w.geometry(), QRect(kLaidOut.left(), 50, 500, 350));
}

TEST_F(GlobalsWindowGeometry, WithoutASettingsStoreNothingHappens)
{
    // Both calls have to cope with an empty pointer, and the restore must not leave its flag
    // raised when it has nothing to read.
    modGlobals::gThePrefs.reset();
    TestWindow w;
    modGlobals::restoreWindowSizeAndPos(w, kPrefix, false);
    modGlobals::saveWindowSizeAndPos(w, kPrefix);
    EXPECT_EQ(w.geometry(), kLaidOut);
    EXPECT_FALSE(modGlobals::windowRestoreInProcess);
}

TEST_F(GlobalsWindowGeometry, MovesCausedByTheRestoreStoreNothing)
{
    store(PrefKeys::Top, 50);
    store(PrefKeys::Left, 60);
    store(PrefKeys::Width, 600);
    store(PrefKeys::Height, 500);
    TestWindow w;
    // Shown before the store is replaced, so that whatever the showing itself makes the window
    // save lands in the old store.
    w.Show(); // visible windows receive their move and resize events at once
    const QRect shown = w.geometry();
    // Anything the window's own events store during the restore would show up here.
    modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(root->NativePath() + "-none", false);
    store(PrefKeys::Top, 50);
    store(PrefKeys::Left, 60);
    store(PrefKeys::Width, 600);
    store(PrefKeys::Height, 500);
    modGlobals::restoreWindowSizeAndPos(w, kPrefix, false);
    // Proves that the restore really moved the window; otherwise the checks on the store would
    // show nothing.
    EXPECT_NE(w.geometry(), shown);
    // A save from the move event, made before the new size was applied, would have put the old
    // width 400 over the 600.
    EXPECT_EQ(storedValue(PrefKeys::Width), 600);
    EXPECT_EQ(storedValue(PrefKeys::Top), 50);
    EXPECT_FALSE(modGlobals::windowRestoreInProcess);

    // After the restore, the window's events store again.
    w.move(w.pos() + QPoint(5, 5));
    // In Qt, move() and pos() count the window frame and geometry() does not, so the expected
    // value is read from the window and not worked out by hand.
    EXPECT_EQ(storedValue(PrefKeys::Left), w.geometry().left());
}

TEST_F(GlobalsWindowGeometry, SaveDuringARestoreStoresNothing)
{
    TestWindow w;
    modGlobals::windowRestoreInProcess = true;
    modGlobals::saveWindowSizeAndPos(w, kPrefix);
    // Width is the telling key, because a save outside a restore stores it whatever the position
    // is.
    EXPECT_FALSE(stored(PrefKeys::Width));
}

TEST_F(GlobalsWindowGeometry, SmoothResizeEndsAtTheRequestedSize)
{
    TestWindow w;
    // Starts from 400 by 300; the end size is what counts here, not the steps on the way.
    modGlobals::xSmoothResize(w, 640, 480, 0);
    EXPECT_EQ(w.geometry().size(), QSize(640, 480));
}
