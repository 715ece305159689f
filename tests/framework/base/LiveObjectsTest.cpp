/*
 * Checks the process-wide list of live objects: entries last exactly as long as the member that
 * registers them, ids only rise, reference counts are read when a snapshot is taken, and the list
 * holds up while several threads change and read it. Since the whole process shares the list, the
 * tests compare with a count taken at their start or look only at entries from a probed id
 * onwards.
 */
#include "framework/base/LiveObjects.h"

#include "framework/base/LiveObject.h"

#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The entries registered after `firstId`, so objects other tests or Qt left alive do not count.
std::vector<fw::LiveObjectInfo> registeredSince(quint64 firstId)
{
    std::vector<fw::LiveObjectInfo> result;
    for (const auto& info : fw::LiveObjects::snapshot()) {
        // Works because ids rise and are not reused; the entry with firstId itself is included.
        if (info.id >= firstId)
            result.push_back(info);
    }
    return result;
}

// Registers a probe just to learn the current id and removes it again. If the probe gets 41, the
// result is 42, and whatever is registered later has at least that id.
quint64 nextId()
{
    const quint64 id = fw::LiveObjects::add(QStringLiteral("probe"));
    fw::LiveObjects::remove(id);
    return id + 1;
}

} // namespace

TEST(LiveObjectsTest, MembersListTheirOwnersInRegistrationOrderForExactlyTheirLifetime)
{
    const quint64 first = nextId();
    const int before = fw::LiveObjects::count();
    // An optional lets the test end this object's life with reset(), after the two in the inner
    // scope have gone.
    std::optional<fw::LiveObject> window(std::in_place, QStringLiteral("winController"));
    {
        const fw::LiveObject picture(QStringLiteral("Picture"));
        const fw::LiveObject plugin(QStringLiteral("ImageComparer"));
        EXPECT_EQ(fw::LiveObjects::count(), before + 3);
        const auto live = registeredSince(first);
        ASSERT_EQ(live.size(), 3u);
        EXPECT_EQ(live[0].className, "winController");
        EXPECT_EQ(live[1].className, "Picture");
        EXPECT_EQ(live[2].className, "ImageComparer");
        EXPECT_LT(live[0].id, live[1].id);
        EXPECT_LT(live[1].id, live[2].id);
        EXPECT_EQ(live[2].id, plugin.id());
    }
    const auto afterScope = registeredSince(first);
    ASSERT_EQ(afterScope.size(), 1u);
    EXPECT_EQ(afterScope[0].className, "winController");
    window.reset();
    EXPECT_EQ(fw::LiveObjects::count(), before);
    EXPECT_TRUE(registeredSince(first).empty());
}

TEST(LiveObjectsTest, ReferenceCountsAreReadAtEachSnapshotAndDefaultToOne)
{
    const quint64 first = nextId();
    auto holder = std::make_shared<int>(0);
    // The callback holds a weak pointer because a shared one would count as an owner itself and
    // raise each result by one.
    const std::weak_ptr<int> watch = holder;
    const fw::LiveObject counted(QStringLiteral("Picture"), [watch] { return watch.use_count(); });
    const fw::LiveObject uncounted(QStringLiteral("winDebug"));

    EXPECT_EQ(registeredSince(first)[0].refCount, 1);
    auto second = holder;
    auto third = holder;
    // The same entry now reports 3, for holder, second and third, without having been registered
    // again.
    EXPECT_EQ(registeredSince(first)[0].refCount, 3);
    EXPECT_EQ(registeredSince(first)[1].refCount, 1);
}

TEST(LiveObjectsTest, IdsAreNeverReused)
{
    const quint64 a = fw::LiveObjects::add(QStringLiteral("A"));
    fw::LiveObjects::remove(a);
    // A is removed before B is added, so a scheme that filled freed ids would give B the same one.
    const quint64 b = fw::LiveObjects::add(QStringLiteral("B"));
    fw::LiveObjects::remove(b);
    EXPECT_GT(b, a);
    // Removing an id twice, or one never given, changes nothing.
    const int before = fw::LiveObjects::count();
    fw::LiveObjects::remove(b);
    fw::LiveObjects::remove(b + 1000);
    EXPECT_EQ(fw::LiveObjects::count(), before);
}

TEST(LiveObjectsTest, ObjectsComeAndGoOnSeveralThreadsWhileSnapshotsAreTaken)
{
    // Pictures are made and freed on worker threads while the Memory report reads the list.
    const int before = fw::LiveObjects::count();
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            // The reader looks at each entry's name, so an entry visible before its name was set
            // would be noticed.
            for (const auto& info : fw::LiveObjects::snapshot())
                EXPECT_FALSE(info.className.isEmpty());
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([] {
            for (int i = 0; i < 2000; ++i) {
                auto holder = std::make_shared<int>(i);
                const std::weak_ptr<int> watch = holder;
                // Declared after holder and so destroyed before it: the entry leaves the list
                // while the counted object still exists. The weak pointer stays valid to ask in
                // either case.
                const fw::LiveObject object(QStringLiteral("Picture"),
                                            [watch] { return watch.use_count(); });
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    // The reader is stopped only after the workers have finished, so snapshots continue throughout
    // their 4 x 2000 registrations.
    stop = true;
    reader.join();
    EXPECT_EQ(fw::LiveObjects::count(), before);
}

TEST(LiveObjectsTest, BytesInUseGrowWithALargeAllocation)
{
    const qint64 before = fw::LiveObjects::bytesInUse();
    // Zero is taken to mean that no figures are available, and a difference would then say
    // nothing.
    if (before == 0)
        GTEST_SKIP() << "the allocator in use reports no statistics";
    constexpr std::size_t kSize = 64 * 1024 * 1024;
    auto block = std::make_unique<char[]>(kSize);
    block[kSize - 1] = 1;
    // The growth must reach 64 x 1024 x 1024 = 67108864 bytes. It may be more, as an allocator can
    // add its own overhead.
    EXPECT_GE(fw::LiveObjects::bytesInUse() - before, static_cast<qint64>(kSize));
}
