// The updater's settings between runs: the defaults, every value read back by a new object,
// and values in the file that make no sense.

#include "framework/update/UpdateSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, which is deleted with the fixture, so no settings carry
// over from one test to the next.
class UpdateSettingsFileTest : public ::testing::Test {
protected:
    // The config folder does not exist at first. Tests that store values rely on the settings
    // object to create it, while a test that uses writeRaw() has to create it beforehand.
    QString path() const { return m_dir.path() + QStringLiteral("/config/updates.ini"); }
    void writeRaw(const QByteArray& text)
    {
        // WriteOnly truncates, so a second call replaces the earlier text. A failed ASSERT here
        // leaves just this helper, not the calling test.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(UpdateSettingsFileTest, WithoutAFileNothingWasCheckedAndNothingIsAutomatic)
{
    const fw::UpdateSettingsFile settings(path());
    EXPECT_FALSE(settings.lastUpdateCheckDate().has_value());
    EXPECT_FALSE(settings.automaticallyChecksForUpdates());
    EXPECT_FALSE(settings.automaticallyDownloadsUpdates());
    EXPECT_EQ(settings.updateCheckInterval(), fw::UpdateSettingsFile::kDefaultInterval);
    // Reading the defaults must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(UpdateSettingsFileTest, EveryValueSetIsThereForTheNextRun)
{
    // The 890 ms are there on purpose: a date stored in whole seconds would fail the comparison
    // below.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
    {
        fw::UpdateSettingsFile settings(path());
        settings.setLastUpdateCheckDate(when);
        settings.setAutomaticallyChecksForUpdates(true);
        settings.setAutomaticallyDownloadsUpdates(true);
        // The half shows that the interval is not stored as a whole number. 10080.5 is exact in
        // binary, so the plain equality below is fair.
        settings.setUpdateCheckInterval(10080.5);
    }
    const fw::UpdateSettingsFile again(path());
    ASSERT_TRUE(again.lastUpdateCheckDate().has_value());
    EXPECT_EQ(*again.lastUpdateCheckDate(), when);
    EXPECT_TRUE(again.automaticallyChecksForUpdates());
    EXPECT_TRUE(again.automaticallyDownloadsUpdates());
    EXPECT_EQ(again.updateCheckInterval(), 10080.5);
}

TEST_F(UpdateSettingsFileTest, UnreadableValuesInTheFileGiveTheDefaults)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    for (const QByteArray& interval :
         {QByteArray("nan"), QByteArray("-5"), QByteArray("inf"), QByteArray("often")}) {
        writeRaw("[General]\nlastUpdateCheckDate=yesterday\nupdateCheckInterval=" + interval
                 + "\nautomaticallyChecksForUpdates=true\n");
        const fw::UpdateSettingsFile settings(path());
        EXPECT_FALSE(settings.lastUpdateCheckDate().has_value()) << interval.constData();
        EXPECT_EQ(settings.updateCheckInterval(), fw::UpdateSettingsFile::kDefaultInterval)
            << interval.constData();
        // This value is valid, so its unreadable neighbours must not drag it back to the default.
        EXPECT_TRUE(settings.automaticallyChecksForUpdates());
    }
}

TEST_F(UpdateSettingsFileTest, AnIntervalThatIsNoNumberOrBelowZeroIsRefused)
{
    fw::UpdateSettingsFile settings(path());
    settings.setUpdateCheckInterval(3600);
    for (double bad : {std::nan(""), -1.0, HUGE_VAL})
        settings.setUpdateCheckInterval(bad);
    EXPECT_EQ(settings.updateCheckInterval(), 3600);
    // The first object is still alive here, so a value must be visible to a second one without
    // waiting for the first one's destructor.
    EXPECT_EQ(fw::UpdateSettingsFile(path()).updateCheckInterval(), 3600);
}
