/*
 * Loads folders and single files through the plug-in loader and compares its bundle records with
 * what reached the registry. A record says whether the library and its entry worked, how many
 * classes were registered and which errors arose, so a bundle can be loaded and still have no
 * classes. Registry and loader are created per test, in that order, because the loader fills the
 * registry it is given. Settings such as the framework version have to precede loading, since
 * bundles decide then what to register.
 */
#include "framework/plugins/PluginLoader.h"

#include "TestBundles.h"
#include "framework/plugins/PluginRegistry.h"

#include <QCoreApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testbundles::Folder;
using ::testing::HasSubstr;

namespace {

// Keeps the loader's own order, so comparing the result also checks the order in which the records
// are stored.
QStringList bundleNames(const fw::PluginLoader& loader)
{
    QStringList names;
    for (const auto& bundle : loader.bundles())
        names << bundle.name;
    return names;
}

// Joins the messages into one string, so a substring check works whichever message holds the text.
std::string allErrors(const fw::PluginBundleRecord& bundle)
{
    return bundle.errors.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST(PluginLoader, LoadsEveryBundleOfAFolderAndRecordsEachBadFileWithoutStopping)
{
    Folder folder;
    ASSERT_TRUE(folder.addCopy(testbundles::kSample, "samplebundle.so"));
    ASSERT_TRUE(folder.addCopy(testbundles::kVersion, "versionbundle.so"));
    ASSERT_TRUE(folder.addCopy(testbundles::kNoEntry, "noentry.so"));
    ASSERT_TRUE(folder.addFile("notalibrary.so", "these are not the bytes of a library\n"));
    ASSERT_TRUE(folder.addFile("readme.txt", "not a bundle by its name, so never opened\n"));

    fw::PluginRegistry registry;
    fw::PluginLoader loader(registry);
    loader.loadFolder(folder.path());

    // The files were added in another order, so the records are sorted by name. The suffix is
    // dropped, and the text file leaves no record at all.
    EXPECT_EQ(bundleNames(loader),
              (QStringList{"noentry", "notalibrary", "samplebundle", "versionbundle"}));

    // The lookup gives null for an unknown bundle, hence the fatal assertion before the pointer is
    // used.
    const auto* sample = loader.findBundle(u"samplebundle");
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->loaded);
    EXPECT_EQ(sample->classCount, 2);
    EXPECT_TRUE(sample->errors.isEmpty()) << allErrors(*sample);

    const auto* version = loader.findBundle(u"versionbundle");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->classCount, 1);

    const auto* noEntry = loader.findBundle(u"noentry");
    ASSERT_NE(noEntry, nullptr);
    // This library opens without trouble but lacks the entry symbol, which is enough to count as
    // not loaded. The garbage file below fails one step earlier, at opening.
    EXPECT_FALSE(noEntry->loaded);
    EXPECT_THAT(allErrors(*noEntry), HasSubstr("has no entry 'QuorvexPluginEntry'"));

    const auto* garbage = loader.findBundle(u"notalibrary");
    ASSERT_NE(garbage, nullptr);
    EXPECT_FALSE(garbage->loaded);
    EXPECT_THAT(allErrors(*garbage), HasSubstr("could not be loaded as a plug-in bundle"));

    // The good bundles' classes are usable even though bad files were met in the same pass.
    EXPECT_NE(registry.findClass(u"SampleAdder"), nullptr);
    EXPECT_NE(registry.findClass(u"VersionProbe"), nullptr);
}

TEST(PluginLoader, MissingFolderLoadsNothing)
{
    fw::PluginRegistry registry;
    fw::PluginLoader loader(registry);
    loader.loadFolder(QStringLiteral("/nonexistent/quorvex/Plugins"));
    EXPECT_TRUE(loader.bundles().empty());
    // The path is remembered even when nothing was found there, so a message can still name the
    // folder.
    EXPECT_EQ(loader.folder(), QStringLiteral("/nonexistent/quorvex/Plugins"));
    EXPECT_EQ(registry.classCount(), 0);
}

