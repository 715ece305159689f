/*
 * Builds one shared updater on demand and turns its settings and events into log lines.
 * getSingletonInstance() takes a setup from the replaceable source or from programSetup(), tries
 * it with LoadFramework and only then constructs the object. myInstance and g_unavailable together
 * hold three states: not tried, working and failed. releaseSingletonInstance() goes back to the
 * first, so a new setup source takes effect only before the first call or after a release.
 */
#include "about/clsHSSUUpdater.h"

#include "about/BuildVersion.h"
#include "core/ProductAddresses.h"
#include "core/modDebug.h"
#include "framework/files/SpecialFolders.h"
#include "framework/update/NetworkFeedLoader.h"
#include "framework/values/Variant.h"

#include <QLocale>

std::shared_ptr<clsHSSUUpdater> clsHSSUUpdater::myInstance;

namespace {

const QString kFailedToLoad = QStringLiteral("Failed to load Sparkle framework");
const QString kHyphens = QString(41, QLatin1Char('-'));
constexpr double kFirstRunInterval = 10080;

// Needed beside myInstance, because a null pointer alone cannot tell "not tried yet" from "tried
// and failed".
bool g_unavailable = false;
std::function<fw::SUUpdaterSetup()> g_setupSource;

} // namespace

fw::SUUpdaterSetup clsHSSUUpdater::programSetup()
{
    fw::SUUpdaterSetup setup;
    // With no folder to be had, hostBundle keeps its default value and the setup is still
    // returned.
    if (const auto folder = fw::executableFolder())
        setup.hostBundle = folder->NativePath();
    setup.hostName = QStringLiteral("Quorvex");
    setup.hostVersion = buildShortVersion();
    setup.feedURL = ProductAddresses::updateFeed();
    if (const auto config = fw::userPreferencesFolder())
        setup.settingsFile =
            config->NativePath() + QStringLiteral("/Halvorn Systems Quorvex Updates.ini");
    // A build without a feed has nothing to fetch, and so nothing that could reach a network.
    if (!setup.feedURL.isEmpty())
        setup.loader = std::make_shared<fw::NetworkFeedLoader>();
    return setup;
}

void clsHSSUUpdater::setSetupSource(std::function<fw::SUUpdaterSetup()> source)
{
    g_setupSource = std::move(source);
}

std::shared_ptr<clsHSSUUpdater> clsHSSUUpdater::getSingletonInstance()
{
    // The flag is only set while myInstance is null, so this one return answers either the working
    // updater or nullptr.
    if (myInstance || g_unavailable)
        return myInstance;
    // An empty std::function tests false here; calling it would throw.
    fw::SUUpdaterSetup setup = g_setupSource ? g_setupSource() : programSetup();
    // Without a working update service the program is still worth running: the message goes
    // to the log, the update commands are disabled, and nothing tries again in this run.
    if (!LoadFramework(setup)) {
        g_unavailable = true;
        modDebug::debug(kFailedToLoad);
        return nullptr;
    }
    // The setup is moved away here, so LoadFramework has to see it first.
    myInstance = std::make_shared<clsHSSUUpdater>(std::move(setup));
    myInstance->logStatus();
    return myInstance;
}

void clsHSSUUpdater::releaseSingletonInstance()
{
    // Drops only this reference: a caller still holding the pointer keeps the old updater alive.
    myInstance.reset();
    g_unavailable = false;
}

bool clsHSSUUpdater::updatesUnavailable()
{
    // Also false before the first attempt, so false does not promise that an updater exists.
    return g_unavailable;
}

// Public so that std::make_shared can reach it; an updater made directly would not be known to
// myInstance.
clsHSSUUpdater::clsHSSUUpdater(fw::SUUpdaterSetup setup) : fw::SUUpdaterMBS(std::move(setup)) {}

void clsHSSUUpdater::logStatus()
{
    // Collected and joined so that the status reaches the log as one message, with the blank
    // second line counted among its five.
    QStringList lines;
    lines << QStringLiteral("Sparkle Status:") << QString();
    const QString host = hostBundle();
    lines << (host.isEmpty() ? QStringLiteral("HostBundle: ?")
                             : QStringLiteral("HostBundle: ") + host);
    lines << QStringLiteral("FeedURL: ") + feedURL();
    // Empty when no check is recorded; otherwise shown in local time and in the system's own date
    // format.
    if (const auto last = lastUpdateCheckDate()) {
        const QLocale locale = QLocale::system();
        const QDateTime local = last->toLocalTime();
        lines << QStringLiteral("lastUpdateCheckDate: ")
                     + locale.toString(local.date(), QLocale::LongFormat) + QLatin1Char(' ')
                     + locale.toString(local.time(), QLocale::LongFormat);
    } else {
        lines << QStringLiteral("lastUpdateCheckDate: ?");
    }
    modDebug::debug(lines.join(QLatin1Char('\n')));
}

// Start-up calls this when no last check date is recorded.
void clsHSSUUpdater::setDefaults()
{
    modDebug::debug(QStringLiteral("Setting default preferences for Sparkle updates"));
    checkForUpdateInformation();
    setAutomaticallyChecksForUpdates(true);
    // Seconds, as every interval of the updater: the first run's interval is 2 h 48 min.
    setUpdateCheckInterval(kFirstRunInterval);
    setAutomaticallyDownloadsUpdates(false);
    debugProps();
}

void clsHSSUUpdater::debugProps()
{
    logBoolean(automaticallyChecksForUpdates(), QStringLiteral("Auto check"));
    logBoolean(automaticallyDownloadsUpdates(), QStringLiteral("Auto download"));
    log(QStringLiteral("Interval = ") + fw::Variant(updateCheckInterval()).StringValue());
}

void clsHSSUUpdater::log(const QString& message)
{
    modDebug::debug(message);
}

void clsHSSUUpdater::logBoolean(bool value, const QString& label)
{
    // For example, false with "Auto download" gives "Auto download is FALSE".
    log(label + QStringLiteral(" is ")
        + (value ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
}

void clsHSSUUpdater::didFindValidUpdate(const fw::SUAppcastItemMBS& item)
{
    log(kHyphens);
    log(QStringLiteral("didFindValidUpdate"));
    log(QStringLiteral("Title: ") + item.title);
    log(QStringLiteral("Version: ") + item.displayVersionString);
    log(QStringLiteral("DSASignature: ") + item.DSASignature);
    log(kHyphens);
}

void clsHSSUUpdater::didFinishLoadingAppcast(const fw::SUAppcastMBS&)
{
    log(QStringLiteral("didFinishLoadingAppcast"));
}

void clsHSSUUpdater::updaterDidNotFindUpdate()
{
    log(QStringLiteral("updaterDidNotFindUpdate"));
}

void clsHSSUUpdater::didAbortWithError(const QString& message)
{
    // A quiet check fails without a word to the user; the log keeps why.
    log(QStringLiteral("didAbortWithError: ") + message);
}

std::shared_ptr<clsHSSUUpdater> modGlobals::theUpdateManager()
{
    // The first call may build the updater, with the log output that brings.
    return clsHSSUUpdater::getSingletonInstance();
}
