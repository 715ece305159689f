// The updater's checks: which events a feed raises and in which order, what an interactive
// check tells the user and what a quiet one does not, the date of the last check, and checks
// asked for while one runs.

#include "framework/update/SUUpdaterMBS.h"

#include "FakeFeedLoader.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// FakeFeedLoader keeps a fetch open until the test hands it an answer, so a check runs to its end
// inside that call and no events need pumping. The fixture replaces the clock, the message dialog
// and the opening of addresses through seams; what would be shown or opened collects in `dialogs`
// and `opened`, and `answer` is the button pressed. RecordingUpdater notes the events. A test
// therefore starts a check, answers it and compares the three lists at once. The release written
// here has the same file address whatever `link` is, which shows when the updater falls back to
// it.
QByteArray feedWith(const QByteArray& version, const QByteArray& link)
{
    return "<rss version=\"2.0\"><channel><item><title>Quorvex " + version + "</title><link>" + link
           + "</link><enclosure url=\"https://www.example.com/q.tar.gz\" sparkle:version=\""
           + version + "\" sparkle:dsaSignature=\"SIG\"/></item></channel></rss>";
}

// Records the events in order.
class RecordingUpdater : public fw::SUUpdaterMBS {
public:
    using fw::SUUpdaterMBS::SUUpdaterMBS;
    QStringList events;

protected:
    // Version and signature go into one string, such as "found 1.10 SIG", so a comparison of
    // events also checks the item handed over. None of these overrides calls the base class, yet
    // the tests still see dialogs: what the user is told does not depend on them.
    void didFindValidUpdate(const fw::SUAppcastItemMBS& item) override
    {
        events << "found " + item.displayVersionString + " " + item.DSASignature;
    }
    void didFinishLoadingAppcast(const fw::SUAppcastMBS&) override { events << "loaded"; }
    void updaterDidNotFindUpdate() override { events << "none"; }
    void didAbortWithError(const QString&) override { events << "aborted"; }
};

class SUUpdaterMBSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_seams->now = [this] { return now; };
        // Answers at once instead of waiting for a user, and reads `answer` when it is called, so
        // a test can change the button after SetUp().
        m_seams->messageDialog = [this](const fw::MessageDialogRequest& request) {
            dialogs << request;
            return answer;
        };
        m_seams->openURL = [this](const QString& url) {
            opened << url;
            return true;
        };
        setup.hostName = "Quorvex";
        setup.hostVersion = "1.1";
        setup.feedURL = "https://updates.example.com/appcast.xml";
        setup.settingsFile = m_dir.path() + "/updates.ini";
        setup.loader = loader;
    }

    // The fixture holds its own reference besides the one in `setup`, so a test can still answer a
    // fetch after the updater that asked for it is gone.
    std::shared_ptr<FakeFeedLoader> loader = std::make_shared<FakeFeedLoader>();
    fw::SUUpdaterSetup setup;
    // Fixed and on the full minute, so a date written to the settings and read back can be
    // compared exactly.
    QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    QList<fw::MessageDialogRequest> dialogs;
    QStringList opened;
    int answer = 0;

private:
    // New for each test, but shared by the updaters within one: settings saved by the first are
    // found by the next.
    QTemporaryDir m_dir;
    fw::SeamOverride m_seams;
};

} // namespace

TEST_F(SUUpdaterMBSTest, ItWorksOnlyWithALoaderThatCanFetchTheFeed)
{
    EXPECT_TRUE(fw::SUUpdaterMBS::LoadFramework(setup));
    // `setup` points to this same loader, so switching it here is enough.
    loader->usable = false;
    EXPECT_FALSE(fw::SUUpdaterMBS::LoadFramework(setup));
    setup.loader = nullptr;
    EXPECT_FALSE(fw::SUUpdaterMBS::LoadFramework(setup));
    // Without a feed there is nothing to fetch: the updater works for its settings alone.
    setup.feedURL.clear();
    EXPECT_TRUE(fw::SUUpdaterMBS::LoadFramework(setup));
}

TEST_F(SUUpdaterMBSTest, WithoutAFeedNothingIsFetchedAndOnlyTheAskingUserIsToldWhy)
{
    setup.feedURL.clear();
    RecordingUpdater updater(setup);
    EXPECT_FALSE(updater.hasFeed());
    // The quiet check comes first, so the single dialog counted further down can only stem from
    // checkForUpdates().
    updater.checkForUpdateInformation();
    EXPECT_TRUE(dialogs.isEmpty());
    updater.checkForUpdates();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].icon, fw::MessageIcon::Note);
    EXPECT_EQ(dialogs[0].message, "Quorvex cannot check for updates.");
    EXPECT_EQ(dialogs[0].explanation, "This build of Quorvex names no update feed.");
    EXPECT_EQ(loader->fetches, 0);
    EXPECT_FALSE(updater.isChecking());
    // No check began, so none is dated.
    EXPECT_FALSE(updater.lastUpdateCheckDate().has_value());
    EXPECT_TRUE(updater.events.isEmpty());
    // Its settings are kept as ever.
    updater.setUpdateCheckInterval(3600);
    // A second updater on the same settings file reads the interval back while the first still
    // lives, so it must have been written when it was set.
    EXPECT_EQ(RecordingUpdater(setup).updateCheckInterval(), 3600);
}

