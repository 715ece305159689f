// The update preferences dialog: the frequency rows, what it shows of the updater's settings,
// and what OK and Cancel write back.

#include "AboutTestSupport.h"
#include "about/winSparklePrefs.h"
#include "framework/controls/PopupMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace {

// Plays the user of the update preferences dialog and checks what reaches the updater and the log.
// A test stores settings with setStored, then run opens the dialog and calls the test's function
// in place of the modal loop, and afterwards the updater is read again. The settings have to be
// stored before run, because the dialog reads them when it opens. The updater is the shared one
// from modGlobals, so the values OK writes can be read from it directly.
class SparklePrefs : public AboutTestBase {
protected:
    void SetUp() override
    {
        AboutTestBase::SetUp();
        updater = modGlobals::theUpdateManager();
        ASSERT_NE(updater, nullptr);
        // Lines logged during set-up are dropped, as some tests compare the whole log.
        log->lines.clear();
    }

    // Runs the dialog; `user` acts on it while it is shown.
    void run(const std::function<void(winSparklePrefs&)>& user)
    {
        fw::SeamOverride modal;
        // Called where the dialog would wait for the user; when it returns, doSparklePrefsUI
        // carries on as after a closed dialog.
        modal->runModal = [&](QWidget* window) {
            auto* prefs = qobject_cast<winSparklePrefs*>(window);
            // On failure this leaves the lambda only, so the test's function is not called with a
            // null dialog.
            ASSERT_NE(prefs, nullptr);
            user(*prefs);
        };
        winSparklePrefs::instance()->doSparklePrefsUI();
    }

    void setStored(bool autoCheck, bool autoDownload, double interval)
    {
        updater->setAutomaticallyChecksForUpdates(autoCheck);
        updater->setAutomaticallyDownloadsUpdates(autoDownload);
        updater->setUpdateCheckInterval(interval);
        // Cleared last, so the log starts with what the dialog writes on opening.
        log->lines.clear();
    }

    static void key(QWidget* target, int code)
    {
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
    }

    std::shared_ptr<clsHSSUUpdater> updater;
};

} // namespace

TEST_F(SparklePrefs, TheRowsMapToExactSecondsAndAnyOtherIntervalShowsDay)
{
    struct Case {
        double seconds;
        const char* shown;
    };
    // A match must be exact: 604801, one second more than a week, already falls back to "Day", as
    // does 0.
    const Case cases[] = {{3600, "Hour"}, {86400, "Day"},  {604800, "Week"}, {2592000, "Month"},
                          {10080, "Day"}, {604801, "Day"}, {0, "Day"}};
    winSparklePrefs* prefs = winSparklePrefs::instance();
    for (const Case& c : cases) {
        prefs->setFrequencyPopupFromSecondsValue(c.seconds);
        EXPECT_EQ(prefs->puAutoCheckFrequency->currentText(), c.shown) << c.seconds;
    }
    const double seconds[] = {3600, 86400, 604800, 2592000};
    for (int row = 0; row < 4; ++row) {
        prefs->puAutoCheckFrequency->setListIndex(row);
        EXPECT_EQ(prefs->getFrequencyPopupSecondsValue(), seconds[row]);
    }
    // With no row selected there is no interval to give, and the result is 0.
    prefs->puAutoCheckFrequency->setListIndex(-1);
    EXPECT_EQ(prefs->getFrequencyPopupSecondsValue(), 0);
    prefs->Close();
}

TEST_F(SparklePrefs, ItShowsTheStoredSettingsOrNothingWhenChecksAreOff)
{
    setStored(true, true, 604800);
    run([](winSparklePrefs& w) {
        EXPECT_EQ(w.Title(), "Update Preferences");
        EXPECT_TRUE(w.cbAutoCheck->isChecked());
        EXPECT_TRUE(w.puAutoCheckFrequency->isEnabled());
        EXPECT_TRUE(w.stAutoCheck->isEnabled());
        EXPECT_TRUE(w.cbAutoDownload->isEnabled());
        EXPECT_EQ(w.puAutoCheckFrequency->currentText(), "Week");
        EXPECT_TRUE(w.cbAutoDownload->isChecked());
        w.pbCancel->click();
    });
    // Download is stored as on and the interval as an hour, yet neither may show while checks are
    // off.
    setStored(false, true, 3600);
    run([](winSparklePrefs& w) {
        EXPECT_FALSE(w.cbAutoCheck->isChecked());
        EXPECT_EQ(w.puAutoCheckFrequency->ListIndex(), -1);
        EXPECT_FALSE(w.cbAutoDownload->isChecked());
        for (QWidget* dependent :
             {static_cast<QWidget*>(w.puAutoCheckFrequency), static_cast<QWidget*>(w.stAutoCheck),
              static_cast<QWidget*>(w.cbAutoDownload)})
            EXPECT_FALSE(dependent->isEnabled());
        w.pbCancel->click();
    });
}

