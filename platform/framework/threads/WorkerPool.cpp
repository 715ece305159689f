#include "framework/threads/WorkerPool.h"

#include <QMetaObject>
#include <QThread>
#include <algorithm>

namespace fw {

WorkerPool& WorkerPool::instance()
{
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool()
{
    // One worker per core, and at least two, so that one thread's long render never holds up
    // another thread's wait.
    m_pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
}

void WorkerPool::run(std::function<void()> work, std::function<void()> done, int priority)
{
    m_pool.start(
        [this, work = std::move(work), done = std::move(done)]() mutable {
            work();
            QMetaObject::invokeMethod(&m_receiver, std::move(done), Qt::QueuedConnection);
        },
        priority);
}

void WorkerPool::waitForDone()
{
    m_pool.waitForDone();
}

} // namespace fw
