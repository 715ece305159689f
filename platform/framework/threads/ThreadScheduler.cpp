#include "framework/threads/ThreadScheduler.h"

#include "framework/threads/Thread.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace fw {
namespace {

using Clock = std::chrono::steady_clock;

// A timer tick gives turns for at most this long before the event loop gets back to the user,
// which keeps the interface responsive while busy threads yield often.
constexpr auto kSlice = std::chrono::milliseconds(5);

constexpr std::uint64_t kStrideScale = std::uint64_t{1} << 20;
constexpr int kHighestPriority = 1 << 20;

} // namespace

ThreadScheduler& ThreadScheduler::instance()
{
    static ThreadScheduler scheduler;
    return scheduler;
}

ThreadScheduler::ThreadScheduler()
{
    m_timer.setSingleShot(true);
    // Sleep promises at least the time asked; a coarse timer could fire early and cost a
    // second round trip.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
}

bool ThreadScheduler::onSchedulingThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

void ThreadScheduler::add(Thread* thread)
{
    thread->m_pass = m_virtualTime;
    m_threads.push_back(thread);
    reschedule();
}

void ThreadScheduler::remove(Thread* thread)
{
    std::erase(m_threads, thread);
    reschedule();
}

void ThreadScheduler::catchUp(Thread* thread)
{
    thread->m_pass = std::max(thread->m_pass, m_virtualTime);
    reschedule();
}

bool ThreadScheduler::isRunning(const Thread* thread) const
{
    return std::find(m_threads.begin(), m_threads.end(), thread) != m_threads.end();
}

std::uint64_t ThreadScheduler::stride(const Thread* thread)
{
    return kStrideScale
           / static_cast<std::uint64_t>(std::clamp(thread->m_priority, 1, kHighestPriority));
}

void ThreadScheduler::reschedule()
{
    bool runnable = false;
    bool sleeping = false;
    Clock::time_point earliest = Clock::time_point::max();
    for (const Thread* thread : m_threads) {
        if (thread->ready()) {
            runnable = true;
            break;
        }
        if (thread->m_wait == Thread::Wait::Sleep) {
            sleeping = true;
            earliest = std::min(earliest, thread->m_wakeAt);
            runnable =
                runnable || (thread->m_wakeEarly && !thread->m_suspended && !thread->m_active);
        }
    }
    if (runnable) {
        if (!(m_timer.isActive() && m_timer.interval() == 0))
            m_timer.start(0);
    } else if (sleeping) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(earliest - Clock::now());
        m_timer.start(std::max<std::chrono::milliseconds>(wait, std::chrono::milliseconds(0)));
    } else {
        m_timer.stop();
    }
}

void ThreadScheduler::wakeSleepers()
{
    const auto now = Clock::now();
    bool anyReady = false;
    for (Thread* thread : m_threads) {
        if (thread->m_wait == Thread::Wait::Sleep && thread->m_wakeAt <= now) {
            thread->m_wait = Thread::Wait::None;
            thread->m_pass = std::max(thread->m_pass, m_virtualTime);
        }
        anyReady = anyReady || thread->ready();
    }
    if (anyReady)
        return;
    // Nobody else wants the processor: the sleepers that allowed it wake before their time.
    for (Thread* thread : m_threads) {
        if (thread->m_wait == Thread::Wait::Sleep && thread->m_wakeEarly) {
            thread->m_wait = Thread::Wait::None;
            thread->m_pass = std::max(thread->m_pass, m_virtualTime);
        }
    }
}

Thread* ThreadScheduler::pickNext() const
{
    Thread* next = nullptr;
    for (Thread* thread : m_threads) {
        if (thread->ready() && (next == nullptr || thread->m_pass < next->m_pass))
            next = thread;
    }
    return next;
}

void ThreadScheduler::runTurn(Thread* thread)
{
    m_virtualTime = std::max(m_virtualTime, thread->m_pass);
    thread->m_pass += stride(thread);
    // Keeps a timer armed during the turn: should the thread open a modal loop, the others get
    // their turns inside it.
    reschedule();
    // The thread may end and be deleted during its turn: not touched after this.
    thread->resumeFiber();
}

void ThreadScheduler::tick()
{
    const auto sliceEnd = Clock::now() + kSlice;
    wakeSleepers();
    while (Thread* next = pickNext()) {
        runTurn(next);
        if (Clock::now() >= sliceEnd)
            break;
        wakeSleepers();
    }
    reschedule();
}

void ThreadScheduler::runPass()
{
    wakeSleepers();
    std::vector<Thread*> order;
    for (Thread* thread : m_threads) {
        if (thread->ready())
            order.push_back(thread);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Thread* a, const Thread* b) { return a->m_pass < b->m_pass; });
    for (Thread* thread : order) {
        // An earlier turn of this pass may have ended, killed or suspended it.
        if (isRunning(thread) && thread->ready())
            runTurn(thread);
    }
    reschedule();
}

} // namespace fw
