/*
 * Carries work to the pool and its outcome back: the worker stores any exception and marks the job
 * done, then a cooperative waiter is woken by the completion on the GUI thread and a blocked one
 * by the condition variable.
 */
#include "framework/threads/WorkerJob.h"

#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

namespace fw {

std::shared_ptr<WorkerJob> WorkerJob::start(std::function<void()> work, WorkPriority priority)
{
    auto job = std::make_shared<WorkerJob>(Key{}, std::move(work));
    WorkerPool::instance().run([job] { job->runOnWorker(); }, [job] { job->delivered(); },
                               static_cast<int>(priority));
    return job;
}

void WorkerJob::runOnWorker()
{
    try {
        m_work();
    } catch (...) {
        // Work given to the pool must not throw, so the exception is kept here for wait() to
        // rethrow.
        m_error = std::current_exception();
    }
    // What the work holds is released here, on the worker, promptly.
    m_work = nullptr;
    {
        // Setting the flag under the mutex keeps a waiter in block() from finding it false and
        // then missing the notification before it sleeps.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done.store(true, std::memory_order_release);
    }
    m_finished.notify_all();
}

void WorkerJob::delivered()
{
    if (Thread* const waiter = std::exchange(m_waiter, nullptr))
        waiter->workerDone();
}

void WorkerJob::block()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_finished.wait(lock, [this] { return isDone(); });
}

void WorkerJob::wait()
{
    Thread* const self = Thread::current();
    if (self)
        self->waitForJob(*this);
    else
        block();
    if (m_error)
        std::rethrow_exception(m_error);
}

} // namespace fw
