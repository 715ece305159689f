// Kill: unwinding from every kind of wait and from every caller, running again afterwards, and
// the end of a thread object's life.
#include "ThreadTestSupport.h"
#include "framework/threads/RunOnWorker.h"
#include "framework/threads/Yield.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace fw::test {
namespace {

// Kills cooperative threads at different points of their run and checks that the stack unwinds,
// the code after the wait stays unreached and the thread ends up NotRunning. The tests share a
// rhythm: Run schedules a body, the event loop is pumped until the thread reaches the wanted
// state, then a Kill or a destruction follows, and local flags tell how far the body got. The
// flags can be plain variables captured by reference because bodies and test code take turns; only
// what a worker touches is atomic and held by shared pointers.
enum class VictimWait { Yielding, Sleeping, WaitingForWorker, Suspended, NotStartedYet };
enum class Killer { MainThread, OtherThread };

struct KillCase {
    VictimWait wait;
    Killer killer;
};

class ThreadKillFrom : public testing::TestWithParam<KillCase> {};

TEST_P(ThreadKillFrom, UnwindsTheVictimsStackAndLeavesItNotRunning)
{
    const auto [wait, killer] = GetParam();
    bool started = false;
    bool unwound = false;
    bool passedTheWait = false;
    // Outlives the test's threads: a late worker reads it.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto workDone = std::make_shared<std::atomic<bool>>(false);

    LambdaThread victim([&](LambdaThread& self) {
        started = true;
        // The guard would also set the flag on a normal return, so unwound alone does not prove a
        // Kill; passedTheWait staying false tells the two apart.
        SetOnDestruction guard{unwound};
        switch (wait) {
        case VictimWait::Yielding:
            for (;;)
                yieldToOtherThreads();
        case VictimWait::Sleeping:
            // 100000 ms is 100 s, well past the 20 s limit of runEventsUntil, so the sleep cannot
            // end by itself and be mistaken for a Kill.
            self.Sleep(100000);
            break;
        case VictimWait::WaitingForWorker:
            // Captures the two pointers by value, because the work goes on after the victim's
            // stack is gone. The loop gives up after about 2000 * 5 ms = 10 s, so a failed test
            // does not hold the worker for good.
            runOnWorker([release, workDone] {
                for (int i = 0; i < 2000 && !*release; ++i)
                    std::this_thread::sleep_for(5ms);
                *workDone = true;
            });
            break;
        case VictimWait::Suspended:
        case VictimWait::NotStartedYet:
            self.Suspend();
            break;
        }
        passedTheWait = true;
    });
    // Starts as Running so that the check for NotRunning fails if no Kill was made.
    Thread::State stateAfterKill = Thread::State::Running;
    LambdaThread assassin([&](LambdaThread&) {
        victim.Kill();
        stateAfterKill = victim.state();
    });
    // Threads take their first turns in the order they were run.
    if (killer == Killer::OtherThread && wait == VictimWait::NotStartedYet)
        assassin.Run();
    victim.Run();
    // Indexed by VictimWait, so the order must match the enumerators: Sleeping is 1 and picks
    // State::Sleeping. A yielding thread counts as Running. NotStartedYet is 4, past the end, and
    // must stay excluded by the condition below.
    const Thread::State waiting[] = {Thread::State::Running, Thread::State::Sleeping,
                                     Thread::State::Waiting, Thread::State::Suspended};
    // A thread is Running from Run on, before its body has begun, so the Yielding case needs
    // started as well as the state.
    if (wait != VictimWait::NotStartedYet) {
        ASSERT_TRUE(runEventsUntil(
            [&] { return started && victim.state() == waiting[static_cast<int>(wait)]; }));
    }

    // For NotStartedYet no events have been handled since Run, so the Kill arrives before the
    // victim's first turn.
    if (killer == Killer::MainThread) {
        victim.Kill();
        stateAfterKill = victim.state();
    } else {
        // In the NotStartedYet case the assassin was already run ahead of the victim, and a second
        // Run would throw.
        if (assassin.state() == Thread::State::NotRunning)
            assassin.Run();
        ASSERT_TRUE(runEventsUntil([&] { return assassin.state() == Thread::State::NotRunning; }));
    }
    EXPECT_EQ(stateAfterKill, Thread::State::NotRunning);
    EXPECT_EQ(unwound, wait != VictimWait::NotStartedYet);
    EXPECT_EQ(started, wait != VictimWait::NotStartedYet);

    *release = true;
    // Only this case hands work to a worker; in the others workDone would stay false and the wait
    // would time out.
    if (wait == VictimWait::WaitingForWorker) {
        ASSERT_TRUE(runEventsUntil([&] { return workDone->load(); }));
    }
    runEventsFor(20ms); // a late completion, if any, is delivered and must change nothing
    EXPECT_FALSE(passedTheWait);
    EXPECT_EQ(victim.state(), Thread::State::NotRunning);
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadKillFrom,
                         testing::Values(KillCase{VictimWait::Yielding, Killer::MainThread},
                                         KillCase{VictimWait::Yielding, Killer::OtherThread},
                                         KillCase{VictimWait::Sleeping, Killer::MainThread},
                                         KillCase{VictimWait::Sleeping, Killer::OtherThread},
                                         KillCase{VictimWait::WaitingForWorker, Killer::MainThread},
                                         KillCase{VictimWait::WaitingForWorker,
                                                  Killer::OtherThread},
                                         KillCase{VictimWait::Suspended, Killer::MainThread},
                                         KillCase{VictimWait::Suspended, Killer::OtherThread},
                                         KillCase{VictimWait::NotStartedYet, Killer::MainThread},
                                         KillCase{VictimWait::NotStartedYet, Killer::OtherThread}));

TEST(ThreadKill, KillingItselfUnwindsAtOnce)
{
    bool unwound = false;
    bool afterKill = false;
    bool caughtAsStdException = false;
    LambdaThread self([&](LambdaThread& me) {
        // Stands outside the try block, so it shows that the unwind went on past the handler and
        // out of the body.
        SetOnDestruction guard{unwound};
        try {
            me.Kill();
        } catch (const std::exception&) {
            caughtAsStdException = true; // the program's own handlers must not stop a Kill
        }
        afterKill = true;
    });
    self.Run();
    ASSERT_TRUE(runEventsUntil([&] { return self.state() == Thread::State::NotRunning; }));
    EXPECT_TRUE(unwound);
    EXPECT_FALSE(afterKill);
    EXPECT_FALSE(caughtAsStdException);
}

// Yielding from a destructor must simply return here: a destructor is noexcept by default, so an
// exception leaving it would end the program.
TEST(ThreadKill, DestructorYieldingDuringTheUnwindDoesNotSwitchAway)
{
    struct YieldOnDestruction {
        int& yields;
        ~YieldOnDestruction()
        {
            yieldToOtherThreads();
            ++yields;
        }
    };
    int yields = 0;
    LambdaThread victim([&](LambdaThread& self) {
        YieldOnDestruction guard{yields};
        self.Sleep(100000);
    });
    victim.Run();
    ASSERT_TRUE(runEventsUntil([&] { return victim.state() == Thread::State::Sleeping; }));
    victim.Kill();
    // No events are handled between Kill and this check, so the whole unwind, including the yield
    // in the destructor, has to finish before Kill returns.
    EXPECT_EQ(yields, 1);
    EXPECT_EQ(victim.state(), Thread::State::NotRunning);
}

TEST(ThreadKill, RunsAgainAfterFinishingAndAfterKill)
{
    int runs = 0;
    bool sleepOnSecondRun = true;
    LambdaThread t([&](LambdaThread& self) {
        ++runs;
        // Run 1 returns at once, run 2 sleeps until it is killed, and run 3 returns at once again,
        // which makes 3 runs in total.
        if (runs == 2 && sleepOnSecondRun)
            self.Sleep(100000);
    });
    t.Run();
    ASSERT_TRUE(runEventsUntil([&] { return t.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(runs, 1);

    t.Run();
    ASSERT_TRUE(runEventsUntil([&] { return t.state() == Thread::State::Sleeping; }));
    t.Kill();
    t.Run();
    ASSERT_TRUE(runEventsUntil([&] { return t.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(runs, 3);
}

TEST(ThreadKill, RunningARunningThreadIsRefusedAndLeavesTheRunAlone)
{
    int runs = 0;
    LambdaThread t([&](LambdaThread& self) {
        ++runs;
        self.Sleep(50);
    });
    t.Run();
    // The body has not had a turn yet; being scheduled is enough for a second Run to be refused.
    // The count of 1 below shows that the refused call queued nothing.
    EXPECT_THROW(t.Run(), RuntimeException);
    ASSERT_TRUE(runEventsUntil([&] { return t.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(runs, 1);
}

// A thread that has opened a modal loop cannot be unwound by code running inside that loop:
// the Kill takes effect at its next switch point, and a Run made meanwhile starts afresh then.
TEST(ThreadKill, KillFromInsideTheThreadsOwnModalLoopWaitsForItsNextSwitch)
{
    int runs = 0;
    bool firstRunUnwound = false;
    bool firstRunFinished = false;
    Thread::State stateAfterKillInLoop = Thread::State::NotRunning;
    LambdaThread t([&](LambdaThread& self) {
        // Only the first run opens the modal loop; the run requested from inside it just counts
        // itself and ends.
        if (++runs > 1)
            return;
        SetOnDestruction guard{firstRunUnwound};
        QEventLoop modal;
        // Fires once modal.exec() handles events, so the Kill is called on top of the very stack
        // it is meant to unwind.
        QTimer::singleShot(0, &modal, [&] {
            self.Kill();
            stateAfterKillInLoop = self.state();
            // Accepted although the state still reads Running, because a Kill is pending; compare
            // the refusal in the test above.
            self.Run();
            modal.quit();
        });
        modal.exec();
        // The first switch point after the loop: the pending Kill unwinds the first run here, so
        // the next line is not reached.
        yieldToOtherThreads();
        firstRunFinished = true;
    });
    t.Run();
    ASSERT_TRUE(
        runEventsUntil([&] { return runs == 2 && t.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(stateAfterKillInLoop, Thread::State::Running);
    EXPECT_TRUE(firstRunUnwound);
    EXPECT_FALSE(firstRunFinished);
}

TEST(ThreadKill, DestroyingAWaitingThreadUnwindsIt)
{
    bool unwound = false;
    auto t = std::make_unique<LambdaThread>([&](LambdaThread& self) {
        SetOnDestruction guard{unwound};
        self.Sleep(100000);
    });
    t->Run();
    ASSERT_TRUE(runEventsUntil([&] { return t->state() == Thread::State::Sleeping; }));
    // The destructor of LambdaThread calls Kill while m_body still exists, so the guard has run by
    // the time reset returns.
    t.reset();
    EXPECT_TRUE(unwound);
    runEventsFor(20ms); // the scheduler must have forgotten it
}

TEST(ThreadKill, SharedOwnerMayDropTheThreadFromInsideItsBody)
{
    auto owner = std::make_shared<LambdaThread>();
    std::weak_ptr<LambdaThread> watch = owner;
    bool finished = false;
    // The body is set afterwards and captures owner by reference. A copy of the shared pointer
    // stored in the body would keep the thread alive through itself, and watch would not expire.
    owner->setBody([&](LambdaThread&) {
        owner.reset(); // as the engine does when the next page's thread replaces this one
        yieldToOtherThreads();
        finished = true;
    });
    owner->Run();
    ASSERT_TRUE(runEventsUntil([&] { return finished; }));
    ASSERT_TRUE(runEventsUntil([&] { return watch.expired(); }));
}

} // namespace
} // namespace fw::test
