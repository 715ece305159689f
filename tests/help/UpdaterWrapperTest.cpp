// The program's updater: one object for the run, and the log lines of the events it hears of.

#include "AboutTestSupport.h"
#include "core/ProductAddresses.h"

namespace {

// Raises the events as the framework's check would.
class EventProbe : public clsHSSUUpdater {
public:
    using clsHSSUUpdater::clsHSSUUpdater;
    using clsHSSUUpdater::didAbortWithError;
    using clsHSSUUpdater::didFindValidUpdate;
    using clsHSSUUpdater::didFinishLoadingAppcast;
    using clsHSSUUpdater::updaterDidNotFindUpdate;
};

} // namespace

using UpdaterWrapper = AboutTestBase;

TEST_F(UpdaterWrapper, TheSecondRequestGivesTheSameUpdaterWithoutAnotherStatus)
{
    const auto first = clsHSSUUpdater::getSingletonInstance();
    ASSERT_NE(first, nullptr);
    // The global accessor must hand out the same object as the class itself, not a second one.
    EXPECT_EQ(modGlobals::theUpdateManager(), first);
    EXPECT_EQ(log->lines.size(), 1);
    EXPECT_TRUE(log->lines[0].startsWith("Sparkle Status:\n\n"));
    EXPECT_FALSE(clsHSSUUpdater::updatesUnavailable());
}

TEST_F(UpdaterWrapper, TheStatusNamesTheProgramFolderAndTheLastCheck)
{
    // The time is given as local time because the status is expected to show it in local terms,
    // without a shift.
    storeUpdateSettings(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::LocalTime), false, 60);
    clsHSSUUpdater::setSetupSource([this] {
        fw::SUUpdaterSetup setup;
        setup.hostBundle = "/opt/Quorvex";
        setup.feedURL = "";
        setup.settingsFile = root->NativePath() + "/config/updates.ini";
        setup.loader = feedLoader;
        return setup;
    });
    // The returned updater is not needed. The call is made for the status it logs.
    clsHSSUUpdater::getSingletonInstance();
    // The expected date and time are formatted with the system locale, so the test does not depend
    // on the language of the machine it runs on.
    const QLocale locale = QLocale::system();
    ASSERT_EQ(log->lines.size(), 1);
    EXPECT_EQ(log->lines[0], "Sparkle Status:\n\nHostBundle: /opt/Quorvex\nFeedURL: \n"
                             "lastUpdateCheckDate: "
                                 + locale.toString(QDate(2026, 1, 2), QLocale::LongFormat) + " "
                                 + locale.toString(QTime(3, 4, 5), QLocale::LongFormat));
}

TEST_F(UpdaterWrapper, EachEventIsLoggedInItsOwnLines)
{
    // Built directly and not through the singleton, because the event methods are reachable only
    // through the probe. The log is cleared afterwards so that just the event lines remain.
    EventProbe updater(clsHSSUUpdater::programSetup());
    log->lines.clear();
    // The title is left unset and must still give its line, with nothing after the label.
    fw::SUAppcastItemMBS item;
    item.displayVersionString = "2.0";
    item.versionString = "200";
    item.DSASignature = "MC0C";
    updater.didFindValidUpdate(item);
    updater.didFinishLoadingAppcast(fw::SUAppcastMBS());
    updater.updaterDidNotFindUpdate();
    updater.logBoolean(false, "Auto download");
    const QString rule(41, '-');
    // The found update and the loaded appcast are each preceded by a rule of 41 dashes. The event
    // for no update and the boolean line have none.
    EXPECT_EQ(log->lines, (QStringList{rule, "didFindValidUpdate", "Title: ", "Version: 2.0",
                                       "DSASignature: MC0C", rule, "didFinishLoadingAppcast",
                                       "updaterDidNotFindUpdate", "Auto download is FALSE"}));
}

TEST_F(UpdaterWrapper, TheProgramsOwnSetupUsesTheBuildsFeedAndItsOwnSettingsFile)
{
    const fw::SUUpdaterSetup setup = clsHSSUUpdater::programSetup();
    EXPECT_EQ(setup.feedURL, ProductAddresses::updateFeed());
    EXPECT_EQ(setup.hostVersion, App::ShortVersion());
    EXPECT_EQ(setup.settingsFile,
              root->NativePath() + "/config/Halvorn Systems Quorvex Updates.ini");
    // The updater keeps its settings apart from the program's own, so neither can overwrite the
    // other's file.
    EXPECT_NE(setup.settingsFile, settingsFilePath());
    // A build given a feed fetches it over https; a build given none has nothing to fetch it
    // with.
    if (setup.feedURL.isEmpty()) {
        EXPECT_EQ(setup.loader, nullptr);
    } else {
        EXPECT_EQ(QUrl(setup.feedURL).scheme(), "https");
        EXPECT_NE(setup.loader, nullptr);
    }
}

TEST_F(UpdaterWrapper, AProgramWithoutAFeedStillHasAnUpdaterForItsSettings)
{
    fw::SUUpdaterSetup setup = clsHSSUUpdater::programSetup();
    setup.feedURL.clear();
    // A missing loader is accepted when there is no feed. That differs from a loader that is
    // present but unusable, which leaves the program without an updater.
    setup.loader = nullptr;
    // The lambda holds its own copy of the setup, so it stays valid however late the updater is
    // requested.
    clsHSSUUpdater::setSetupSource([setup] { return setup; });
    const auto updater = modGlobals::theUpdateManager();
    ASSERT_NE(updater, nullptr);
    EXPECT_FALSE(updater->hasFeed());
    EXPECT_FALSE(clsHSSUUpdater::updatesUnavailable());
}
