// What start-up does once the splash has closed: the first run's update defaults with their
// log lines, and the decision whether an update check is due.

#include "AboutTestSupport.h"
#include "about/winAbout.h"
#include "about/winSparklePrefs.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

using StartupUpdateCheck = AboutTestBase;

// Runs doStartup with no settings stored beforehand, then compares what was logged with what the
// updater now holds. Both sides matter, since a default could be logged without being applied.
TEST_F(StartupUpdateCheck, AFirstRunLogsTheStatusAndSetsTheDefaultsInOrder)
{
    winAbout::instance()->doStartup();
    // The whole list is compared, so an extra, missing or reordered line fails. The status still
    // shows a question mark for the last check although a date is set by the end, because it is
    // logged before the first check is made.
    const QStringList expected = {
        "Sparkle Status:\n\nHostBundle: ?\nFeedURL: https://updates.invalid/appcast.xml\n"
        "lastUpdateCheckDate: ?",
        "Setting default preferences for Sparkle updates",
        "Auto check is TRUE",
        "Auto download is FALSE",
        "Interval = 10080",
    };
    EXPECT_EQ(log->lines, expected);
    // One quiet check, and no interval line: the first run checks nothing else.
    EXPECT_EQ(feedLoader->fetches, 1);
    const auto updater = modGlobals::theUpdateManager();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->updateCheckInterval(), 10080);
    EXPECT_TRUE(updater->automaticallyChecksForUpdates());
    EXPECT_FALSE(updater->automaticallyDownloadsUpdates());
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(updater->lastUpdateCheckDate().has_value());
    EXPECT_EQ(*updater->lastUpdateCheckDate(), now);
    EXPECT_TRUE(dialogs.isEmpty());
}

// Each row stores its own settings, runs start-up once and compares the number of fetches, then
// lets the loader answer to see whether the user is told.
TEST_F(StartupUpdateCheck, ACheckIsMadeOnlyWhenAutomaticAndMoreThanTheIntervalHasPassed)
{
    struct Case {
        const char* name;
        bool autoCheck;
        double interval;
        qint64 secondsAgo; // negative: the last check lies in the future
        int checks;
    };
    // The comparison is strict: 3600 seconds against an interval of 3600 is not due, 3601 is, and
    // 0 against 0 is not. A date in the future does not hold checks back: 7200 seconds ahead with
    // an interval of 3600 expects a check, and so does one second ahead with an interval of 0.
    const Case cases[] = {
        {"automatic checks off", false, 60, 100000, 0},
        {"elapsed equals the interval", true, 3600, 3600, 0},
        {"one second more than the interval", true, 3600, 3601, 1},
        {"well within the interval", true, 86400, 60, 0},
        {"zero interval, checked just now", true, 0, 0, 0},
        {"last check in the future", true, 3600, -7200, 1},
        {"last check in the future, zero interval", true, 0, -1, 1},
    };
    for (const Case& c : cases) {
        // The sign is turned round here, so 3601 stores a time 3601 seconds before now, while
        // -7200 stores one two hours after it.
        storeUpdateSettings(now.addSecs(-c.secondsAgo), c.autoCheck, c.interval);
        // The loader and the log outlive a row. Without these resets the counts and lines of
        // earlier rows would be taken for this one's.
        feedLoader->fetches = 0;
        log->lines.clear();
        winAbout::instance()->doStartup();
        EXPECT_EQ(feedLoader->fetches, c.checks) << c.name;
        // The interval line is expected in every row, including the one with automatic checks off,
        // so it must be logged whether or not a check follows.
        EXPECT_TRUE(log->lines.contains(QStringLiteral("UPDATE INTERVAL = ")
                                        + fw::Variant(c.interval).StringValue()))
            << c.name;
        // A stored date of a last check means this is no first run, so the defaults must not be
        // set over the user's choices.
        EXPECT_FALSE(log->lines.contains("Setting default preferences for Sparkle updates"))
            << c.name;
        // The check that start-up makes is the one that tells the user.
        feedLoader->answerBody("<rss><channel/></rss>");
        // The answer is given in rows without a fetch too, and must then raise no dialog. A
        // channel without items offers no update, yet a check that was made still ends in one
        // message.
        EXPECT_EQ(dialogs.size(), c.checks) << c.name;
        dialogs.clear();
    }
}

