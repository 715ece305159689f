/*
 * Checks a registry of class descriptions: finding records by exact name, refusing nameless and
 * repeated registrations, and answering whether one class is another by following superclass and
 * interface names. Before each test the fixture fills a fresh registry with an interface and the
 * chain winZoomed, winViewer, Window, and some tests add records of their own. The links are plain
 * names, so a record may refer to a class that is not registered.
 */
#include "framework/base/ClassRegistry.h"

#include "framework/base/UnhandledException.h"

#include <gtest/gtest.h>

namespace {

// Leaves the kind at its default, Class, so an interface needs it set afterwards.
fw::ClassInfo makeClass(const QString& name, const QString& superclass = {},
                        const QStringList& interfaces = {})
{
    fw::ClassInfo info;
    info.name = name;
    info.superclass = superclass;
    info.interfaces = interfaces;
    return info;
}

// A small hierarchy: Window <- winViewer (implements ifPDFRasterListener), and a class whose
// superclass is not registered.
class ClassRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::ClassInfo listener = makeClass("ifPDFRasterListener");
        listener.kind = fw::ClassInfo::Kind::Interface;
        registry.add(listener);
        registry.add(makeClass("Window"));
        registry.add(makeClass("winViewer", "Window", {"ifPDFRasterListener"}));
        // Lists no interface of its own, so a match on ifPDFRasterListener has to come from
        // winViewer.
        registry.add(makeClass("winZoomed", "winViewer"));
        registry.add(makeClass("clsRenderer", "Thread"));
    }

    fw::ClassRegistry registry;
};

TEST_F(ClassRegistryTest, KeepsEachRecordAsRegisteredWithItsMembersInOrder)
{
    fw::ClassInfo info = makeClass("clsEngine");
    // The values in braces are name, signature, scope and shared, in that order. Members that
    // leave out the last ones take the defaults.
    info.methods = {{"clear", "()"},
                    {"openfile", "(f as FolderItem) as Document", fw::MemberScope::Protected},
                    {"getInstance", "() as clsEngine", fw::MemberScope::Public, true}};
    info.properties = {{"pageCount", "Int32"},
                       {"myInstance", "clsEngine", fw::MemberScope::Private, true}};
    const fw::ClassInfo& added = registry.add(info);

    const fw::ClassInfo* found = registry.find("clsEngine");
    // Compares addresses: add() returns the stored record itself, and find() must lead to the same
    // one and not to a copy.
    ASSERT_EQ(found, &added);
    EXPECT_EQ(found->kind, fw::ClassInfo::Kind::Class);
    ASSERT_EQ(found->methods.size(), 3u);
    EXPECT_EQ(found->methods[1].name, "openfile");
    EXPECT_EQ(found->methods[1].signature, "(f as FolderItem) as Document");
    EXPECT_EQ(found->methods[1].scope, fw::MemberScope::Protected);
    EXPECT_TRUE(found->methods[2].shared);
    ASSERT_EQ(found->properties.size(), 2u);
    EXPECT_EQ(found->properties[1].type, "clsEngine");
    EXPECT_EQ(found->properties[1].scope, fw::MemberScope::Private);

    EXPECT_EQ(registry.find("clsengine"), nullptr); // names are matched exactly
    EXPECT_EQ(registry.find(""), nullptr);
    // Records found earlier stay where they are while others are added.
    const fw::ClassInfo* window = registry.find("Window");
    // A hundred additions would make a container that grows by moving its elements, such as a
    // vector, change the address taken above.
    for (int i = 0; i < 100; ++i)
        registry.add(makeClass(QStringLiteral("cls%1").arg(i)));
    EXPECT_EQ(registry.find("Window"), window);
}

TEST_F(ClassRegistryTest, ANamelessOrSecondRegistrationRaisesAndChangesNothing)
{
    EXPECT_THROW(registry.add(makeClass("")), fw::RuntimeException);
    // The second record differs in its superclass, so overwriting would show: Window would then
    // come under winViewer, which itself comes under Window. The two checks below prove that the
    // first record still stands.
    EXPECT_THROW(registry.add(makeClass("Window", "winViewer")), fw::RuntimeException);
    EXPECT_TRUE(registry.find("Window")->superclass.isEmpty());
    EXPECT_FALSE(registry.isA("Window", "winViewer"));
}

TEST_F(ClassRegistryTest, IsAFollowsTheSuperclassesAndTheirInterfaces)
{
    struct Case {
        const char* className;
        const char* name;
        bool isA;
    };
    const Case cases[] = {
        {"winZoomed", "winZoomed", true},
        {"winZoomed", "winViewer", true},
        {"winZoomed", "Window", true},
        {"winZoomed", "ifPDFRasterListener", true}, // through its superclass
        {"winViewer", "ifPDFRasterListener", true},
        {"winViewer", "winZoomed", false}, // not downwards
        {"Window", "ifPDFRasterListener", false},
        {"clsRenderer", "Thread", true}, // an unregistered superclass by name
        {"clsRenderer", "Window", false},
        {"Thread", "Thread", false}, // not registered itself
        {"winZoomed", "", false},
        {"ifPDFRasterListener", "ifPDFRasterListener", true},
    };
    // For winZoomed and ifPDFRasterListener the walk finds no interface on winZoomed, goes up to
    // winViewer and finds it there. For clsRenderer the name Thread matches as a superclass
    // although no such record exists, but Thread asked about itself fails because the starting
    // class must be registered.
    for (const Case& c : cases)
        EXPECT_EQ(registry.isA(c.className, c.name), c.isA) << c.className << " / " << c.name;
}

TEST_F(ClassRegistryTest, ASuperclassLoopEndsTheWalk)
{
    // clsB is not registered yet at this point, which add() accepts; the next line closes the
    // loop.
    registry.add(makeClass("clsA", "clsB"));
    registry.add(makeClass("clsB", "clsA"));
    EXPECT_TRUE(registry.isA("clsA", "clsB"));
    // Window is nowhere in the loop, so a walk that did not notice it was going round would never
    // return.
    EXPECT_FALSE(registry.isA("clsA", "Window"));
}

} // namespace
