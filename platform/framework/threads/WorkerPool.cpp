#include "framework/threads/WorkerPool.h"

#include <QMetaObject>
#include <QThread>
#include <algorithm>

namespace fw {

WorkerPool& WorkerPool::instance()
{
    static WorkerPool* const pool = new WorkerPool;
    return *pool;
}

WorkerPool::WorkerPool()
{
    // One worker per core, and at least two, so that one thread's long render never holds up
    // another thread's wait.
    m_pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    m_pool.setExpiryTimeout(-1);
}

void WorkerPool::run(std::function<void()> work, std::function<void()> done, int priority)
{
    {
        QMutexLocker lock(&m_mutex);
        ++m_outstanding;
    }
    m_pool.start(
        [this, work = std::move(work), done = std::move(done)]() mutable {
            work();
            work = nullptr;
            QMetaObject::invokeMethod(&m_receiver, std::move(done), Qt::QueuedConnection);
            QMutexLocker lock(&m_mutex);
            if (--m_outstanding == 0)
                m_allReturned.wakeAll();
        },
        priority);
}

void WorkerPool::waitForDone()
{
    QMutexLocker lock(&m_mutex);
    while (m_outstanding > 0)
        m_allReturned.wait(&m_mutex);
}

} // namespace fw