TEST_F(SUUpdaterMBSTest, AFeedRaisesLoadedThenFoundOnlyForAVersionNewerThanTheRunningOne)
{
    struct Case {
        QByteArray version;
        QStringList events;
    };
    // The running version is 1.1. Read as a decimal, 1.10 would equal it; compared part by part,
    // 10 is above 1 and the version is newer. The same version and an older one both end in
    // "none".
    const Case cases[] = {
        {"1.10", {"loaded", "found 1.10 SIG"}},
        {"1.1", {"loaded", "none"}},
        {"1.0", {"loaded", "none"}},
    };
    for (const Case& c : cases) {
        // A new updater for each case starts with no events. The settings file stays the same, so
        // the date saved by one check must not hold back the next that is asked for directly.
        RecordingUpdater updater(setup);
        updater.checkForUpdateInformation();
        ASSERT_EQ(loader->lastFeed, QUrl(setup.feedURL));
        ASSERT_TRUE(loader->answerBody(feedWith(c.version, "https://www.example.com/q")));
        EXPECT_EQ(updater.events, c.events) << c.version.constData();
        EXPECT_FALSE(updater.isChecking());
    }
    // A quiet check tells the user nothing.
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(SUUpdaterMBSTest, AFeedWithoutAReleaseIsNoUpdate)
{
    RecordingUpdater updater(setup);
    updater.checkForUpdates();
    // The item has no enclosure and so is no release, but the feed itself is readable: the check
    // ends in "none", not in "aborted".
    loader->answerBody("<rss><channel><item><title>news</title></item></channel></rss>");
    EXPECT_EQ(updater.events, (QStringList{"loaded", "none"}));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, "You're up to date!");
    EXPECT_EQ(dialogs[0].explanation, "Quorvex 1.1 is the newest version available.");
}

TEST_F(SUUpdaterMBSTest, AnInteractiveCheckOffersTheNewVersionsPageAndOpensItOnlyWhenAsked)
{
    // The index of the button pressed: 0 is "Open Download Page", 1 is "Not Now".
    for (int pressed : {0, 1}) {
        answer = pressed;
        dialogs.clear();
        opened.clear();
        RecordingUpdater updater(setup);
        updater.checkForUpdates();
        loader->answerBody(feedWith("2.0", "https://www.example.com/quorvex/2.0"));
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].message, "A new version of Quorvex is available!");
        EXPECT_EQ(dialogs[0].explanation,
                  "Quorvex 2.0 is now available; you have 1.1. Would you like to open its "
                  "download page?");
        EXPECT_EQ(dialogs[0].buttons, (QStringList{"Open Download Page", "Not Now"}));
        EXPECT_EQ(opened, pressed == 0 ? QStringList{"https://www.example.com/quorvex/2.0"}
                                       : QStringList{});
    }
}

