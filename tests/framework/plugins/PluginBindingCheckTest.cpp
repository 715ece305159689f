/*
 * Runs the start-up check of required plug-ins against real shared libraries copied into a
 * temporary folder. Each fixture test prepares the folder, the loader or the registry first, then
 * calls verify, which loads the folder and hands the loader's results to the check. The verdict
 * comes back as a bool, while the alert text is caught by the replaced dialog seam and read from
 * the recorded requests. The last test builds an alert directly and needs no folder or loader.
 */
#include "framework/plugins/PluginBindingCheck.h"

#include "TestBundles.h"
#include "framework/plugins/PluginLoader.h"
#include "framework/plugins/PluginRegistry.h"
#include "framework/seams/Seams.h"

#include <QDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testbundles::Folder;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A Plugins folder as the program finds it at start-up, with the dialog seam recording what
// would have been shown.
class PluginBindingCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.addCopy(testbundles::kSample, "samplebundle.so"));
        ASSERT_TRUE(folder.addCopy(testbundles::kVersion, "versionbundle.so"));
        // Stands in for the dialog, so a failing check neither blocks the test run nor loses its
        // text; the size of the list tells how many alerts were raised.
        seams->messageDialog = [this](const fw::MessageDialogRequest& request) {
            shown.push_back(request);
            return 0;
        };
    }

    // Loads the folder on each call, so extra files, a changed framework version or hand-made
    // classes must be in place before it. The loader keeps its results, which lets a test ask for
    // the problems again afterwards.
    bool verify(const QList<fw::PluginRequirement>& requirements)
    {
        loader.loadFolder(folder.path());
        return fw::PluginBindingCheck(loader).verifyBindings(requirements);
    }

    std::string shownExplanation() const
    {
        return shown.empty() ? std::string() : shown.front().explanation.toStdString();
    }

    Folder folder;
    fw::PluginRegistry registry;
    // Holds on to the registry, so it is declared after it and destroyed before it.
    fw::PluginLoader loader{registry};
    fw::SeamOverride seams;
    std::vector<fw::MessageDialogRequest> shown;
};

const fw::PluginRequirement kSampleNeeds{"samplebundle",
                                         {"SampleAdder.__init", "SampleAdder.__exit",
                                          "SampleAdder.Add(a as Integer, b as Integer) as Integer",
                                          "SampleAdder.Step.Set",
                                          "SampleFilter.LiveObjects() as Integer"}};

const fw::PluginRequirement kVersionNeeds{"versionbundle", {"VersionProbe.Version() as Double"}};

} // namespace

TEST_F(PluginBindingCheckTest, EverythingPresentPassesSilently)
{
    EXPECT_TRUE(verify({kSampleNeeds, kVersionNeeds}));
    EXPECT_TRUE(shown.empty());
}

TEST_F(PluginBindingCheckTest, ReportsEveryMissingBundleAndMemberInOneStopAlert)
{
    fw::PluginRequirement sample = kSampleNeeds;
    sample.declarations << "SampleAdder.Missing() as Integer"
                        << "SampleAdder.Total.Set";
    const fw::PluginRequirement comparer{"comparer",
                                         {"ImageComparer.__init", "ImageComparer.Mask.Set"}};

    EXPECT_FALSE(verify({sample, comparer, kVersionNeeds}));

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().icon, fw::MessageIcon::Stop);
    EXPECT_FALSE(shown.front().message.isEmpty());
    const QStringList lines =
        fw::PluginBindingCheck(loader).problems({sample, comparer, kVersionNeeds});
    // Lines follow the order of the requirements: two from the sample bundle, one for the absent
    // comparer, none for the version bundle. The comparer's two members add no lines of their own.
    EXPECT_EQ(lines,
              (QStringList{
                  "The plug-in member 'SampleAdder.Missing() as Integer' could not be found.",
                  "The plug-in member 'SampleAdder.Total.Set' could not be found.",
                  "The plug-in bundle 'comparer' was not found in the folder '"
                      + QDir::toNativeSeparators(folder.path()) + "'.",
              }));
    for (const auto& line : lines)
        EXPECT_THAT(shownExplanation(), HasSubstr(line.toStdString()));
    // Members of a bundle that is not there are covered by the bundle's line.
    EXPECT_THAT(shownExplanation(), Not(HasSubstr("ImageComparer.__init")));
}

TEST_F(PluginBindingCheckTest, BundleThatRegisteredNothingIsReportedWithItsReason)
{
    // The version bundle registers its class from 5.5 on, so 5.4 leaves it loaded but empty. This
    // must be set before verify loads the folder.
    loader.setFrameworkVersion(5.4);
    EXPECT_FALSE(verify({kSampleNeeds, kVersionNeeds}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shownExplanation(), HasSubstr("The plug-in bundle 'versionbundle' could not be "
                                              "used. The bundle registered no classes "
                                              "(framework version 5.4)."));
    EXPECT_THAT(shownExplanation(), Not(HasSubstr("VersionProbe")));
}

TEST_F(PluginBindingCheckTest, UnloadableBundleIsReportedWithTheLoaderError)
{
    // The suffix makes the loader try the file, and its text content makes that fail; the
    // requirement then finds a record with an error instead of no record.
    ASSERT_TRUE(folder.addFile("comparer.so", "truncated download"));
    EXPECT_FALSE(verify({kSampleNeeds, {"comparer", {"ImageComparer.__init"}}}));
    EXPECT_THAT(shownExplanation(),
                HasSubstr("The plug-in bundle 'comparer' could not be used. The file could not "
                          "be loaded as a plug-in bundle"));
}

TEST_F(PluginBindingCheckTest, MemberWhoseSuperclassIsMissingIsReported)
{
    // The base class's bundle did not come along: the member binds, but no object of its
    // class could ever be made.
    QvClassDefinition orphan{};
    // A record with an unknown version would be refused before its superclass mattered.
    orphan.recordVersion = QV_CLASS_RECORD_VERSION;
    orphan.name = "Orphan";
    orphan.superclassName = "MPImageFilter";
    orphan.constructor = [](void*) {};
    QStringList errors;
    // Registration succeeds although the superclass is unknown, because it is named by text and
    // looked up later. The bundle name matches the requirement that asks for the class.
    ASSERT_TRUE(registry.registerClass(orphan, QStringLiteral("samplebundle"), errors));

    EXPECT_FALSE(verify({{"samplebundle", {"Orphan.__init", "SampleAdder.__init"}}}));
    EXPECT_EQ(fw::PluginBindingCheck(loader).problems({{"samplebundle", {"Orphan.__init"}}}),
              QStringList{"The plug-in class 'MPImageFilter' could not be found; the class "
                          "'Orphan' derives from it."});
}

TEST(PluginBindingCheck, AlertListsOneProblemPerLine)
{
    const auto alert = fw::PluginBindingCheck::failureAlert({"First problem.", "Second problem."});
    EXPECT_EQ(alert.icon, fw::MessageIcon::Stop);
    // The second line break shows that more text may follow the list, so the comparison covers
    // just the beginning.
    EXPECT_TRUE(alert.explanation.startsWith("First problem.\nSecond problem.\n"));
    EXPECT_TRUE(alert.buttons.isEmpty());
}
