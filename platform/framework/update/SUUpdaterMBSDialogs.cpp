// What the updater shows the user during and after an interactive check.

#include "framework/update/SUUpdaterMBS.h"

#include "framework/seams/Seams.h"

#include <QProgressDialog>
#include <QUrl>

namespace fw {
namespace {

// The page offered for a newer version: its web page, else its file's address, and only an
// https address, so a feed cannot make the program open a local file, run a script, or send
// the user to a page that anyone on the way could change.
QString downloadPageOf(const SUAppcastItemMBS& item)
{
    for (const QString& candidate : {item.infoURL, item.fileURL}) {
        const QUrl url(candidate, QUrl::StrictMode);
        if (url.isValid() && !url.host().isEmpty()
            && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            return url.toString();
    }
    return {};
}

} // namespace

void SUUpdaterMBS::showProgress()
{
    if (m_progress)
        return;
    auto* progress = new QProgressDialog(QStringLiteral("Checking for updates..."),
                                         QStringLiteral("Cancel"), 0, 0);
    progress->setWindowTitle(QStringLiteral("Software Update"));
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    // Cancelling gives the check up quietly: the user knows why nothing follows. The dialog
    // has hidden itself; it goes once its own signal is over.
    QObject::connect(progress, &QProgressDialog::canceled, progress, [this, progress] {
        if (m_setup.loader)
            m_setup.loader->cancel();
        m_checking = false;
        m_interactive = false;
        m_progress = nullptr;
        progress->disconnect();
        progress->deleteLater();
    });
    m_progress = progress;
    progress->show();
}

void SUUpdaterMBS::hideProgress()
{
    if (QProgressDialog* progress = m_progress.data()) {
        m_progress = nullptr;
        delete progress;
    }
}

void SUUpdaterMBS::tellFailure(const QString& why)
{
    MessageDialogRequest request;
    request.icon = MessageIcon::Caution;
    request.message = QStringLiteral("Could not check for updates.");
    // Qt's network errors end without a full stop.
    const bool ended = why.endsWith(QLatin1Char('.'));
    request.explanation = why + (ended ? QStringLiteral(" ") : QStringLiteral(". "))
                          + QStringLiteral("Please try again later.");
    seams().messageDialog(request);
}

void SUUpdaterMBS::tellFound(const SUAppcastItemMBS& item)
{
    const QString page = downloadPageOf(item);
    MessageDialogRequest request;
    request.icon = MessageIcon::Note;
    request.message = QStringLiteral("A new version of %1 is available!").arg(m_setup.hostName);
    request.explanation =
        QStringLiteral("%1 %2 is now available; you have %3.")
            .arg(m_setup.hostName, item.displayVersionString, m_setup.hostVersion);
    if (!page.isEmpty()) {
        request.explanation += QStringLiteral(" Would you like to open its download page?");
        request.buttons = {QStringLiteral("Open Download Page"), QStringLiteral("Not Now")};
    }
    if (seams().messageDialog(request) == 0 && !page.isEmpty())
        seams().openURL(page);
}

void SUUpdaterMBS::tellNothingNew()
{
    MessageDialogRequest request;
    request.icon = MessageIcon::Note;
    request.message = QStringLiteral("You're up to date!");
    request.explanation = QStringLiteral("%1 %2 is the newest version available.")
                              .arg(m_setup.hostName, m_setup.hostVersion);
    seams().messageDialog(request);
}

void SUUpdaterMBS::tellNoFeed()
{
    MessageDialogRequest request;
    request.icon = MessageIcon::Note;
    request.message = QStringLiteral("%1 cannot check for updates.").arg(m_setup.hostName);
    request.explanation =
        QStringLiteral("This build of %1 names no update feed.").arg(m_setup.hostName);
    seams().messageDialog(request);
}

} // namespace fw
