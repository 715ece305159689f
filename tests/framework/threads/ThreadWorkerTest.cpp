// Waiting for work on worker OS threads.
#include "ThreadTestSupport.h"
#include "framework/threads/RunOnWorker.h"
#include "framework/threads/WorkerPool.h"
#include "framework/threads/Yield.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace fw::test {
namespace {

TEST(ThreadWorker, ResultComesBackWhileOtherThreadsAndTimersRun)
{
    auto gate = std::make_shared<Gate>();
    QThread* workThread = nullptr;
    std::unique_ptr<int> result;
    LambdaThread waiter([&](LambdaThread&) {
        // Move-only result and work: neither needs copying to cross threads.
        result = runOnWorker([gate, &workThread, payload = std::make_unique<int>(42)]() mutable {
            workThread = QThread::currentThread();
            gate->waitOpen();
            return std::move(payload);
        });
    });
    long otherTurns = 0;
    bool stop = false;
    LambdaThread other([&](LambdaThread&) {
        while (!stop) {
            ++otherTurns;
            yieldToOtherThreads();
        }
    });
    int timerTicks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++timerTicks; });
    timer.start(1);

    waiter.Run();
    other.Run();
    ASSERT_TRUE(runEventsUntil([&] { return waiter.state() == Thread::State::Waiting; }));
    const long turnsAtWait = otherTurns;
    const int ticksAtWait = timerTicks;
    ASSERT_TRUE(runEventsUntil(
        [&] { return otherTurns > turnsAtWait + 10 && timerTicks > ticksAtWait + 3; }));
    EXPECT_EQ(waiter.state(), Thread::State::Waiting);
    gate->open = true;
    ASSERT_TRUE(runEventsUntil([&] { return waiter.state() == Thread::State::NotRunning; }));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, 42);
    EXPECT_NE(workThread, QThread::currentThread());
    stop = true;
    ASSERT_TRUE(runEventsUntil([&] { return other.state() == Thread::State::NotRunning; }));
}

TEST(ThreadWorker, ExceptionFromTheWorkIsRethrownInTheThread)
{
    QString caught;
    LambdaThread waiter([&](LambdaThread&) {
        try {
            runOnWorker([]() -> int { throw std::runtime_error("page failed"); });
        } catch (const std::runtime_error& e) {
            caught = QString::fromLatin1(e.what());
        }
    });
    waiter.Run();
    ASSERT_TRUE(runEventsUntil([&] { return waiter.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(caught, QStringLiteral("page failed"));
}

TEST(ThreadWorker, OutsideAThreadTheWorkRunsOnTheCaller)
{
    QThread* workThread = nullptr;
    const int value = runOnWorker([&] {
        workThread = QThread::currentThread();
        return 7;
    });
    EXPECT_EQ(value, 7);
    EXPECT_EQ(workThread, QThread::currentThread());
    EXPECT_THROW(runOnWorker([] { throw std::runtime_error("inline"); }), std::runtime_error);
}

TEST(ThreadWorker, SeveralThreadsWaitForWorkersAtTheSameTime)
{
    // Each work waits until both are running: only workers running side by side get there.
    auto arrived = std::make_shared<std::atomic<int>>(0);
    auto rendezvous = [arrived] {
        ++*arrived;
        for (int i = 0; i < 4000 && *arrived < 2; ++i)
            std::this_thread::sleep_for(5ms);
        return arrived->load() >= 2;
    };
    bool met[2] = {false, false};
    LambdaThread a([&](LambdaThread&) { met[0] = runOnWorker(rendezvous); });
    LambdaThread b([&](LambdaThread&) { met[1] = runOnWorker(rendezvous); });
    a.Run();
    b.Run();
    ASSERT_TRUE(runEventsUntil([&] {
        return a.state() == Thread::State::NotRunning && b.state() == Thread::State::NotRunning;
    }));
    EXPECT_TRUE(met[0]);
    EXPECT_TRUE(met[1]);
}

// The result of a wait that nobody waits for any more is dropped: the worker finishes, the
// result is destroyed, and the thread (killed, or destroyed altogether) is not touched.
class ThreadLateResult : public testing::TestWithParam<bool /* destroy the thread object */> {
protected:
    struct Result {
        std::shared_ptr<std::atomic<int>> destroyed;
        explicit Result(std::shared_ptr<std::atomic<int>> counter) : destroyed(std::move(counter))
        {
        }
        Result(Result&& other) noexcept = default;
        ~Result()
        {
            if (destroyed)
                ++*destroyed;
        }
    };

    // Starts a thread that waits for work held at the gate, then kills or destroys it.
    void abandonWaiter()
    {
        waiter = std::make_unique<LambdaThread>([this](LambdaThread&) {
            // The work holds its own references: it outlives the wait.
            Result r =
                runOnWorker([gate = gate, workFinished = workFinished, destroyed = destroyed] {
                    gate->waitOpen();
                    *workFinished = true;
                    return Result(destroyed);
                });
            resumed = true;
        });
        waiter->Run();
        ASSERT_TRUE(runEventsUntil([&] { return waiter->state() == Thread::State::Waiting; }));
        if (GetParam())
            waiter.reset();
        else
            waiter->Kill();
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<std::atomic<bool>> workFinished = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> destroyed = std::make_shared<std::atomic<int>>(0);
    bool resumed = false;
    std::unique_ptr<LambdaThread> waiter;
};

TEST_P(ThreadLateResult, IsDroppedAfterTheWaiterWentAway)
{
    ASSERT_NO_FATAL_FAILURE(abandonWaiter());
    gate->open = true;
    ASSERT_TRUE(runEventsUntil([&] { return workFinished->load() && *destroyed >= 1; }));
    runEventsFor(20ms); // deliver the completion
    EXPECT_FALSE(resumed);
    if (waiter) {
        EXPECT_EQ(waiter->state(), Thread::State::NotRunning);
    }
}

// What the program's end relies on before it takes down what such work uses.
TEST_P(ThreadLateResult, WaitingForTheWorkersOutlastsTheAbandonedWork)
{
    ASSERT_NO_FATAL_FAILURE(abandonWaiter());
    // The work notices the open gate only at its next look, a while after this.
    gate->open = true;
    WorkerPool::instance().waitForDone();
    EXPECT_TRUE(workFinished->load());
    EXPECT_GE(destroyed->load(), 1);
    runEventsFor(20ms); // deliver the completion
    EXPECT_FALSE(resumed);
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadLateResult, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "Destroyed" : "Killed";
                         });

} // namespace
} // namespace fw::test