TEST_F(StartupUpdateCheck, AnIntervalInTheFileThatIsNoNumberReadsAsTheDefault)
{
    // The last check is placed 200000 seconds back so that it is overdue under the default of
    // 86400. Had NaN been kept as the interval, the comparison 200000 > NaN would be false and no
    // check would come due.
    storeUpdateSettings(now.addSecs(-200000), true, 60);
    QFile file(root->NativePath() + QStringLiteral("/config/updates.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Depends on the interval being written exactly as 60. If that spelling changed, nothing would
    // be replaced and the log would show 60 instead of the default, failing the test below.
    text.replace("updateCheckInterval=60", "updateCheckInterval=nan");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    winAbout::instance()->doStartup();
    EXPECT_TRUE(log->lines.contains("UPDATE INTERVAL = 86400"));
    EXPECT_EQ(feedLoader->fetches, 1);
}

TEST_F(StartupUpdateCheck, WithoutAWorkingUpdaterStartUpGoesOnAndTheUpdateCommandsAreOff)
{
    // Has to be set before doStartup, which is what first asks for the updater here.
    feedLoader->usable = false;
    winAbout::instance()->doStartup();
    // The failure replaces the status block: one line in all, and no interval or defaults after
    // it.
    EXPECT_EQ(log->lines, QStringList{"Failed to load Sparkle framework"});
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(clsHSSUUpdater::updatesUnavailable());
    // This asks for the updater once more. The line count below stays at 1, which shows that the
    // failure is remembered and not logged a second time.
    EXPECT_EQ(modGlobals::theUpdateManager(), nullptr);
    // Not tried again.
    EXPECT_EQ(log->lines.size(), 1);

    app->Event_EnableMenuItems();
    // The two menus are of different classes, so both are cast to their base to fit in one list.
    for (const auto& bar : {std::static_pointer_cast<fw::MenuBar>(Menu::instance()),
                            std::static_pointer_cast<fw::MenuBar>(Menu_2_0::instance())}) {
        for (const char* item : {"helpCheckForUpdates", "helpSparkleUpdatePrefs"}) {
            const auto found = bar->find(item);
            ASSERT_NE(found, nullptr) << item;
            EXPECT_FALSE(found->Enabled()) << item;
        }
    }
    // The actions are called directly, past the disabled items. They still report the command as
    // handled and show nothing.
    EXPECT_TRUE(app->helpCheckForUpdates_Action());
    EXPECT_TRUE(app->helpSparkleUpdatePrefs_Action());
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(StartupUpdateCheck, AQuitDuringTheSplashLeavesTheUpdaterAlone)
{
    fw::SeamOverride modal;
    // Quits from inside the modal call, while doStartup is still waiting on the splash, so the
    // code after the splash has to notice the quit.
    modal->runModal = [this](QWidget*) { app->Quit(); };
    winAbout::instance()->doStartup();
    EXPECT_EQ(feedLoader->fetches, 0);
    // Creating the updater logs a status block, so an empty log shows that it was not even
    // created.
    EXPECT_TRUE(log->lines.isEmpty());
    EXPECT_EQ(winAbout::existing(), nullptr);
}

TEST_F(StartupUpdateCheck, ABuildWithoutAFeedChecksNothingSaysSoAndKeepsItsPreferences)
{
    // The program's own setup without a feed, but with the test's loader, which would count
    // any fetch.
    clsHSSUUpdater::setSetupSource([this] {
        fw::SUUpdaterSetup setup = clsHSSUUpdater::programSetup();
        setup.feedURL.clear();
        setup.settingsFile = root->NativePath() + QStringLiteral("/config/updates.ini");
        setup.loader = feedLoader;
        return setup;
    });
    const QString noFeed = QStringLiteral("No update check: this build names no update feed");
    struct Case {
        const char* name;
        std::optional<QDateTime> lastCheck;
    };
    const Case cases[] = {
        {"first run", std::nullopt},
        {"a check long overdue", now.addDays(-30)},
    };
    for (const Case& c : cases) {
        // Automatic checks are on and the second row is 30 days past an interval of 3600 seconds,
        // so the missing feed is the one thing that holds the check back.
        storeUpdateSettings(c.lastCheck, true, 3600);
        log->lines.clear();
        winAbout::instance()->doStartup();
        // Two lines leave no room for the first-run defaults or the interval line. The assertion
        // also guards the two index accesses below.
        ASSERT_EQ(log->lines.size(), 2) << c.name;
        EXPECT_TRUE(log->lines[0].contains("\nFeedURL: \n")) << c.name;
        EXPECT_EQ(log->lines[1], noFeed) << c.name;
        EXPECT_EQ(feedLoader->fetches, 0) << c.name;
        // With a feed, the first run records the current time as its last check. Here the stored
        // value, or its absence, must stay as it was.
        EXPECT_EQ(modGlobals::theUpdateManager()->lastUpdateCheckDate(), c.lastCheck) << c.name;
    }
    EXPECT_TRUE(dialogs.isEmpty());

    // The command is there and answers in words, without a fetch.
    app->Event_EnableMenuItems();
    const auto command = Menu::instance()->find("helpCheckForUpdates");
    ASSERT_NE(command, nullptr);
    // Unlike an updater that failed to load, one without a feed leaves the command enabled.
    EXPECT_TRUE(command->Enabled());
    EXPECT_TRUE(app->helpCheckForUpdates_Action());
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, "Quorvex cannot check for updates.");
    EXPECT_EQ(dialogs[0].explanation, "This build of Quorvex names no update feed.");
    EXPECT_EQ(feedLoader->fetches, 0);

    // The update preferences still read and write their settings.
    fw::SeamOverride modal;
    modal->runModal = [](QWidget* window) {
        auto* prefs = qobject_cast<winSparklePrefs*>(window);
        // On failure this returns from the lambda, which is possible because the lambda returns
        // nothing. It keeps the null pointer from being used below.
        ASSERT_NE(prefs, nullptr);
        EXPECT_TRUE(prefs->cbAutoCheck->isChecked());
        prefs->cbAutoCheck->click();
        prefs->pbOK->click();
    };
    EXPECT_TRUE(app->helpSparkleUpdatePrefs_Action());
    // Drops the updater held in memory, so the next line reads the setting back from the file and
    // not from the object that the dialog changed.
    clsHSSUUpdater::releaseSingletonInstance();
    EXPECT_FALSE(modGlobals::theUpdateManager()->automaticallyChecksForUpdates());
    EXPECT_EQ(feedLoader->fetches, 0);
}
