/*
 * Checks where the preferences, executable and resources folders are found. The preferences tests
 * steer the lookup with environment variables, the resources test with setResourcesFolder. Both
 * are state of the whole process, so each of these tests undoes its changes in a destructor, or
 * later tests would see them.
 */
#include "framework/files/SpecialFolders.h"

#include "TempFolder.h"

#include <QCoreApplication>
#include <optional>

namespace {

// Sets or unsets environment variables for one test and puts the old values back.
class EnvironmentGuard {
public:
    ~EnvironmentGuard()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }
    void set(const char* name, const QByteArray& value)
    {
        save(name);
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        save(name);
        qunsetenv(name);
    }

private:
    void save(const char* name)
    {
        // Only the first value per name is kept. When a test sets HOME and later unsets it, a
        // second record would hold the test's own value and could put that back at the end.
        for (const auto& saved : m_saved)
            if (saved.first == name)
                return;
        m_saved.emplace_back(QByteArray(name), qEnvironmentVariableIsSet(name)
                                                   ? std::optional(qgetenv(name))
                                                   : std::nullopt);
    }
    // An empty optional means the variable was not set, which differs from being set to an empty
    // value; the destructor unsets it in that case.
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// Null becomes a readable text, so a failed lookup shows up as an ordinary string mismatch instead
// of a crash.
QString pathOf(const std::shared_ptr<fw::FolderItem>& item)
{
    return item ? item->NativePath() : QStringLiteral("<none>");
}

TEST(PreferencesFolders, UserFolderFollowsXdgConfigHomeThenHome)
{
    EnvironmentGuard env;
    env.set("HOME", "/home/someone");

    env.set("XDG_CONFIG_HOME", "/srv/config");
    EXPECT_EQ(pathOf(fw::userPreferencesFolder()), "/srv/config");

    env.set("XDG_CONFIG_HOME", "relative/config"); // invalid: ignored
    EXPECT_EQ(pathOf(fw::userPreferencesFolder()), "/home/someone/.config");

    env.set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(pathOf(fw::userPreferencesFolder()), "/home/someone/.config");

    env.unset("XDG_CONFIG_HOME");
    EXPECT_EQ(pathOf(fw::userPreferencesFolder()), "/home/someone/.config");

    // With both variables gone there is nothing to build a path from, so the result is null and
    // not a guessed folder.
    env.unset("HOME");
    EXPECT_EQ(fw::userPreferencesFolder(), nullptr);
}

TEST(PreferencesFolders, SharedFolderIsTheFirstAbsoluteConfigDir)
{
    EnvironmentGuard env;
    // The list is split at colons: relative is passed over, /opt/xdg is the first absolute entry,
    // and /etc/other is not used.
    env.set("XDG_CONFIG_DIRS", "relative:/opt/xdg:/etc/other");
    EXPECT_EQ(pathOf(fw::sharedPreferencesFolder()), "/opt/xdg");

    // An empty list counts like an unset one, and both fall back to /etc/xdg.
    env.set("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(pathOf(fw::sharedPreferencesFolder()), "/etc/xdg");

    env.unset("XDG_CONFIG_DIRS");
    EXPECT_EQ(pathOf(fw::sharedPreferencesFolder()), "/etc/xdg");
}

TEST(ProgramFolders, ExecutableFolderHoldsTheRunningProgram)
{
    auto folder = fw::executableFolder();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->NativePath(), QCoreApplication::applicationDirPath());
    EXPECT_TRUE(
        folder->Child(QFileInfo(QCoreApplication::applicationFilePath()).fileName())->Exists());
}

using ResourcesFolder = TempFolder;

TEST_F(ResourcesFolder, OverrideIsUsedWhileItExistsAndCanBeUndone)
{
    struct Restore {
        ~Restore() { fw::setResourcesFolder(nullptr); }
    } restore;

    fw::setResourcesFolder(root);
    EXPECT_EQ(pathOf(fw::resourcesFolder()), root->NativePath());

    fw::setResourcesFolder(root->Child("absent"));
    EXPECT_EQ(fw::resourcesFolder(), nullptr); // a missing folder is no folder

    fw::setResourcesFolder(nullptr);
    // With the override off, the lookup goes to a Resources folder beside the program. Whether one
    // exists depends on where the tests run, so both outcomes are covered.
    auto beside = fw::executableFolder()->Child("Resources");
    if (beside->IsDirectory())
        EXPECT_EQ(pathOf(fw::resourcesFolder()), beside->NativePath());
    else
        EXPECT_EQ(fw::resourcesFolder(), nullptr);
}

} // namespace
