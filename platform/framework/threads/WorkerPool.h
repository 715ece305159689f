#pragma once
// The OS threads that long work runs on while a cooperative thread waits for it (through
// runOnWorker), or that work started now and collected later runs on (the engine's pages).

#include <QObject>
#include <QThreadPool>
#include <functional>

namespace fw {

// A pool of its own rather than Qt's global one: work handed here may itself spread over the
// global pool (the image comparer does) and wait for it, which must not starve.
class WorkerPool {
public:
    // Created on first use, which must be on the GUI thread: completions are delivered there.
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
    // its exit handlers run. The completions are not run here; they come from the event loop
    // as usual and find no waiter when it was killed. Work must never wait for the GUI thread,
    // or this would not return.
    void waitForDone();

private:
    WorkerPool();

    QObject m_receiver;  // declared first: the pool, which waits for its work, goes first
    QThreadPool m_pool;
};

} // namespace fw
