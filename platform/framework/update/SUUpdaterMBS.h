#pragma once
// The updater: looks for a newer version of the program in an update feed (an appcast) and
// tells the user about it. It never downloads, installs or runs anything itself: a newer
// version is offered as its download page, which the user may open in the browser.
//
// The program derives its one updater from this class and overrides the events. Everything
// runs on the main thread: checks start from code, the feed arrives through the event loop,
// and the events are raised there. A check never blocks the user interface; a second check
// asked for while one runs joins it (an interactive request makes it interactive).
//
// The settings (automatic checks, their interval, automatic downloads, the last check's date)
// are kept in the updater's own settings file between runs.
//
// An updater without a feed (a build that names none) keeps its settings all the same but
// never checks: a quiet check does nothing, and a check the user asked for tells the user
// that this build names no update feed.
//
// The dialogs go through fw::seams().messageDialog, the browser through fw::seams().openURL,
// the date of a check through fw::seams().now.
//
// Sources: SUUpdaterMBS.cpp whether an updater can work, starting a check and reading the
// feed; SUUpdaterMBSDialogs.cpp what the user is shown during and after an interactive check.

#include "framework/update/SUAppcastMBS.h"
#include "framework/update/UpdateFeedLoader.h"
#include "framework/update/UpdateSettingsFile.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QProgressDialog;

namespace fw {

// What an updater is made from. The program builds its own; tests hand in a loopback feed,
// a loader of their own and a settings file in a folder of their own.
struct SUUpdaterSetup {
    QString hostBundle;  // the program's folder; empty when it cannot be told
    QString hostName;    // the program's name in the dialogs
    QString hostVersion; // the running version, compared with the feed's versions
    QString feedURL;     // empty: the program has no feed and looks for no updates
    QString settingsFile;
    std::shared_ptr<UpdateFeedLoader> loader;
};

class SUUpdaterMBS {
public:
    // Whether an updater made from `setup` can work: it has no feed, or a loader that can
    // fetch the feed's address. Ask before making the updater.
    static bool LoadFramework(const SUUpdaterSetup& setup);

    explicit SUUpdaterMBS(SUUpdaterSetup setup);
    virtual ~SUUpdaterMBS();
    SUUpdaterMBS(const SUUpdaterMBS&) = delete;
    SUUpdaterMBS& operator=(const SUUpdaterMBS&) = delete;

    // The program's folder, or empty when none is known.
    QString hostBundle() const { return m_setup.hostBundle; }
    QString feedURL() const { return m_setup.feedURL; }
    // False when the program names no update feed: no check is ever made.
    bool hasFeed() const { return !m_setup.feedURL.isEmpty(); }

    // When the last check started; nothing while no check has ever been made.
    std::optional<QDateTime> lastUpdateCheckDate() const
    {
        return m_settings.lastUpdateCheckDate();
    }
    bool automaticallyChecksForUpdates() const
    {
        return m_settings.automaticallyChecksForUpdates();
    }
    void setAutomaticallyChecksForUpdates(bool on)
    {
        m_settings.setAutomaticallyChecksForUpdates(on);
    }
    // Kept for the preferences; this updater downloads nothing either way.
    bool automaticallyDownloadsUpdates() const
    {
        return m_settings.automaticallyDownloadsUpdates();
    }
    void setAutomaticallyDownloadsUpdates(bool on)
    {
        m_settings.setAutomaticallyDownloadsUpdates(on);
    }
    // Seconds between automatic checks.
    double updateCheckInterval() const { return m_settings.updateCheckInterval(); }
    void setUpdateCheckInterval(double seconds) { m_settings.setUpdateCheckInterval(seconds); }

    // A check without any dialog: only the events tell the outcome.
    void checkForUpdateInformation();
    // A check that tells the user: a progress window while it runs, then the newer version
    // with its (https) download page, "up to date", or why the check failed; without a feed,
    // only that there is none.
    void checkForUpdates();
    bool isChecking() const { return m_checking; }

protected:
    // The feed offered a version newer than the running one (the newest it offers).
    virtual void didFindValidUpdate(const SUAppcastItemMBS& item) { (void)item; }
    // The feed was fetched and read; raised before the found / not found event.
    virtual void didFinishLoadingAppcast(const SUAppcastMBS& appcast) { (void)appcast; }
    // The feed offers nothing newer than the running version.
    virtual void updaterDidNotFindUpdate() {}
    // The check failed: the feed could not be fetched or read.
    virtual void didAbortWithError(const QString& message) { (void)message; }

private:
    void startCheck(bool interactive);
    void feedArrived(const FeedFetchResult& result);
    void showProgress();
    void hideProgress();
    void tellFailure(const QString& why);
    void tellFound(const SUAppcastItemMBS& item);
    void tellNothingNew();
    void tellNoFeed();

    SUUpdaterSetup m_setup;
    UpdateSettingsFile m_settings;
    QPointer<QProgressDialog> m_progress;
    bool m_checking = false;
    bool m_interactive = false;
};

} // namespace fw
