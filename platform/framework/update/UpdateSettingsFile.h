#pragma once
// The updater's own settings, kept from one run to the next in a small file of their own
// (never in the program's settings file): whether updates are looked for automatically, how
// often, whether new versions would be downloaded automatically, and when the last check was.
//
// The file is read once when the object is made; every change is written at once. A file that
// is missing or holds values that make no sense (an interval that is not a number or below
// zero, a date that cannot be read) gives the defaults for those values. Main thread only.

#include <QDateTime>
#include <QString>
#include <optional>

namespace fw {

class UpdateSettingsFile {
public:
    // Interval of automatic checks before anyone chose one: a day.
    static constexpr double kDefaultInterval = 86400;

    explicit UpdateSettingsFile(QString path);

    const QString& path() const { return m_path; }

    std::optional<QDateTime> lastUpdateCheckDate() const { return m_lastCheck; }
    void setLastUpdateCheckDate(const QDateTime& when);
    bool automaticallyChecksForUpdates() const { return m_autoCheck; }
    void setAutomaticallyChecksForUpdates(bool on);
    bool automaticallyDownloadsUpdates() const { return m_autoDownload; }
    void setAutomaticallyDownloadsUpdates(bool on);
    double updateCheckInterval() const { return m_interval; }
    // Values that are not a number, infinite or below zero are refused (the value stays).
    void setUpdateCheckInterval(double seconds);

private:
    void read();
    void write() const;

    QString m_path;
    std::optional<QDateTime> m_lastCheck;
    bool m_autoCheck = false;
    bool m_autoDownload = false;
    double m_interval = kDefaultInterval;
};

} // namespace fw
