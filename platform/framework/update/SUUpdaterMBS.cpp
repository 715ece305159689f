#include "framework/update/SUUpdaterMBS.h"

#include "framework/seams/Seams.h"
#include "framework/update/UpdateVersionCompare.h"

#include <QUrl>

namespace fw {

bool SUUpdaterMBS::LoadFramework(const SUUpdaterSetup& setup)
{
    if (setup.feedURL.isEmpty())
        return true;
    return setup.loader && setup.loader->canLoad(QUrl(setup.feedURL));
}

SUUpdaterMBS::SUUpdaterMBS(SUUpdaterSetup setup)
    : m_setup(std::move(setup)), m_settings(m_setup.settingsFile)
{
}

SUUpdaterMBS::~SUUpdaterMBS()
{
    // The loader may outlive the updater (it is shared): its answer must not come here.
    if (m_setup.loader)
        m_setup.loader->cancel();
    hideProgress();
}

void SUUpdaterMBS::checkForUpdateInformation()
{
    startCheck(false);
}

void SUUpdaterMBS::checkForUpdates()
{
    startCheck(true);
}

void SUUpdaterMBS::startCheck(bool interactive)
{
    if (m_checking) {
        // The user asked while a quiet check runs: that check now reports to the user.
        if (interactive && !m_interactive) {
            m_interactive = true;
            showProgress();
        }
        return;
    }
    if (!hasFeed()) {
        if (interactive)
            tellNoFeed();
        return;
    }
    if (!m_setup.loader)
        return;
    m_checking = true;
    m_interactive = interactive;
    m_settings.setLastUpdateCheckDate(seams().now());
    if (interactive)
        showProgress();
    m_setup.loader->fetch(QUrl(m_setup.feedURL),
                          [this](const FeedFetchResult& result) { feedArrived(result); });
}

void SUUpdaterMBS::feedArrived(const FeedFetchResult& result)
{
    // The check is over before anything is told: a dialog runs a nested event loop in
    // which the user may start the next check.
    const bool interactive = m_interactive;
    m_checking = false;
    m_interactive = false;
    hideProgress();

    QString why = result.error;
    std::optional<SUAppcastMBS> appcast;
    if (result.ok) {
        QString parseError;
        appcast = SUAppcastMBS::parse(result.body, &parseError);
        if (!appcast)
            why = QStringLiteral("The update information could not be read (%1).").arg(parseError);
    }
    if (!appcast) {
        didAbortWithError(why);
        if (interactive)
            tellFailure(why);
        return;
    }
    didFinishLoadingAppcast(*appcast);
    const auto newest = appcast->newestItem();
    if (newest && compareVersions(newest->versionString, m_setup.hostVersion) > 0) {
        didFindValidUpdate(*newest);
        if (interactive)
            tellFound(*newest);
        return;
    }
    updaterDidNotFindUpdate();
    if (interactive)
        tellNothingNew();
}

} // namespace fw