TEST_F(SparklePrefs, OKWritesTheChoicesAndUntickedOnlyTheCheckFlag)
{
    // The first run's 10080 seconds show as "Day"; OK stores a day although nothing changed.
    setStored(true, false, 10080);
    run([](winSparklePrefs& w) { w.pbOK->click(); });
    EXPECT_EQ(updater->updateCheckInterval(), 86400);
    EXPECT_TRUE(updater->automaticallyChecksForUpdates());

    setStored(true, false, 86400);
    run([](winSparklePrefs& w) {
        // Row 3 is "Month", 2592000 seconds.
        w.puAutoCheckFrequency->setListIndex(3);
        w.cbAutoDownload->setChecked(true);
        w.pbOK->click();
    });
    EXPECT_EQ(updater->updateCheckInterval(), 2592000);
    EXPECT_TRUE(updater->automaticallyDownloadsUpdates());
    // The first three lines give the stored values at opening, the last three the values OK wrote.
    EXPECT_EQ(log->lines,
              (QStringList{"Auto check is TRUE", "Auto download is FALSE", "Interval = 86400",
                           "Auto check is TRUE", "Auto download is TRUE", "Interval = 2592000"}));

    // Unticked: the download flag and the interval keep their stored values.
    setStored(true, true, 3600);
    run([](winSparklePrefs& w) {
        // click() acts as a user's click and emits the clicked signal, which setChecked would not.
        w.cbAutoCheck->click();
        EXPECT_FALSE(w.cbAutoDownload->isChecked());
        EXPECT_EQ(w.puAutoCheckFrequency->ListIndex(), -1);
        w.pbOK->click();
    });
    EXPECT_FALSE(updater->automaticallyChecksForUpdates());
    // The box was cleared on screen, but with checks off its state is not written back.
    EXPECT_TRUE(updater->automaticallyDownloadsUpdates());
    EXPECT_EQ(updater->updateCheckInterval(), 3600);
}

TEST_F(SparklePrefs, CancelWritesNothingAndLogsOnlyTheOpeningLines)
{
    setStored(true, false, 3600);
    run([](winSparklePrefs& w) {
        w.cbAutoCheck->click();
        w.pbCancel->click();
    });
    EXPECT_TRUE(updater->automaticallyChecksForUpdates());
    EXPECT_EQ(updater->updateCheckInterval(), 3600);
    // Three lines and no more: an OK would have added the written values.
    EXPECT_EQ(log->lines,
              (QStringList{"Auto check is TRUE", "Auto download is FALSE", "Interval = 3600"}));
}

TEST_F(SparklePrefs, TickingAgainShowsTheStoredValuesNotTheEarlierChoice)
{
    setStored(true, true, 604800);
    run([](winSparklePrefs& w) {
        // Both choices differ from what is stored. Unticking empties the fields, and ticking again
        // must bring back "Week" and the download tick from the updater, not "Hour" and no tick.
        w.puAutoCheckFrequency->setListIndex(0);
        w.cbAutoDownload->setChecked(false);
        w.cbAutoCheck->click();
        w.cbAutoCheck->click();
        EXPECT_EQ(w.puAutoCheckFrequency->currentText(), "Week");
        EXPECT_TRUE(w.cbAutoDownload->isChecked());
        w.pbCancel->click();
    });
}

TEST_F(SparklePrefs, ReturnMeansOKAndEscapeMeansCancel)
{
    struct Case {
        int key;
        bool ok;
    };
    for (const Case c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
        setStored(true, false, 3600);
        // Starts as the opposite of the expected answer, so the check fails if the dialog's
        // function never runs.
        bool okPressed = !c.ok;
        run([&](winSparklePrefs& w) {
            // Row 1 is a day, unlike the stored hour, so the interval tells whether the choice was
            // written: 86400 after Return, 3600 after Escape.
            w.puAutoCheckFrequency->setListIndex(1);
            key(&w, c.key);
            // Copied while the dialog is at hand, since it may be gone once run returns.
            okPressed = w.okPressed;
        });
        EXPECT_EQ(okPressed, c.ok) << c.key;
        EXPECT_EQ(updater->updateCheckInterval(), c.ok ? 86400 : 3600) << c.key;
    }
    EXPECT_TRUE(closedOrGone(winSparklePrefs::existing()));
}