TEST_F(SUUpdaterMBSTest, OnlyAnHttpsAddressIsEverOpenedForANewVersion)
{
    struct Case {
        QByteArray link;
        QString expected; // empty: nothing to open, and no button offers it
    };
    // `answer` stays 0, so the first button is pressed in every round and whatever the updater
    // offers gets opened. The release's link is preferred; when it is missing or not https, the
    // enclosure's address takes its place, so the plain http page gives q.tar.gz. The scheme is
    // matched without regard to case, and the address is opened with it in lower case.
    const Case cases[] = {
        {"javascript:alert(1)", "https://www.example.com/q.tar.gz"},
        {"file:///etc/passwd", "https://www.example.com/q.tar.gz"},
        {"", "https://www.example.com/q.tar.gz"},
        {"http://www.example.com/quorvex/2.0", "https://www.example.com/q.tar.gz"},
        {"HTTPS://www.example.com/quorvex/2.0", "https://www.example.com/quorvex/2.0"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        opened.clear();
        RecordingUpdater updater(setup);
        updater.checkForUpdates();
        loader->answerBody(feedWith("2.0", c.link));
        EXPECT_EQ(opened, QStringList{c.expected}) << c.link.constData();
    }
    // Neither the page nor the file is an https address: the news comes with one OK.
    for (const char* links : {"<link>file:///x</link><enclosure url=\"smb://h/q\"",
                              "<link>http://h/2.0</link><enclosure url=\"http://h/q\""}) {
        dialogs.clear();
        opened.clear();
        RecordingUpdater updater(setup);
        updater.checkForUpdates();
        // The text in `links` stops inside the enclosure tag; the version and the closing tags are
        // added here.
        loader->answerBody(QByteArray("<rss><channel><item>") + links
                           + " sparkle:version=\"3\"/></item></channel></rss>");
        ASSERT_EQ(dialogs.size(), 1) << links;
        // The dialog still returns 0, the value that means "Open Download Page" when there are
        // buttons. Without any, it must not be taken as a wish to open something.
        EXPECT_TRUE(dialogs[0].buttons.isEmpty()) << links;
        EXPECT_TRUE(opened.isEmpty()) << links;
    }
}

TEST_F(SUUpdaterMBSTest, AFailedCheckTellsTheUserOnlyWhenTheUserAskedForIt)
{
    struct Case {
        fw::FeedFetchResult result;
        const char* reasonPart;
    };
    // In the first case the fetch itself fails and its error is passed on to the user; in the
    // second the fetch succeeds but its body is no feed. Both have to end in the same event.
    const Case cases[] = {
        {{false, {}, "Host updates.example.com not found"}, "Host updates.example.com not found"},
        {{true, "<html>oops", {}}, "could not be read"},
    };
    for (const Case& c : cases) {
        for (bool interactive : {false, true}) {
            dialogs.clear();
            RecordingUpdater updater(setup);
            interactive ? updater.checkForUpdates() : updater.checkForUpdateInformation();
            loader->answer(c.result);
            // No "loaded" comes before it, not even for the body that did arrive: that event is
            // kept for a feed that could be read.
            EXPECT_EQ(updater.events, QStringList{"aborted"});
            ASSERT_EQ(dialogs.size(), interactive ? 1 : 0) << c.reasonPart;
            if (interactive) {
                EXPECT_EQ(dialogs[0].icon, fw::MessageIcon::Caution);
                EXPECT_EQ(dialogs[0].message, "Could not check for updates.");
                EXPECT_TRUE(dialogs[0].explanation.contains(c.reasonPart))
                    << dialogs[0].explanation.toStdString();
            }
        }
    }
}

TEST_F(SUUpdaterMBSTest, ACheckIsDatedWhenItStartsAndTheDateOutlivesTheUpdater)
{
    {
        RecordingUpdater updater(setup);
        EXPECT_FALSE(updater.lastUpdateCheckDate().has_value());
        updater.checkForUpdateInformation();
        ASSERT_TRUE(updater.lastUpdateCheckDate().has_value());
        // The loader has not answered and never does in this test, so the date cannot depend on
        // how the check ends.
        EXPECT_EQ(*updater.lastUpdateCheckDate(), now);
    }
    // The first updater is gone by now, so the date can come only from the settings file.
    const RecordingUpdater next(setup);
    ASSERT_TRUE(next.lastUpdateCheckDate().has_value());
    EXPECT_EQ(*next.lastUpdateCheckDate(), now);
}

TEST_F(SUUpdaterMBSTest, AskingWhileACheckRunsJoinsItAndTheUserHearsOfItsOutcome)
{
    RecordingUpdater updater(setup);
    updater.checkForUpdateInformation();
    // Joining turns the running quiet check into one the user hears of, and the quiet request
    // after it must not undo that. Three requests thus make one fetch and one dialog.
    updater.checkForUpdates();
    updater.checkForUpdateInformation();
    EXPECT_EQ(loader->fetches, 1);
    loader->answerBody(feedWith("1.0", "https://www.example.com/q"));
    EXPECT_EQ(updater.events, (QStringList{"loaded", "none"}));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, "You're up to date!");
    // Over: the next request fetches again.
    updater.checkForUpdateInformation();
    EXPECT_EQ(loader->fetches, 2);
}

TEST_F(SUUpdaterMBSTest, AnUpdaterThatGoesAwayDuringACheckIsNeverCalledBack)
{
    {
        RecordingUpdater updater(setup);
        updater.checkForUpdates();
    }
    // The loader outlives the updater, so a callback left with it would now reach a destroyed
    // object. The false says that no fetch was waiting for this answer.
    EXPECT_FALSE(loader->answerBody(feedWith("2.0", "https://www.example.com/q")));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(SUUpdaterMBSTest, TheUserCancelsAnInteractiveCheckFromItsProgressWindow)
{
    RecordingUpdater updater(setup);
    // No events are pumped after this, so the window has to be visible as soon as the call
    // returns; left to itself, a QProgressDialog holds back for its minimum duration, 4 seconds by
    // default.
    updater.checkForUpdates();
    QProgressDialog* progress = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden progress dialogs may be among the top-level widgets too, so only a visible one
        // counts.
        if (auto* found = qobject_cast<QProgressDialog*>(window); found && found->isVisible())
            progress = found;
    }
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->labelText(), "Checking for updates...");
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    // click() runs the connected slots before it returns, so the check is already over on the next
    // line.
    cancel->click();
    EXPECT_FALSE(updater.isChecking());
    EXPECT_FALSE(loader->answerBody(feedWith("2.0", "https://www.example.com/q")));
    // Cancelling is no failure: not even "aborted" is raised, and the user gets no dialog about
    // it.
    EXPECT_TRUE(updater.events.isEmpty());
    EXPECT_TRUE(dialogs.isEmpty());
    // The next check starts afresh.
    updater.checkForUpdateInformation();
    // The cancelled fetch counts as the first, so 2 means that the new check really asked again.
    EXPECT_EQ(loader->fetches, 2);
}
