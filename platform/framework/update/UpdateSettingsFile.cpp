/*
 * Mirrors the updater's settings between memory and an INI file. The constructor loads them
 * through read(); the getters then answer from the members, while a setter changes its member and
 * calls write(), which stores the whole set again. An empty path turns both directions into
 * no-ops, so the object then works in memory only.
 */
#include "framework/update/UpdateSettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cmath>

namespace fw {
namespace {

const QString kLastCheck = QStringLiteral("lastUpdateCheckDate");
const QString kAutoCheck = QStringLiteral("automaticallyChecksForUpdates");
const QString kAutoDownload = QStringLiteral("automaticallyDownloadsUpdates");
const QString kInterval = QStringLiteral("updateCheckInterval");

bool usableInterval(double seconds)
{
    return std::isfinite(seconds) && seconds >= 0;
}

} // namespace

UpdateSettingsFile::UpdateSettingsFile(QString path) : m_path(std::move(path))
{
    read();
}

void UpdateSettingsFile::read()
{
    // A missing file, or a path that names a folder, leaves the defaults from the header.
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile())
        return;
    QSettings file(m_path, QSettings::IniFormat);
    const QDateTime when =
        QDateTime::fromString(file.value(kLastCheck).toString(), Qt::ISODateWithMs);
    // An unreadable date leaves m_lastCheck empty, the same as no check on record.
    if (when.isValid())
        m_lastCheck = when;
    m_autoCheck = file.value(kAutoCheck, false).toBool();
    m_autoDownload = file.value(kAutoDownload, false).toBool();
    bool ok = false;
    const double interval = file.value(kInterval).toDouble(&ok);
    // The range test is needed besides ok: the text "inf" converts successfully but is no usable
    // interval.
    if (ok && usableInterval(interval))
        m_interval = interval;
}

void UpdateSettingsFile::write() const
{
    if (m_path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSettings file(m_path, QSettings::IniFormat);
    // Stored in UTC, so the text names the same instant after a change of time zone.
    if (m_lastCheck)
        file.setValue(kLastCheck, m_lastCheck->toUTC().toString(Qt::ISODateWithMs));
    else
        file.remove(kLastCheck);
    file.setValue(kAutoCheck, m_autoCheck);
    file.setValue(kAutoDownload, m_autoDownload);
    file.setValue(kInterval, m_interval);
    // A folder that cannot be written keeps the values for this run only: QSettings reports
    // that in its status, and nothing more can be done about it here.
    file.sync();
}

void UpdateSettingsFile::setLastUpdateCheckDate(const QDateTime& when)
{
    if (!when.isValid())
        return;
    m_lastCheck = when;
    write();
}

void UpdateSettingsFile::setAutomaticallyChecksForUpdates(bool on)
{
    m_autoCheck = on;
    write();
}

void UpdateSettingsFile::setAutomaticallyDownloadsUpdates(bool on)
{
    m_autoDownload = on;
    write();
}

void UpdateSettingsFile::setUpdateCheckInterval(double seconds)
{
    if (!usableInterval(seconds))
        return;
    m_interval = seconds;
    write();
}

} // namespace fw
