/*
 * Checks the descriptions of the engine's classes: that the registry finds them by name, that
 * their superclass links lead up to the framework's Thread, and that their member tables hold the
 * expected names, scopes and order. Small helpers flatten the tables into lists of strings, so one
 * comparison covers content and order together. The last test turns to real objects and checks
 * that the engine and its threads are listed in LiveObjects from creation to destruction. A member
 * added to, renamed in or moved within a class table usually needs the matching change here.
 */
#include "engine/EngineClassInfo.h"

#include "engine/clsPDFRasterThread.h"
#include "engine/clsPDFRasterThreadNice.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/LiveObjects.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Names as standard strings, which GoogleTest prints readably.
using Names = std::vector<std::string>;

const fw::ClassRegistry& registry()
{
    return fw::ClassRegistry::instance();
}

// Keeps the order of the table, so a comparison with a fixed list also fails when methods are
// merely rearranged.
Names methodNames(const fw::ClassInfo& info)
{
    Names names;
    for (const fw::ClassMethod& method : info.methods)
        names.push_back(method.name.toStdString());
    return names;
}

// The members of one scope, as "name" or "name (shared)".
template <class Member>
Names inScope(const std::vector<Member>& members, fw::MemberScope scope)
{
    Names names;
    for (const Member& member : members) {
        if (member.scope == scope)
            names.push_back(member.name.toStdString() + (member.shared ? " (shared)" : ""));
    }
    return names;
}

