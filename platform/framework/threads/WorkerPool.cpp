#include "framework/threads/WorkerPool.h"

#include "framework/threads/HandOver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRunnable>
#include <QThread>
#include <algorithm>

namespace fw {
namespace {

const QEvent::Type kDelivery = static_cast<QEvent::Type>(QEvent::registerEventType());

// A completion on its way from a worker to the GUI thread's event loop.
class Delivery : public QEvent {
public:
    explicit Delivery(std::function<void()> done) : QEvent(kDelivery), m_done(std::move(done)) {}
    // Also when the event is dropped undelivered.
    ~Delivery() override { takeOver(this); }

    void run() { m_done(); }

private:
    std::function<void()> m_done;
};

class DeliveryReceiver : public QObject {
protected:
    bool event(QEvent* event) override
    {
        // Taken over before even its type is read; nothing else is posted here.
        takeOver(event);
        if (event->type() != kDelivery)
            return QObject::event(event);
        static_cast<Delivery*>(event)->run();
        return true;
    }
};

} // namespace

// One work on its way to a worker; the pool deletes it after run.
class WorkerPool::Task : public QRunnable {
public:
    Task(WorkerPool& pool, std::function<void()> work, std::function<void()> done)
        : m_pool(pool), m_work(std::move(work)), m_done(std::move(done))
    {
    }

    void run() override
    {
        takeOver(this);
        m_work();
        m_work = nullptr;
        auto* const delivery = new Delivery(std::move(m_done));
        handOver(delivery);
        QCoreApplication::postEvent(m_pool.m_receiver.get(), delivery);
        m_pool.returned();
    }

private:
    WorkerPool& m_pool;
    std::function<void()> m_work;
    std::function<void()> m_done;
};

WorkerPool& WorkerPool::instance()
{
    static WorkerPool* const pool = new WorkerPool;
    return *pool;
}

WorkerPool::WorkerPool() : m_receiver(std::make_unique<DeliveryReceiver>())
{
    // One worker per core, and at least two, so that one thread's long render never holds up
    // another thread's wait.
    m_pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    m_pool.setExpiryTimeout(-1);
}

void WorkerPool::run(std::function<void()> work, std::function<void()> done, int priority)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_outstanding;
    }
    auto* const task = new Task(*this, std::move(work), std::move(done));
    handOver(task);
    m_pool.start(task, priority);
}

void WorkerPool::returned()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_outstanding == 0)
        m_allReturned.notify_all();
}

void WorkerPool::waitForDone()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_allReturned.wait(lock, [this] { return m_outstanding == 0; });
}

} // namespace fw
