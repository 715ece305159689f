#pragma once
// Internal to the cooperative threads: the OS threads that long work runs on while a
// cooperative thread waits for it.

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
    // not throw.
    void run(std::function<void()> work, std::function<void()> done);

private:
    WorkerPool();

    QObject m_receiver;  // declared first: the pool, which waits for its work, goes first
    QThreadPool m_pool;
};

} // namespace fw