// Asked of the registry before any engine object exists or an accessor is called: the
// engine's classes are there from program start.
TEST(EngineClassInfoTest, TheFourEngineClassesAreRegisteredUnderTheirNames)
{
    const fw::ClassInfo* manager = registry().find("clsPDFRasterizationManager");
    const fw::ClassInfo* listener = registry().find("ifPDFRasterListener");
    const fw::ClassInfo* thread = registry().find("clsPDFRasterThread");
    const fw::ClassInfo* nice = registry().find("clsPDFRasterThreadNice");
    // These stop the test on a missing class, because the pointers are dereferenced further down.
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(listener, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_NE(nice, nullptr);
    // Addresses are compared, not contents: the registry has to hand out the same object as the
    // accessor and not a second description with equal fields.
    EXPECT_EQ(manager, &EngineClassInfo::manager());
    EXPECT_EQ(listener, &EngineClassInfo::listener());
    EXPECT_EQ(thread, &EngineClassInfo::rasterThread());
    EXPECT_EQ(nice, &EngineClassInfo::rasterThreadNice());

    EXPECT_EQ(manager->kind, fw::ClassInfo::Kind::Class);
    EXPECT_TRUE(manager->superclass.isEmpty());
    EXPECT_EQ(listener->kind, fw::ClassInfo::Kind::Interface);
    EXPECT_EQ(thread->kind, fw::ClassInfo::Kind::Class);
    EXPECT_EQ(nice->kind, fw::ClassInfo::Kind::Class);
}

TEST(EngineClassInfoTest, TheCheckThreadIsARenderThreadAndThatAFrameworkThread)
{
    EXPECT_EQ(EngineClassInfo::rasterThreadNice().superclass, "clsPDFRasterThread");
    EXPECT_EQ(EngineClassInfo::rasterThread().superclass, "Thread");
    const fw::ClassInfo* frameworkThread = registry().find("Thread");
    ASSERT_NE(frameworkThread, nullptr);
    EXPECT_TRUE(frameworkThread->superclass.isEmpty());
    // The parentheses around the list keep its commas from being read as separators between macro
    // arguments.
    EXPECT_EQ(methodNames(*frameworkThread), (Names{"Run", "Suspend", "Resume", "Sleep", "Kill"}));

    struct Case {
        const char* className;
        const char* name;
        bool isA;
    };
    // The second row needs two steps, from the nice thread to the render thread and on to Thread,
    // so isA has to follow the whole chain. The false rows check that the relation does not run
    // from base to derived class, and that the manager is not counted as a listener.
    const Case cases[] = {
        {"clsPDFRasterThreadNice", "clsPDFRasterThread", true},
        {"clsPDFRasterThreadNice", "Thread", true},
        {"clsPDFRasterThread", "Thread", true},
        {"clsPDFRasterThread", "clsPDFRasterThreadNice", false},
        {"clsPDFRasterizationManager", "Thread", false},
        {"clsPDFRasterizationManager", "ifPDFRasterListener", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registry().isA(c.className, c.name), c.isA) << c.className << " / " << c.name;
}

TEST(EngineClassInfoTest, MembersCarryTheirScopesInClassTableOrder)
{
    const fw::ClassInfo& manager = EngineClassInfo::manager();
    // An ASSERT, because index 41 below would lie outside a shorter table. With 44 entries the
    // checks pin positions 0, 41 and 43, so a method inserted or moved near either end shows up.
    ASSERT_EQ(manager.methods.size(), 44u);
    EXPECT_EQ(manager.methods.front().name, "applyBoxToIgnoreMargins");
    EXPECT_EQ(manager.methods.front().signature, "(pdfNumber as Int32, boxKind as Int32)");
    EXPECT_EQ(manager.methods[41].name, "unsubscribe");
    EXPECT_EQ(inScope(manager.methods, fw::MemberScope::Protected),
              (Names{"notifyListenersNewUOM", "openfile"}));
    EXPECT_EQ(inScope(manager.methods, fw::MemberScope::Private), Names{"Constructor"});
    EXPECT_EQ(manager.methods.back().name, "getSingletonInstance");
    EXPECT_TRUE(manager.methods.back().shared);
    // Three public properties and one private one are checked by name below; the other 14 are
    // covered by this count alone.
    ASSERT_EQ(manager.properties.size(), 18u);
    EXPECT_EQ(inScope(manager.properties, fw::MemberScope::Public),
              (Names{"autoCheckInProgress", "currentAutoCheckPageNum", "mAutoCheckResults"}));
    EXPECT_EQ(inScope(manager.properties, fw::MemberScope::Private), Names{"myInstance (shared)"});

    EXPECT_EQ(methodNames(EngineClassInfo::listener()),
              (Names{"autoCheckCancelled", "autoCheckComplete", "autoCheckProgress", "newPixReady",
                     "paramsChanged", "uomChanged"}));

    const fw::ClassInfo& thread = EngineClassInfo::rasterThread();
    EXPECT_EQ(methodNames(thread),
              (Names{"Event_Run", "Destructor", "doRender", "makeDiffPic", "setProps"}));
    EXPECT_EQ(inScope(thread.methods, fw::MemberScope::Protected), Names{"makeDiffPic"});
    EXPECT_EQ(thread.properties.size(), 9u);
    // The same number as the line above, so none of the thread's properties has another scope.
    EXPECT_EQ(inScope(thread.properties, fw::MemberScope::Public).size(), 9u);

    const fw::ClassInfo& nice = EngineClassInfo::rasterThreadNice();
    // A class table lists what the class itself declares. Both methods also stand in the base
    // class's table, while Event_Run and the nine properties are not repeated here.
    EXPECT_EQ(methodNames(nice), (Names{"doRender", "makeDiffPic"}));
    EXPECT_EQ(inScope(nice.methods, fw::MemberScope::Protected), Names{"makeDiffPic"});
    EXPECT_TRUE(nice.properties.empty());
}

// The names of the objects registered since `firstId`, so objects other tests left alive do
// not count.
Names liveSince(quint64 firstId)
{
    Names names;
    // Relies on ids that rise with each registration; the comparisons below also expect the
    // snapshot to list objects in the order they were registered.
    for (const fw::LiveObjectInfo& info : fw::LiveObjects::snapshot()) {
        if (info.id >= firstId)
            names.push_back(info.className.toStdString());
    }
    return names;
}

TEST(EngineClassInfoTest, TheEngineAndItsThreadsAreLiveObjectsOfTheirClassesForTheirLifetime)
{
    // An engine left over from an earlier test would have an id below the marker and be missed by
    // liveSince, so it is released first and thePDFManager makes a new one.
    clsPDFRasterizationManager::releaseSingletonInstance();
    // The probe exists to obtain an id as a starting mark. It is removed at once, so it does not
    // appear in the lists itself.
    const quint64 first = fw::LiveObjects::add(QStringLiteral("probe"));
    fw::LiveObjects::remove(first);

    auto engine = modGlobals::thePDFManager();
    auto render = std::make_shared<clsPDFRasterThread>();
    auto check = std::make_shared<clsPDFRasterThreadNice>();
    EXPECT_EQ(liveSince(first), (Names{"clsPDFRasterizationManager", "clsPDFRasterThread",
                                       "clsPDFRasterThreadNice"}));

    // The objects go one at a time, so each list shows that exactly the destroyed one has left.
    render.reset();
    EXPECT_EQ(liveSince(first), (Names{"clsPDFRasterizationManager", "clsPDFRasterThreadNice"}));
    check.reset();
    engine.reset();
    // Dropping the local reference is not enough, because the singleton holds its own; the manager
    // leaves the list once both are gone.
    clsPDFRasterizationManager::releaseSingletonInstance();
    EXPECT_TRUE(liveSince(first).empty());
}

} // namespace
