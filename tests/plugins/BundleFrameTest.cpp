// The bundles as the program loads them: the framework-version gate of each entry, and every
// member the program binds found by its declaration text.

#include "LoadedBundles.h"
#include "core/PluginTable.h"
#include "framework/plugins/PluginBindingCheck.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace pluginstest;

namespace {

// The program's requirements of the bundles built here (the mixer's are tested with it).
QList<fw::PluginRequirement> requirementsOf(const QStringList& bundles)
{
    // Keeps the table's own order. A bundle name without an entry adds nothing here, so the caller
    // has to check the size of the list.
    QList<fw::PluginRequirement> wanted;
    for (const auto& requirement : PluginTable::requirements()) {
        if (bundles.contains(requirement.bundleName))
            wanted << requirement;
    }
    return wanted;
}

// Each name serves twice: as the bundleName looked for in the program's table, and, with ".so"
// added, as the file to load.
const QStringList kBundles = {QStringLiteral("comparer"), QStringLiteral("imagefx")};

TEST(BundleFrameTest, EveryBundleRegistersFromFrameworkVersion5_5AndNothingBelow)
{
    // 5.49 lies just under the limit: a gate that rounded to one decimal would read it as 5.5 and
    // let the bundle register.
    const struct {
        double version;
        bool registers;
    } cases[] = {{0.0, false}, {5.4, false}, {5.49, false}, {5.5, true}, {6.0, true}};
    for (const auto& c : cases) {
        // A new registry and loader for every version; classes registered in one turn would
        // otherwise still be found in the next.
        fw::PluginRegistry registry;
        fw::PluginLoader loader(registry);
        loader.setFrameworkVersion(c.version);
        for (const auto& bundle : kBundles) {
            const auto record =
                loader.loadBundle(QDir(kPluginsFolder).filePath(bundle + QStringLiteral(".so")));
            // Loading and registering are separate results: below 5.5 the bundle still counts as
            // loaded but brings a classCount of 0.
            EXPECT_TRUE(record.loaded) << c.version;
            EXPECT_EQ(record.classCount > 0, c.registers)
                << bundle.toStdString() << " " << c.version;
        }
        EXPECT_EQ(registry.findClass(u"ImageComparer") != nullptr, c.registers);
        EXPECT_EQ(registry.findClass(u"MPImageFilter") != nullptr, c.registers);
    }
}

TEST(BundleFrameTest, TheProgramFindsEveryMemberItBindsByDeclarationText)
{
    fw::PluginRegistry registry;
    fw::PluginLoader loader(registry);
    loader.loadFolder(kPluginsFolder);
    const auto wanted = requirementsOf(kBundles);
    // Without this check an empty list would let the loop below pass without binding anything.
    ASSERT_EQ(wanted.size(), 2);
    // The check reports on the whole list at once; the loop then binds each text by itself, so
    // that a failure prints the declaration concerned.
    EXPECT_EQ(fw::PluginBindingCheck(loader).problems(wanted), QStringList());
    for (const auto& requirement : wanted) {
        for (const auto& declaration : requirement.declarations)
            EXPECT_TRUE(registry.bindMember(declaration).isBound()) << declaration.toStdString();
    }
    // A text that differs in one blank is another member.
    EXPECT_FALSE(registry
                     .bindMember(QStringLiteral(
                         "ImageComparer.Compare(p1 as Picture,p2 as Picture) as Boolean"))
                     .isBound());
}

TEST(BundleFrameTest, ImageComparerIsAFilterWithItsConstants)
{
    const auto* comparer = registry().findClass(u"ImageComparer");
    ASSERT_NE(comparer, nullptr);
    EXPECT_EQ(comparer->superclassName, QStringLiteral("MPImageFilter"));
    // Values are held as text together with a type name, hence "-1" as a string beside "Integer".
    const struct {
        const char16_t* name;
        const char* value;
    } constants[] = {{u"DIFFERENCE_ERROR", "-1"},
                     {u"DIFFERENCE_NONE", "0"},
                     {u"DIFFERENCE_PIXELDEPTH", "1"},
                     {u"DIFFERENCE_SIZE", "2"},
                     {u"DIFFERENCE_PIXELS", "3"}};
    for (const auto& c : constants) {
        const auto* constant = comparer->constant(c.name);
        ASSERT_NE(constant, nullptr);
        EXPECT_EQ(constant->value, QLatin1String(c.value));
        EXPECT_EQ(constant->typeName, QStringLiteral("Integer"));
    }
    const auto* filter = registry().findClass(u"MPImageFilter");
    ASSERT_NE(filter, nullptr);
    for (const auto* name :
         {u"ErrorCode", u"MultiprocessingHint", u"CPUCoreCount", u"ProgressHandler"})
        EXPECT_NE(filter->property(name), nullptr);
    // A property that can't be written shows as one whose setter is null; the property itself must
    // still be found.
    EXPECT_EQ(filter->property(u"ErrorCode")->setter, nullptr) << "ErrorCode is read-only";
    EXPECT_EQ(filter->property(u"CPUCoreCount")->setter, nullptr);
}

} // namespace
