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
    // One worker per core; several threads may render at once.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

void WorkerPool::run(std::function<void()> work, std::function<void()> done)
{
    m_pool.start([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        QMetaObject::invokeMethod(&m_receiver, std::move(done), Qt::QueuedConnection);
    });
}

} // namespace fw
