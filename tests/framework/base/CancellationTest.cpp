// A request's cancellation: its flag and the hooks that work inside a library sets up.
#include "framework/base/Cancellation.h"

#include <gtest/gtest.h>
#include <thread>

namespace fw {
namespace {

TEST(Cancellation, RunsEachLiveHookOnceAndNoneThatWasReleased)
{
    Cancellation request;
    int kept = 0;
    int released = 0;
    const auto keptHook = request.whenCancelled([&] { ++kept; });
    {
        const auto gone = request.whenCancelled([&] { ++released; });
    }
    EXPECT_FALSE(request.isCancelled());
    request.cancel();
    request.cancel();
    EXPECT_TRUE(request.isCancelled());
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(released, 0);
}

TEST(Cancellation, AHookSetAfterTheCancelRunsAtOnce)
{
    Cancellation request;
    request.cancel();
    bool ran = false;
    const auto hook = request.whenCancelled([&] { ran = true; });
    EXPECT_TRUE(ran);
}

// The way the drawing uses it: a worker sets a hook and drops it while another thread cancels.
TEST(Cancellation, AHookDroppedWhileAnotherThreadCancelsIsCalledAtMostOnceAndNotAfter)
{
    for (int round = 0; round < 200; ++round) {
        Cancellation request;
        std::atomic<int> calls{0};
        std::atomic<bool> hookGone{false};
        std::atomic<bool> calledAfterGone{false};
        std::thread worker([&] {
            {
                const auto hook = request.whenCancelled([&] {
                    ++calls;
                    if (hookGone)
                        calledAfterGone = true;
                });
            }
            hookGone = true;
        });
        request.cancel();
        worker.join();
        EXPECT_LE(calls.load(), 1);
        EXPECT_FALSE(calledAfterGone.load());
    }
}

} // namespace
} // namespace fw
