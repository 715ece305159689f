#pragma once
// The program's one updater: the framework's updater (fw::SUUpdaterMBS) made a process-wide
// singleton, with its status and every update event it hears of written to the diagnostics
// log, and the first-run update settings. Reached through modGlobals::theUpdateManager() by
// the start-up splash, the update-preferences window and the "Check for Updates Now..."
// command. Main thread only.
//
// The first getSingletonInstance() builds the updater from the program's setup (its folder,
// its version, the build's https feed, a settings file of the updater's own in the user's
// configuration folder). A build that names no feed gets an updater that keeps its settings
// but never checks (hasFeed() is false). When the updater cannot work there (no TLS for an
// https feed), the program goes on without updates: "Failed to load Sparkle framework" goes
// to the log, getSingletonInstance() answers nullptr from then on without trying again, and
// updatesUnavailable() tells the menus to disable the two update commands.

#include "framework/update/SUUpdaterMBS.h"

#include <QString>
#include <functional>
#include <memory>

class clsHSSUUpdater : public fw::SUUpdaterMBS {
public:
    // The one updater, made on the first call and the same object on every later call until
    // it is released; nullptr when the updater cannot work on this system.
    static std::shared_ptr<clsHSSUUpdater> getSingletonInstance();
    // Drops the updater (module finalisation); the next getSingletonInstance tries afresh.
    static void releaseSingletonInstance();
    // True once making the updater has failed in this run.
    static bool updatesUnavailable();
    // What the next new updater is made from instead of the program's own setup (tests: a
    // loopback feed, a configuration folder of their own). An empty function restores the
    // program's setup.
    static void setSetupSource(std::function<fw::SUUpdaterSetup()> source);
    // The program's own setup.
    static fw::SUUpdaterSetup programSetup();

    explicit clsHSSUUpdater(fw::SUUpdaterSetup setup);

    // First-run settings: a quiet check now, automatic checks on every 10080 seconds,
    // automatic downloads off.
    void setDefaults();
    // Writes the three settings to the log.
    void debugProps();
    void log(const QString& message);
    // Logs "<label> is TRUE" or "<label> is FALSE".
    void logBoolean(bool value, const QString& label);

protected:
    void didFindValidUpdate(const fw::SUAppcastItemMBS& item) override;
    void didFinishLoadingAppcast(const fw::SUAppcastMBS& appcast) override;
    void updaterDidNotFindUpdate() override;
    void didAbortWithError(const QString& message) override;

private:
    // The five-line status message written when the updater is made.
    void logStatus();

    static std::shared_ptr<clsHSSUUpdater> myInstance;
};

namespace modGlobals {

// The updater wrapper (clsHSSUUpdater::getSingletonInstance): nullptr when the program runs
// without updates, so every caller checks, as with a missing settings store.
std::shared_ptr<clsHSSUUpdater> theUpdateManager();

} // namespace modGlobals
