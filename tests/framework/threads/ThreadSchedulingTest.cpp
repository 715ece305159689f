// Turns, priorities, sleeping, suspension, and yields from the main thread and nested loops.
#include "ThreadTestSupport.h"
#include "framework/threads/RunOnWorker.h"
#include "framework/threads/Yield.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace fw::test {
namespace {

// Checks which cooperative thread gets a turn and when, by letting the bodies write to a log or
// bump a counter between switch points. Bodies and test code take turns, so plain locals captured
// by reference can carry the results and the stop flags. A test runs its threads, pumps the event
// loop until a condition holds, and then compares order, counts or states. Endless bodies watch a
// flag and leave at their next turn after it is set, while the destructor of LambdaThread kills
// whatever is still waiting.
TEST(ThreadScheduling, EqualPrioritiesTakeTurnsInStartOrder)
{
    QString log;
    auto body = [&log](QChar name) {
        // The name is captured by value because the returned lambda outlives this call; the log is
        // the test's own local and can be a reference.
        return [&log, name](LambdaThread&) {
            for (int i = 0; i < 3; ++i) {
                log += name;
                yieldToOtherThreads();
            }
        };
    };
    LambdaThread a(body(u'A')), b(body(u'B')), c(body(u'C'));
    a.Run();
    b.Run();
    c.Run();
    EXPECT_TRUE(log.isEmpty()) << "Run only schedules; the caller goes on first";
    // Waiting for c is enough: it was started last and yields as often as the others, so with
    // equal turns it is also the last to finish.
    ASSERT_TRUE(runEventsUntil([&] { return c.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(log, QStringLiteral("ABCABCABC"));
}

// One pair of priorities and the share of turns it should give. Priorities 10 and 1 give 10 turns
// to 1; -3 counts as 1, so against 2 it gives 1 / 2 = 0.5.
struct PriorityCase {
    int first;
    int second;
    double expectedRatio; // turns of the first per turn of the second
};

class ThreadPriorityShare : public testing::TestWithParam<PriorityCase> {};

TEST_P(ThreadPriorityShare, TurnsFollowPriorities)
{
    const auto [firstPriority, secondPriority, expected] = GetParam();
    bool stop = false;
    long first = 0;
    long second = 0;
    auto busy = [&stop](long& counter) {
        // Capturing the reference parameter by reference binds to the caller's long, not to the
        // parameter, so it stays valid after busy returns.
        return [&stop, &counter](LambdaThread&) {
            while (!stop) {
                ++counter;
                yieldToOtherThreads();
            }
        };
    };
    LambdaThread a(busy(first)), b(busy(second));
    a.setPriority(firstPriority);
    b.setPriority(secondPriority);
    a.Run();
    b.Run();
    // At 10 to 1, 2200 turns are about 2000 against 200, enough for a partly finished round at the
    // end to hardly move the ratio.
    ASSERT_TRUE(runEventsUntil([&] { return first + second >= 2200; }));
    stop = true;
    ASSERT_TRUE(runEventsUntil([&] {
        return a.state() == Thread::State::NotRunning && b.state() == Thread::State::NotRunning;
    }));
    // Also keeps the division below from dividing by zero.
    ASSERT_GT(second, 0) << "the lower priority must not starve";
    const double ratio = static_cast<double>(first) / static_cast<double>(second);
    // Allows 30 percent either way: an expected ratio of 10 accepts values between 7 and 13, and
    // 0.5 accepts 0.35 to 0.65.
    EXPECT_GT(ratio, expected * 0.7);
    EXPECT_LT(ratio, expected * 1.3);
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadPriorityShare,
                         testing::Values(PriorityCase{10, 1, 10.0}, PriorityCase{5, 5, 1.0},
                                         // Priorities below 1 count as 1.
                                         PriorityCase{0, 1, 1.0}, PriorityCase{-3, 2, 0.5}));

TEST(ThreadScheduling, SleeperWakesAfterTheTimeAskedWhileOthersRun)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration slept{};
    long turnsWhileAsleep = -1;
    long turns = 0;
    bool sleeperDone = false;
    LambdaThread sleeper([&](LambdaThread& self) {
        // Read in the same turn that starts the sleep, so the difference taken after waking counts
        // just the turns the busy thread had in between.
        const long before = turns;
        const auto start = Clock::now();
        self.Sleep(150);
        slept = Clock::now() - start;
        turnsWhileAsleep = turns - before;
        sleeperDone = true;
    });
    LambdaThread busy([&](LambdaThread&) {
        // Stays ready until the sleeper has woken, which shows that a busy thread neither cuts the
        // sleep short nor keeps the sleeper from waking.
        while (!sleeperDone) {
            ++turns;
            yieldToOtherThreads();
        }
    });
    sleeper.Run();
    busy.Run();
    ASSERT_TRUE(runEventsUntil([&] { return sleeper.state() == Thread::State::Sleeping; }));
    ASSERT_TRUE(runEventsUntil([&] { return sleeperDone; }));
    EXPECT_GE(slept, std::chrono::milliseconds(150));
    EXPECT_GT(turnsWhileAsleep, 0);
}

TEST(ThreadScheduling, WakeEarlySleeperWakesOnlyWhenNobodyElseIsReady)
{
    QString log;
    LambdaThread sleeper([&](LambdaThread& self) {
        // Ten minutes is far beyond the 20 s limit of the wait below, so the test can pass only if
        // the second argument lets the sleep end early.
        self.Sleep(600000, true);
        log += u'S';
    });
    LambdaThread busy([&](LambdaThread&) {
        for (int i = 0; i < 200; ++i)
            yieldToOtherThreads();
        log += u'B';
    });
    sleeper.Run();
    busy.Run();
    ASSERT_TRUE(runEventsUntil([&] { return sleeper.state() == Thread::State::NotRunning; }));
    // B comes after 200 yields of the busy thread. SB would mean that the sleeper was woken while
    // another thread was still ready.
    EXPECT_EQ(log, QStringLiteral("BS"));
}

TEST(ThreadScheduling, SleepFromOutsideTheThreadIsRefused)
{
    LambdaThread sleeper([](LambdaThread& self) { self.Sleep(100000); });
    EXPECT_THROW(sleeper.Sleep(10), RuntimeException); // not running at all
    sleeper.Run();
    ASSERT_TRUE(runEventsUntil([&] { return sleeper.state() == Thread::State::Sleeping; }));
    EXPECT_THROW(sleeper.Sleep(10), RuntimeException); // from the main thread
    bool refused = false;
    LambdaThread other([&](LambdaThread&) {
        try {
            sleeper.Sleep(10);
        } catch (const RuntimeException&) {
            refused = true;
        }
    });
    other.Run();
    ASSERT_TRUE(runEventsUntil([&] { return other.state() == Thread::State::NotRunning; }));
    EXPECT_TRUE(refused);
    // The refused calls must also leave the sleep in progress as it was.
    EXPECT_EQ(sleeper.state(), Thread::State::Sleeping);
}

TEST(ThreadScheduling, ThreadStartedFromAThreadRunsAtALaterTurn)
{
    QString log;
    LambdaThread child([&](LambdaThread&) { log += u'C'; });
    LambdaThread parent([&](LambdaThread&) {
        log += u'1';
        child.Run();
        log += u'2';
        // The child is Running as soon as Run returns, although it has had no turn and the log
        // holds only 12. The yield that follows gives it the turn that adds C.
        EXPECT_EQ(child.state(), Thread::State::Running);
        yieldToOtherThreads();
        log += u'3';
    });
    parent.Run();
    ASSERT_TRUE(runEventsUntil([&] { return parent.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(log, QStringLiteral("12C3"));
    EXPECT_EQ(child.state(), Thread::State::NotRunning);
}

TEST(ThreadScheduling, SuspendedThreadGetsNoTurnsUntilResumed)
{
    long turns = 0;
    bool stop = false;
    LambdaThread counter([&](LambdaThread&) {
        while (!stop) {
            ++turns;
            yieldToOtherThreads();
        }
    });
    counter.Run();
    ASSERT_TRUE(runEventsUntil([&] { return turns >= 5; }));
    counter.Suspend();
    EXPECT_EQ(counter.state(), Thread::State::Suspended);
    // Read after Suspend with no events handled in between, so one further turn would show up in
    // the comparison below.
    const long atSuspend = turns;
    runEventsFor(50ms);
    EXPECT_EQ(turns, atSuspend);
    counter.Resume();
    EXPECT_EQ(counter.state(), Thread::State::Running);
    ASSERT_TRUE(runEventsUntil([&] { return turns > atSuspend + 5; }));
    stop = true;
    ASSERT_TRUE(runEventsUntil([&] { return counter.state() == Thread::State::NotRunning; }));
}

TEST(ThreadScheduling, ThreadSuspendingItselfGoesOnOnlyAfterResume)
{
    QString log;
    LambdaThread self([&](LambdaThread& me) {
        log += u'1';
        me.Suspend();
        log += u'2';
    });
    self.Run();
    ASSERT_TRUE(runEventsUntil([&] { return self.state() == Thread::State::Suspended; }));
    // Gives the thread time in which it could wrongly go on; checking the log at once would prove
    // nothing.
    runEventsFor(30ms);
    EXPECT_EQ(log, QStringLiteral("1"));
    self.Resume();
    ASSERT_TRUE(runEventsUntil([&] { return self.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(log, QStringLiteral("12"));
}

TEST(ThreadScheduling, SuspendedSleeperKeepsSleepingAfterResumeUntilItsTime)
{
    bool woke = false;
    LambdaThread sleeper([&](LambdaThread& self) {
        self.Sleep(100000);
        woke = true;
    });
    sleeper.Run();
    ASSERT_TRUE(runEventsUntil([&] { return sleeper.state() == Thread::State::Sleeping; }));
    sleeper.Suspend();
    EXPECT_EQ(sleeper.state(), Thread::State::Suspended);
    sleeper.Resume();
    // Suspension hides the sleep without ending it: Resume brings back Sleeping, not Running. The
    // 30 ms that follow are far short of the 100 s asked for, so waking within them would be an
    // error.
    EXPECT_EQ(sleeper.state(), Thread::State::Sleeping);
    runEventsFor(30ms);
    EXPECT_FALSE(woke);
}

TEST(ThreadScheduling, MainThreadYieldGivesEachReadyThreadOneTurnAndReturns)
{
    bool stop = false;
    long counts[3] = {0, 0, 0};
    auto busy = [&](long& counter) {
        return [&stop, &counter](LambdaThread&) {
            while (!stop) {
                ++counter;
                yieldToOtherThreads();
            }
        };
    };
    LambdaThread a(busy(counts[0])), b(busy(counts[1])), c(busy(counts[2]));
    // Set high on purpose: in turns shared out by the event loop it would favour c, but a yield
    // from the main thread must not.
    c.setPriority(10);
    bool sleeperWoke = false;
    LambdaThread sleeper([&](LambdaThread& self) {
        self.Sleep(100000);
        sleeperWoke = true;
    });
    for (LambdaThread* t : {&a, &b, &c, &sleeper})
        t->Run();
    bool userEventHandled = false;
    // Would fire as soon as events were handled, so it reveals a yield that pumps the event loop.
    QTimer::singleShot(0, [&] { userEventHandled = true; });

    // No event loop has run since the threads were started, so this call gives them their first
    // turns and the counts are exact. The sleeper uses its turn to fall asleep and gets none in
    // the second pass.
    yieldToOtherThreads();
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1) << "one turn each, whatever the priority";
    yieldToOtherThreads();
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[2], 2);
    EXPECT_FALSE(sleeperWoke);
    EXPECT_FALSE(userEventHandled) << "a yield handles no events";
    stop = true;
    ASSERT_TRUE(runEventsUntil([&] { return c.state() == Thread::State::NotRunning; }));
    sleeper.Kill();
}

TEST(ThreadScheduling, ThreadsRunInsideANestedModalLoop)
{
    bool modalOpen = false;
    int turnsInModal = 0;
    LambdaThread worker([&](LambdaThread&) {
        for (int i = 0; i < 50; ++i) {
            if (modalOpen)
                ++turnsInModal;
            yieldToOtherThreads();
        }
    });
    bool modalRan = false;
    // Opens the modal loop from a timer callback, so it runs nested inside the loop of
    // runEventsUntil below.
    QTimer::singleShot(0, [&] {
        QEventLoop modal;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &modal, [&] {
            if (worker.state() == Thread::State::NotRunning)
                modal.quit();
        });
        poll.start(1);
        // Run only schedules, so modalOpen is true before the worker's first turn and all 50
        // passes of its loop are counted.
        worker.Run();
        modalOpen = true;
        modal.exec();
        modalOpen = false;
        modalRan = true;
    });
    ASSERT_TRUE(runEventsUntil([&] { return modalRan; }));
    EXPECT_EQ(turnsInModal, 50);
}

// A thread that opens a modal loop of its own stays on the stack while the loop runs: the other
// threads go on inside it, and code called from that loop is main-thread code.
TEST(ThreadScheduling, ModalLoopOpenedByAThreadActsAsTheMainThread)
{
    long otherTurns = 0;
    bool stop = false;
    LambdaThread other([&](LambdaThread&) {
        while (!stop) {
            ++otherTurns;
            yieldToOtherThreads();
        }
    });
    // Starts as a non-null pointer so that the nullptr expected at the end has to come from the
    // timer callback.
    Thread* currentInLoop = &other;
    long otherTurnsByYieldInLoop = -1;
    LambdaThread opener([&](LambdaThread& self) {
        QEventLoop modal;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &modal, [&] {
            // Polls until the other thread has had 20 turns, which it can only collect while the
            // opener's loop keeps the threads going.
            if (otherTurns < 20)
                return;
            currentInLoop = Thread::current();
            const long before = otherTurns;
            // The opener is still on the stack below this callback, yet the yield acts as one from
            // the main thread: the single other ready thread gets one turn, then control returns
            // here.
            yieldToOtherThreads();
            otherTurnsByYieldInLoop = otherTurns - before;
            modal.quit();
        });
        poll.start(1);
        modal.exec();
        // Once the loop has returned, the body is thread code again.
        EXPECT_EQ(Thread::current(), &self);
    });
    opener.Run();
    other.Run();
    ASSERT_TRUE(runEventsUntil([&] { return opener.state() == Thread::State::NotRunning; }));
    stop = true;
    ASSERT_TRUE(runEventsUntil([&] { return other.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(currentInLoop, nullptr);
    EXPECT_EQ(otherTurnsByYieldInLoop, 1) << "a main-thread pass over the others, not a switch";
}

// Counts the timer events of the whole application while it is installed.
class TimerEventCounter : public QObject {
public:
    // A filter on the application object sees the events of every object in the main thread, so no
    // timer has to be known to the test.
    TimerEventCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerEventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        // The base version returns false, so events are counted but still delivered.
        return QObject::eventFilter(watched, event);
    }
};

TEST(ThreadScheduling, ThreadsThatCannotRunKeepNoTimerBusy)
{
    auto release = std::make_shared<std::atomic<bool>>(false);
    LambdaThread suspended([](LambdaThread& self) { self.Suspend(); });
    LambdaThread sleeper([](LambdaThread& self) { self.Sleep(100000); });
    LambdaThread waiter([release](LambdaThread&) {
        runOnWorker([release] {
            for (int i = 0; i < 4000 && !*release; ++i)
                std::this_thread::sleep_for(5ms);
        });
    });
    for (LambdaThread* t : {&suspended, &sleeper, &waiter})
        t->Run();
    // All three have to be parked before counting starts, since a thread that is still ready may
    // rightly keep a timer busy.
    ASSERT_TRUE(runEventsUntil([&] {
        return suspended.state() == Thread::State::Suspended
               && sleeper.state() == Thread::State::Sleeping
               && waiter.state() == Thread::State::Waiting;
    }));
    int timerEvents = 0;
    {
        // The inner block bounds the count: the filter is removed before the threads are released,
        // so their wake-up is not included.
        TimerEventCounter counter;
        runEventsFor(100ms);
        timerEvents = counter.count;
    }
    // A zero-interval timer would have fired thousands of times; the one expected is the
    // test's own end of waiting.
    EXPECT_LT(timerEvents, 10);
    *release = true;
    ASSERT_TRUE(runEventsUntil([&] { return waiter.state() == Thread::State::NotRunning; }));
}

TEST(ThreadScheduling, CurrentNamesTheRunningThread)
{
    EXPECT_EQ(Thread::current(), nullptr);
    Thread* seen = nullptr;
    LambdaThread t([&](LambdaThread&) { seen = Thread::current(); });
    t.Run();
    ASSERT_TRUE(runEventsUntil([&] { return t.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(seen, &t);
}

} // namespace
} // namespace fw::test
