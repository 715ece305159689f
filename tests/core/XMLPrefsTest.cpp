/*
 * Runs rcXMLPrefs against real files below a temporary folder. The fixture points XDG_CONFIG_HOME
 * at a config folder there, so a store made with false finds its settings file in that place. A
 * typical test puts a file there or starts without one, changes values with putPref, saves, and
 * then reads the file or makes a second store to see what reached the disk. Other cases cover a
 * file that cannot be read, which is moved aside on saving, and places where nothing can be saved
 * and the store works from memory.
 */
#include "../framework/files/TempFolder.h"
#include "../framework/values/VariantPrinting.h"
#include "EnvironmentVariable.h"
#include "XMLDictionaryTestSupport.h"
#include "core/PrefKeys.h"
#include "core/rcXMLDictionary.h"
#include "core/rcXMLPrefs.h"

#include <gtest/gtest.h>

using namespace xmltest;
using testsupport::EnvironmentVariable;

namespace {

const QString kFileName = QStringLiteral("Halvorn Systems Quorvex.plist");

// Well formed and with an ordinary entry, so version 2.0 is what makes the store refuse it; the
// writer itself puts 1.0 there.
QByteArray plistFromANewerRelease()
{
    return lines({kDeclaration, kPlistDoctype, "<plist version=\"2.0\">", "<dict>",
                  "\t<key>futureKey</key>", "\t<true/>", "</dict>", "</plist>"});
}

} // namespace

// Fixture that gives each test its own preferences folder. SetUp names the config folder without
// creating it, because the first-start test needs it to be missing; tests that want a file call
// writeSettings.
class XMLPrefs : public TempFolder {
protected:
    void SetUp() override
    {
        // The base class provides root, so its SetUp has to run before the paths are built from
        // it.
        TempFolder::SetUp();
        config = root->Child("config");
        m_home =
            std::make_unique<EnvironmentVariable>("XDG_CONFIG_HOME", config->NativePath().toUtf8());
    }
    void TearDown() override { m_home.reset(); }

    std::shared_ptr<fw::FolderItem> settingsFile() const { return config->Child(kFileName); }
    std::shared_ptr<fw::FolderItem> asideFile() const
    {
        return config->Child(kFileName + ".unreadable");
    }
    void writeSettings(const QByteArray& text)
    {
        // The unreadable-file test calls this helper twice, so CreateAsFolder must also succeed
        // when the folder is already there. A failed ASSERT leaves this helper but not the calling
        // test.
        ASSERT_TRUE(config->CreateAsFolder());
        writeFile(settingsFile(), text);
    }

    std::shared_ptr<fw::FolderItem> config;

private:
    std::unique_ptr<EnvironmentVariable> m_home;
};

TEST_F(XMLPrefs, FileLiesInThePreferencesFolderUnderTheProductName)
{
    EXPECT_EQ(rcXMLPrefs(false).prefsFileItem()->NativePath(), settingsFile()->NativePath());
    EXPECT_EQ(rcXMLPrefs("Other", false).prefsFileItem()->NativePath(),
              config->Child("Other.plist")->NativePath());

    // With true the store looks in the shared folders instead. The variable holds a
    // colon-separated list, and the first entry, etc below root, wins over /x.
    const EnvironmentVariable shared("XDG_CONFIG_DIRS", (root->NativePath() + "/etc:/x").toUtf8());
    EXPECT_EQ(rcXMLPrefs(true).prefsFileItem()->NativePath(),
              root->NativePath() + "/etc/" + kFileName);
}

TEST_F(XMLPrefs, FirstStartIsEmptyAndNothingReachesTheDiskBeforeSaving)
{
    rcXMLPrefs prefs(false);
    EXPECT_FALSE(prefs.hasPref(PrefKeys::windowsSynched));
    EXPECT_TRUE(prefs.getPref(PrefKeys::windowsSynched).IsNil());
    // A missing file counts as not loaded, although the store can be used right away.
    EXPECT_FALSE(prefs.loadPreferencesOK());

    prefs.putPref(PrefKeys::uomIndex, 3);
    EXPECT_TRUE(prefs.hasPref(PrefKeys::uomIndex));
    EXPECT_EQ(prefs.getPref(PrefKeys::uomIndex), fw::Variant(3));
    EXPECT_FALSE(settingsFile()->Exists());

    // The preferences folder is made by the first save.
    ASSERT_TRUE(prefs.savePrefsOK());
    EXPECT_TRUE(settingsFile()->Exists());
    EXPECT_EQ(contentOf(settingsFile()),
              lines({kDeclaration, kPlistDoctype, "<plist version=\"1.0\">", "<dict>",
                     "\t<key>uomIndex</key>", "\t<integer>3</integer>", "</dict>", "</plist>"}));
}

