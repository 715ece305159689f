#pragma once
// The worker OS threads that long work (rendering a page, comparing two) runs on, so that
// neither the GUI thread nor its cooperative threads block on it. Work comes here only through
// fw::WorkerJob, started on the GUI thread: collected later by a cooperative thread (the
// engine's pages through PendingPage) or waited for at once (fw::runOnWorker). Each work's
// completion comes back to the GUI thread through its event loop.

#include <QObject>
#include <QThreadPool>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace fw {

// A pool of its own rather than Qt's global one, which Qt and others share: its size is ours
// (one worker per core, at least two) and its workers live as long as the process. Work run
// here must not hand work to this pool and wait for it, as with every worker waiting none would
// be left to run it; the image comparer spreads its rows over helper threads of its own
// bundle, not over these.
class WorkerPool {
public:
    // Created on first use, which must be on the GUI thread: completions are delivered there.
    // Never destroyed, and its threads never end: a worker that ends while the process exits
    // would still be freeing its thread data when the exit handlers look for leaks.
    static WorkerPool& instance();

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs `work` on a worker, then `done` on the GUI thread from its event loop. `work` must
    // not throw. Work waiting for a worker is taken in order of `priority`, highest first,
    // and in the order it came within one priority.
    void run(std::function<void()> work, std::function<void()> done, int priority = 0);

    // Blocks the calling thread until every work handed over so far has returned, that of
    // killed or destroyed waiters included: what the work uses (documents, plug-in objects,
    // the bundles' own pools) may go once it returns, and the program's end waits here before
    // its exit handlers run. What a work captured is released before it counts as returned.
    // The completions are not run here; they come from the event loop as usual and find no
    // waiter when it was killed. Work must never wait for the GUI thread, or this would not
    // return. The workers stay, idle.
    void waitForDone();

private:
    class Task;

    WorkerPool();
    // On the worker, once a work has returned and its completion is posted.
    void returned();

    std::unique_ptr<QObject> m_receiver; // runs the completions on the GUI thread
    QThreadPool m_pool;
    // Work handed over and not yet returned. QThreadPool::waitForDone would also end the
    // threads, which is what must not happen. Standard locks rather than Qt's: Qt's wait
    // releases and retakes its lock inside the Qt library, where ThreadSanitizer cannot see it.
    std::mutex m_mutex;
    std::condition_variable m_allReturned;
    int m_outstanding = 0;
};

} // namespace fw
