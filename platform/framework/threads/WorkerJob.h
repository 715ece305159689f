#pragma once
// Work started on a worker OS thread now and waited for later, so that a cooperative thread
// can start several pieces of work (the two documents' pages) and then wait for each itself:
// no worker ever sits waiting for another worker.
//
// Who calls: start and wait on the GUI thread (wait usually from inside a cooperative thread);
// the work runs on a worker of fw::WorkerPool and must touch nothing the GUI thread changes
// meanwhile. Ownership: the job is shared by its starter and the worker, so the work and what
// it captures live until it has returned even when the starter drops the job or is killed.

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace fw {

class Thread;

// Which queued work a worker takes first: interactive work (what the user looks at) always
// goes before background work (the automatic check) that is still waiting for a worker.
// Work already running is not interrupted by the order; its owner cancels it for that.
enum class WorkPriority { Background = 0, Interactive = 10 };

class WorkerJob {
public:
    // Queues `work` on the worker pool at once.
    static std::shared_ptr<WorkerJob> start(std::function<void()> work,
                                            WorkPriority priority = WorkPriority::Interactive);

    WorkerJob(const WorkerJob&) = delete;
    WorkerJob& operator=(const WorkerJob&) = delete;

    // Whether the work has returned. Any thread.
    bool isDone() const { return m_done.load(std::memory_order_acquire); }

    // Inside a cooperative thread: the thread waits (state Waiting) while the user interface
    // and the other threads go on, until the work has returned; a thread killed meanwhile
    // stops waiting and unwinds, and the work runs on to its end. Elsewhere, and while an
    // exception unwinds the thread's stack, the calling thread blocks. Then rethrows what the
    // work threw, at every wait. One cooperative thread waits for a job at a time.
    void wait();

private:
    friend class Thread;
    struct Key {};

public:
    explicit WorkerJob(Key, std::function<void()> work) : m_work(std::move(work)) {}

private:
    void runOnWorker();
    // On the GUI thread, after the work returned: wakes the waiting thread, if any.
    void delivered();
    void block();

    std::function<void()> m_work;
    std::exception_ptr m_error; // written before m_done is set, read after
    std::atomic<bool> m_done{false};
    std::mutex m_mutex; // with m_finished, for a blocking wait
    std::condition_variable m_finished;
    Thread* m_waiter = nullptr; // GUI thread only
};

// The result of typed work started with startOnWorker.
template <class Result>
class WorkerTask {
public:
    WorkerTask(std::shared_ptr<WorkerJob> job, std::shared_ptr<std::optional<Result>> result)
        : m_job(std::move(job)), m_result(std::move(result))
    {
    }
    bool isDone() const { return m_job->isDone(); }
    // As WorkerJob::wait, then the work's result (moved out: take it once).
    Result wait()
    {
        m_job->wait();
        return std::move(**m_result);
    }

private:
    std::shared_ptr<WorkerJob> m_job;
    std::shared_ptr<std::optional<Result>> m_result;
};

// Starts typed work on a worker; wait() on the task returns its result.
template <class Work>
auto startOnWorker(Work&& work, WorkPriority priority = WorkPriority::Interactive)
    -> WorkerTask<std::invoke_result_t<std::decay_t<Work>&>>
{
    using Result = std::invoke_result_t<std::decay_t<Work>&>;
    static_assert(!std::is_void_v<Result>, "use WorkerJob::start for work without a result");
    static_assert(!std::is_reference_v<Result>, "the result is carried across threads by value");
    auto result = std::make_shared<std::optional<Result>>();
    auto job = WorkerJob::start(
        [work = std::forward<Work>(work), result]() mutable { result->emplace(std::invoke(work)); },
        priority);
    return WorkerTask<Result>(std::move(job), std::move(result));
}

} // namespace fw
