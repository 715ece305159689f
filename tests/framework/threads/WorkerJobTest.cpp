// Work started on a worker now and waited for later by a cooperative thread.
#include "framework/threads/WorkerJob.h"

#include "ThreadTestSupport.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fw::test {
namespace {

// Jobs are waited for in two ways here: inside a LambdaThread, which goes to the Waiting state
// while the event loop keeps running, and straight from the test body, where wait() blocks. A Gate
// holds work on its worker until the test opens it, so the test decides when a job can end.
// Between the steps runEventsUntil() pumps events until the waiter or the job has reached the
// state asked for.
TEST(WorkerJob, AThreadWaitsForTwoJobsItselfAndGetsTheResultAndTheFailure)
{
    auto gate = std::make_shared<Gate>();
    std::optional<int> first;
    bool secondFailed = false;
    LambdaThread waiter([&](LambdaThread&) {
        auto good = startOnWorker([gate] {
            gate->waitOpen();
            return 7;
        });
        auto bad = startOnWorker([gate]() -> int {
            gate->waitOpen();
            throw std::runtime_error("page failed");
        });
        first = good.wait();
        try {
            // Both jobs hang on one gate, so this one may have thrown while the thread still
            // waited for the first; its exception has to be kept until this wait() rethrows it
            // here.
            bad.wait();
        } catch (const std::runtime_error&) {
            secondFailed = true;
        }
    });
    waiter.Run();
    ASSERT_TRUE(runEventsUntil([&] { return waiter.state() == Thread::State::Waiting; }));
    // Opened only once the waiter is seen Waiting; opened earlier, both jobs could be done before
    // wait() and nothing would have been suspended.
    gate->open = true;
    ASSERT_TRUE(runEventsUntil([&] { return waiter.state() == Thread::State::NotRunning; }));
    EXPECT_EQ(first, 7);
    EXPECT_TRUE(secondFailed);
}

TEST(WorkerJob, AWaitForAJobThatIsDoneReturnsWithoutWaiting)
{
    const auto job = WorkerJob::start([] {});
    // The job is over before the waiter exists, so a wait() that counted on a later completion
    // would hang and fail the second ASSERT.
    ASSERT_TRUE(runEventsUntil([&] { return job->isDone(); }));
    bool waited = false;
    LambdaThread waiter([&](LambdaThread&) {
        job->wait();
        waited = true;
    });
    waiter.Run();
    ASSERT_TRUE(runEventsUntil([&] { return waiter.state() == Thread::State::NotRunning; }));
    EXPECT_TRUE(waited);
}

TEST(WorkerJob, AThreadKilledWhileWaitingUnwindsAndTheJobStillRunsToItsEnd)
{
    auto gate = std::make_shared<Gate>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<WorkerJob> job;
    bool unwound = false;
    bool resumed = false;
    LambdaThread waiter([&](LambdaThread&) {
        struct Unwound {
            bool& flag;
            ~Unwound() { flag = true; }
        } unwind{unwound};
        // The work outlives the killed thread's body, so it shares ownership of what it touches
        // instead of referring to locals.
        job = WorkerJob::start([gate, finished] {
            gate->waitOpen();
            *finished = true;
        });
        job->wait();
        resumed = true;
    });
    waiter.Run();
    ASSERT_TRUE(runEventsUntil([&] { return waiter.state() == Thread::State::Waiting; }));
    waiter.Kill();
    // Checked without pumping events: Kill() has to unwind the body before it returns.
    EXPECT_TRUE(unwound);
    EXPECT_EQ(waiter.state(), Thread::State::NotRunning);
    gate->open = true;
    ASSERT_TRUE(runEventsUntil([&] { return finished->load() && job->isDone(); }));
    runEventsFor(20ms); // the completion finds no waiter
    EXPECT_FALSE(resumed);
}

TEST(WorkerJob, OutsideAThreadTheWaitBlocksUntilTheWorkReturns)
{
    std::atomic<bool> ran{false};
    const auto job = WorkerJob::start([&] {
        std::this_thread::sleep_for(10ms);
        ran = true;
    });
    job->wait();
    EXPECT_TRUE(ran.load());
}

// With every worker busy, queued interactive work is taken before background work that
// came first: one worker is freed and takes both, in order of priority.
TEST(WorkerJob, QueuedInteractiveWorkGoesBeforeBackgroundWork)
{
    // Has to match the number of workers: with fewer blockers a free worker would take the
    // background job at once, with more `busy` would never reach the count.
    const int workers = std::max(2, QThread::idealThreadCount());
    std::vector<std::shared_ptr<Gate>> gates;
    std::atomic<int> busy{0};
    std::vector<std::shared_ptr<WorkerJob>> blockers;
    for (int i = 0; i < workers; ++i) {
        gates.push_back(std::make_shared<Gate>());
        blockers.push_back(WorkerJob::start([gate = gates.back(), &busy] {
            ++busy;
            gate->waitOpen();
        }));
    }
    ASSERT_TRUE(runEventsUntil([&] { return busy.load() == workers; }));
    std::mutex mutex;
    std::vector<char> order;
    auto note = [&](char c) {
        const std::lock_guard<std::mutex> lock(mutex);
        order.push_back(c);
    };
    const auto background = WorkerJob::start([&] { note('b'); }, WorkPriority::Background);
    const auto interactive = WorkerJob::start([&] { note('i'); }, WorkPriority::Interactive);
    // Opens one gate only, so a single worker runs both jobs in turn; with two workers free the
    // order of the notes would be a race.
    gates[0]->open = true;
    background->wait();
    interactive->wait();
    for (const auto& gate : gates)
        gate->open = true;
    // The blockers refer to the local `busy`, so they are waited for before it goes away.
    for (const auto& blocker : blockers)
        blocker->wait();
    EXPECT_EQ(order, (std::vector<char>{'i', 'b'}));
}

} // namespace
} // namespace fw::test