TEST_F(XMLPrefs, EveryKeyOfTheProgramReadsBackInTheKindItWasWritten)
{
    // The values cover the kinds the program stores: a boolean, negative and zero integers, and
    // reals. The 2.0 matters most, because written as a plain 2 it would read back as an integer.
    const std::pair<QString, fw::Variant> settings[] = {
        {PrefKeys::windowsSynched, true},
        {PrefKeys::winMain + PrefKeys::Top, 44},
        {PrefKeys::winMain + PrefKeys::Left, -100},
        {PrefKeys::winMain + PrefKeys::Width, 800},
        {PrefKeys::winMain + PrefKeys::Height, 600},
        {PrefKeys::winAutoCheck + PrefKeys::Top, 50},
        {PrefKeys::winAutoCheck + PrefKeys::Left, 60},
        {PrefKeys::winAutoCheck + PrefKeys::Width, 300},
        {PrefKeys::winAutoCheck + PrefKeys::Height, 400},
        {PrefKeys::winViewer(2) + PrefKeys::Top, 70},
        {PrefKeys::winViewer(2) + PrefKeys::Left, 80},
        {PrefKeys::winViewer(2) + PrefKeys::Width, 90},
        {PrefKeys::winViewer(2) + PrefKeys::Height, 100},
        {PrefKeys::winViewerDisplayPDF(1), 2},
        {PrefKeys::uomIndex, 4},
        {PrefKeys::diffColorR, 255},
        {PrefKeys::diffColorG, 0},
        {PrefKeys::diffColorB, 128},
        {PrefKeys::pdfBoxIndex, 3},
        {PrefKeys::rasterFactor, 2.0},
        {PrefKeys::toleranceVal, 0.15},
        {PrefKeys::comparisonMode, 1},
    };
    {
        // This store is gone before the second one is made, so the values checked below can have
        // come from nowhere but the file.
        rcXMLPrefs prefs(false);
        for (const auto& [key, value] : settings)
            prefs.putPref(key, value);
        ASSERT_TRUE(prefs.savePrefsOK());
    }
    const QString text = QString::fromUtf8(contentOf(settingsFile()));
    // These spellings are what existing files contain; a changed one would leave a user's saved
    // value unread. Viewer keys carry their number between underscores, while the main window's
    // key has none.
    EXPECT_TRUE(text.contains("<key>winViewer_2_Top</key>"));
    EXPECT_TRUE(text.contains("<key>winViewer_1_DisplayPDF</key>"));
    EXPECT_TRUE(text.contains("<key>winMainLeft</key>"));

    rcXMLPrefs again(false);
    for (const auto& [key, value] : settings) {
        // The kind is compared apart from the value, so a 2.0 that came back as the integer 2
        // fails here whatever the equality of variants says.
        EXPECT_EQ(again.getPref(key).Type(), value.Type()) << key.toStdString();
        EXPECT_EQ(again.getPref(key), value) << key.toStdString();
    }
}

TEST_F(XMLPrefs, KeysNoPartReadsSurviveEverySave)
{
    writeSettings(
        rcXMLDictionary::ExportXMLString(*dict({{"fromAnOlderRelease", "keep me"}}), true));
    rcXMLPrefs prefs(false);
    prefs.putPref(PrefKeys::uomIndex, 1);
    ASSERT_TRUE(prefs.savePrefsOK());
    // The second save starts from what the first one left in memory, so a key dropped after one
    // write would be missing from the file now.
    ASSERT_TRUE(prefs.savePrefsOK());
    rcXMLPrefs again(false);
    EXPECT_EQ(again.getPref("fromAnOlderRelease"), fw::Variant("keep me"));
    EXPECT_EQ(again.getPref(PrefKeys::uomIndex), fw::Variant(1));
}