TEST(PluginLoader, DefaultFolderIsPluginsBesideTheExecutable)
{
    EXPECT_EQ(fw::PluginLoader::defaultFolder(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Plugins"));
}

// A second bundle registering the same classes (here: a second copy of one bundle) is
// refused class by class; what the first one registered stays in force.
TEST(PluginLoader, SecondRegistrationOfAClassIsAnErrorAndTheFirstIsKept)
{
    Folder folder;
    ASSERT_TRUE(folder.addCopy(testbundles::kSample, "samplebundle.so"));
    ASSERT_TRUE(folder.addCopy(testbundles::kSample, "samplecopy.so"));

    fw::PluginRegistry registry;
    fw::PluginLoader loader(registry);
    // The name samplebundle sorts before samplecopy, so the original registers first and the copy
    // meets classes that are already taken.
    loader.loadFolder(folder.path());

    const auto* copy = loader.findBundle(u"samplecopy");
    ASSERT_NE(copy, nullptr);
    // Refused classes do not make the library itself a failure: loaded stays true while the class
    // count is 0.
    EXPECT_TRUE(copy->loaded);
    EXPECT_EQ(copy->classCount, 0);
    EXPECT_THAT(allErrors(*copy),
                HasSubstr("The class 'SampleAdder' is already registered by the bundle "
                          "'samplebundle'; the second registration is ignored."));
    EXPECT_THAT(allErrors(*copy), HasSubstr("'SampleFilter' is already registered"));

    const auto* adder = registry.findClass(u"SampleAdder");
    ASSERT_NE(adder, nullptr);
    EXPECT_EQ(adder->bundleName, QStringLiteral("samplebundle"));
    EXPECT_EQ(registry.classCount(), 2);
}

struct VersionCase {
    double version;
    int classes;
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << "framework " << c.version;
}

class PluginLoaderVersions : public ::testing::TestWithParam<VersionCase> {};

// Bundles decide for themselves; the host's part is to report its version faithfully and
// to record a bundle that registered nothing.
TEST_P(PluginLoaderVersions, BundleRegistersOnlyFromVersion5_5)
{
    fw::PluginRegistry registry;
    fw::PluginLoader loader(registry);
    // Has to come before loadBundle, because the bundle asks for the version while it registers.
    loader.setFrameworkVersion(GetParam().version);
    const fw::PluginBundleRecord bundle = loader.loadBundle(testbundles::kVersion);

    EXPECT_TRUE(bundle.loaded);
    EXPECT_EQ(bundle.classCount, GetParam().classes);
    // Binding a member of an unregistered class gives an unbound member and raises nothing, so
    // this line serves both branches.
    const auto probe = registry.bindMember(QStringLiteral("VersionProbe.Version() as Double"));
    if (GetParam().classes == 0) {
        EXPECT_THAT(allErrors(bundle), HasSubstr("registered no classes"));
        EXPECT_FALSE(probe.isBound());
    } else {
        EXPECT_TRUE(bundle.errors.isEmpty()) << allErrors(bundle);
        // The bundle hands back the version it was told, which shows that the value crossed the C
        // interface unchanged.
        EXPECT_DOUBLE_EQ(
            registry.createInstance(QStringLiteral("VersionProbe"))->call<double>(probe),
            GetParam().version);
    }
}

// 5.4 and 5.5 sit on either side of the bundle's limit, and the last row checks the version that
// the loader class itself declares.
INSTANTIATE_TEST_SUITE_P(Table, PluginLoaderVersions,
                         ::testing::Values(VersionCase{0.0, 0}, VersionCase{5.4, 0},
                                           VersionCase{5.5, 1},
                                           VersionCase{fw::PluginLoader::kFrameworkVersion, 1}));
