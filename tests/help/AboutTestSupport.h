#pragma once
// The about box, the splash, the updater and the update preferences over a registered
// application (AppTestBase: fresh folders, recorded dialogs, modal windows closed at once, a
// fake feed loader), with the diagnostics log on and its lines recorded, and the clock set.

#include "../app/AppTestSupport.h"
#include "core/ifDebugReceiver.h"
#include "framework/update/UpdateSettingsFile.h"
#include "framework/values/Variant.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

// Whether a window is gone or closed for good (a closed window is deleted later).
inline bool closedOrGone(const fw::Window* window)
{
    return window == nullptr || window->isClosed();
}

class LogLines : public ifDebugReceiver {
public:
    void handleMessage(const QString& message) override { lines << message; }
    QStringList lines;
};

class AboutAppProbe : public AppProbe {
public:
    using App::Event_EnableMenuItems;
};

class AboutTestBase : public AppTestBase {
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        app = &makeApp<AboutAppProbe>();
        modDebug::gDebuggingON = true;
        modDebug::subscribe(log);
        m_clock->now = [this] { return now; };
    }

    // The updater's settings as a new run would find them.
    void storeUpdateSettings(std::optional<QDateTime> lastCheck, bool autoCheck, double interval)
    {
        clsHSSUUpdater::releaseSingletonInstance();
        fw::UpdateSettingsFile file(root->NativePath() + QStringLiteral("/config/updates.ini"));
        if (lastCheck)
            file.setLastUpdateCheckDate(*lastCheck);
        file.setAutomaticallyChecksForUpdates(autoCheck);
        file.setUpdateCheckInterval(interval);
    }

    AboutAppProbe* app = nullptr;
    std::shared_ptr<LogLines> log = std::make_shared<LogLines>();
    QDateTime now = QDateTime(QDate(2026, 6, 1), QTime(9, 0), Qt::UTC);

private:
    fw::SeamOverride m_clock;
};