TEST_F(XMLPrefs, XmldictFileIsReadAndTheNextSaveWritesThePlistForm)
{
    writeSettings(rcXMLDictionary::ExportXMLString(*dict({{"uomIndex", 0}}), false));
    rcXMLPrefs prefs(false);
    EXPECT_EQ(prefs.getPref(PrefKeys::uomIndex), fw::Variant(0));
    ASSERT_TRUE(prefs.savePrefsOK());
    EXPECT_TRUE(contentOf(settingsFile()).contains("<plist version=\"1.0\">"));
    // The older form counts as readable, so its file is replaced without a copy being kept.
    EXPECT_FALSE(asideFile()->Exists());
}

TEST_F(XMLPrefs, UnreadableFileIsKeptAsideInsteadOfOverwritten)
{
    const QByteArray newer = plistFromANewerRelease();
    writeSettings(newer);
    rcXMLPrefs prefs(false);
    EXPECT_FALSE(prefs.hasPref("futureKey"));
    // Until the store saves, the file stays where it is.
    EXPECT_EQ(contentOf(settingsFile()), newer);
    EXPECT_FALSE(asideFile()->Exists());

    prefs.putPref(PrefKeys::windowsSynched, true);
    // Saving first moves the unreadable file to the .unreadable name and then writes the new one,
    // so the user's data from the other release is not lost.
    ASSERT_TRUE(prefs.savePrefsOK());
    EXPECT_EQ(contentOf(asideFile()), newer);
    rcXMLPrefs reread(false);
    EXPECT_EQ(reread.getPref(PrefKeys::windowsSynched), fw::Variant(true));

    // A readable file is not moved aside again; a later unreadable one replaces the first.
    ASSERT_TRUE(reread.savePrefsOK());
    EXPECT_EQ(contentOf(asideFile()), newer);
    writeSettings("broken <plist");
    // Nothing is put into this store, so even saving an empty one keeps the broken file aside.
    // There is one aside name, so the copy of the newer file is gone afterwards.
    rcXMLPrefs broken(false);
    ASSERT_TRUE(broken.savePrefsOK());
    EXPECT_EQ(contentOf(asideFile()), QByteArray("broken <plist"));
}

TEST_F(XMLPrefs, NoPreferencesFolderMeansNoFileButWorkingMemory)
{
    // Without XDG_CONFIG_HOME the standard place is derived from HOME, so both have to be blank
    // before no folder is left. These locals end before TearDown drops the fixture's own setting,
    // so the nested values unwind in reverse order.
    const EnvironmentVariable noXdg("XDG_CONFIG_HOME", QByteArray());
    const EnvironmentVariable noHome("HOME", QByteArray());
    rcXMLPrefs prefs(false);
    EXPECT_EQ(prefs.prefsFileItem(), nullptr);
    EXPECT_FALSE(prefs.loadPreferencesOK());
    prefs.putPref("k", 1);
    EXPECT_EQ(prefs.getPref("k"), fw::Variant(1));
    EXPECT_FALSE(prefs.savePrefsOK());
}

TEST_F(XMLPrefs, FileThatCannotBeCreatedFailsEverySaveAndKeepsMemory)
{
    // A folder sitting at the settings file's own path makes writing impossible.
    ASSERT_TRUE(settingsFile()->CreateAsFolder());
    rcXMLPrefs prefs(false);
    prefs.putPref("k", 1);
    EXPECT_FALSE(prefs.savePrefsOK());
    // The first failure must not be taken for a finished save, so a second attempt has to report
    // failure as well.
    EXPECT_FALSE(prefs.savePrefsOK());
    EXPECT_EQ(prefs.getPref("k"), fw::Variant(1));
    EXPECT_TRUE(settingsFile()->IsDirectory());
    // The folder in the way is not treated as an unreadable settings file, so it is neither moved
    // nor replaced.
    EXPECT_FALSE(asideFile()->Exists());
}
