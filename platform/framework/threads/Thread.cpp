#include "framework/threads/Thread.h"

#include "framework/base/ClassRegistry.h"
#include "framework/base/UnhandledException.h"
#include "framework/threads/FiberStack.h"
#include "framework/threads/SanitizerSwitch.h"
#include "framework/threads/ThreadScheduler.h"
#include "framework/threads/ThreadUnwind.h"
#include "framework/threads/WorkerJob.h"

#include <QThread>
#include <algorithm>

namespace fw {
namespace {

// The fiber whose stack the GUI thread is on; worker OS threads never have one.
thread_local Thread* t_onStack = nullptr;

int eventLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

Thread::~Thread()
{
    if (m_active)
        qFatal("A cooperative thread was destroyed while its body was still on the stack");
    m_restartPending = false;
    Kill();
}

void Thread::Run()
{
    if (m_running) {
        if (m_killRequested) {
            m_restartPending = true;
            return;
        }
        throw RuntimeException(QStringLiteral("The thread is already running."));
    }
    start();
}

void Thread::start()
{
    m_fiber = boost::context::fiber(
        std::allocator_arg, FiberStack(&m_stack),
        [this](boost::context::fiber&& caller) { return fiberMain(std::move(caller)); });
    m_raceFiber = newRaceFiber();
    m_running = true;
    m_finished = false;
    m_suspended = false;
    m_killRequested = false;
    m_wait = Wait::None;
    m_error = nullptr;
    m_keepAlive = weak_from_this().lock();
    ThreadScheduler::instance().add(this);
}

boost::context::fiber Thread::fiberMain(boost::context::fiber&& caller)
{
    endStackSwitch(nullptr, &m_callerStack);
    m_caller = std::move(caller);
    try {
        if (!m_killRequested)
            Event_Run();
    } catch (const ThreadUnwind&) {
        // Killed: the stack has unwound, which was the point.
    } catch (...) {
        // Reported by the resumer once this stack is gone (finishRun).
        m_error = std::current_exception();
    }
    m_finished = true;
    beginStackSwitch(nullptr, m_callerStack);
    // The race detector's record stays this fiber's while its last frames are left; the
    // resumer switches it back (switchIn).
    return std::move(m_caller);
}

void Thread::resumeFiber()
{
    switchIn();
    if (m_finished)
        finishRun();
}

void Thread::switchIn()
{
    Thread* const outer = t_onStack;
    t_onStack = this;
    m_active = true;
    m_loopLevel = eventLoopLevel();
    m_exceptions.exchangeWithRuntime();
    m_raceCaller = currentRaceFiber();
    void* fakeStack = nullptr;
    beginStackSwitch(&fakeStack, m_stack);
    switchRaceFiber(m_raceFiber);
    m_fiber = std::move(m_fiber).resume();
    // A fiber that yielded switched the record back before it jumped; one that ended could
    // not, as frames of its own stack were still to be left after its last line.
    if (m_finished)
        switchRaceFiber(m_raceCaller);
    endStackSwitch(fakeStack, nullptr);
    m_exceptions.exchangeWithRuntime();
    m_active = false;
    t_onStack = outer;
}

void Thread::switchOut()
{
    void* fakeStack = nullptr;
    beginStackSwitch(&fakeStack, m_callerStack);
    switchRaceFiber(m_raceCaller);
    m_caller = std::move(m_caller).resume();
    // The next resumer may be another stack than the last one (a Kill from another thread).
    endStackSwitch(fakeStack, &m_callerStack);
}

void Thread::pause(Wait why)
{
    if (stopIfKilled())
        return;
    m_wait = why;
    ThreadScheduler::instance().reschedule();
    switchOut();
    m_wait = Wait::None;
    stopIfKilled();
}

bool Thread::stopIfKilled() const
{
    if (!m_killRequested)
        return false;
    if (std::uncaught_exceptions() == 0)
        throw ThreadUnwind{};
    return true;
}

void Thread::finishRun()
{
    // The fiber has ended and this is another stack: its record can go.
    deleteRaceFiber(std::exchange(m_raceFiber, nullptr));
    ThreadScheduler::instance().remove(this);
    m_running = false;
    m_wait = Wait::None;
    m_suspended = false;
    m_killRequested = false;
    const std::exception_ptr error = std::exchange(m_error, nullptr);
    // Dropped at the end of this function, which may delete this object: no member access after.
    const std::shared_ptr<Thread> keepAlive = std::move(m_keepAlive);
    if (std::exchange(m_restartPending, false))
        start();
    // An exception the application declines ends the event loop there.
    if (error)
        handleUnhandledException(error);
}

void Thread::Kill()
{
    if (!m_running)
        return;
    m_restartPending = false;
    m_killRequested = true;
    if (current() == this) {
        stopIfKilled();
        return;
    }
    if (m_active)
        return;
    resumeFiber();
}

void Thread::Suspend()
{
    if (!m_running)
        return;
    m_suspended = true;
    if (current() == this)
        pause(Wait::None);
    else
        ThreadScheduler::instance().reschedule();
}

void Thread::Resume()
{
    if (!m_running || !m_suspended)
        return;
    m_suspended = false;
    ThreadScheduler::instance().catchUp(this);
}

void Thread::Sleep(int ms, bool wakeEarly)
{
    if (current() != this)
        throw RuntimeException(QStringLiteral("Only the thread itself can sleep."));
    m_wakeAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    m_wakeEarly = wakeEarly;
    pause(ms > 0 ? Wait::Sleep : Wait::None);
}

Thread::State Thread::state() const
{
    if (!m_running)
        return State::NotRunning;
    if (m_suspended)
        return State::Suspended;
    switch (m_wait) {
    case Wait::Sleep:
        return State::Sleeping;
    case Wait::Worker:
        return State::Waiting;
    case Wait::None:
        break;
    }
    return State::Running;
}

Thread* Thread::current()
{
    Thread* const onStack = t_onStack;
    return onStack != nullptr && eventLoopLevel() <= onStack->m_loopLevel ? onStack : nullptr;
}

bool Thread::ready() const
{
    return m_running && !m_finished && !m_active && !m_suspended && m_wait == Wait::None;
}

void Thread::waitForWorker(std::function<void()> work)
{
    if (Thread* const self = current())
        self->waitOnWorker(std::move(work));
    else
        work();
}

void Thread::waitOnWorker(std::function<void()> work)
{
    stopIfKilled();
    // While an exception unwinds this stack the wait could not be given up by a Kill (the
    // unwind exception cannot be thrown on top), so the work runs here instead.
    if (std::uncaught_exceptions() > 0) {
        work();
        return;
    }
    WorkerJob::start(std::move(work))->wait();
}

void Thread::waitForJob(WorkerJob& job)
{
    stopIfKilled();
    if (job.isDone())
        return;
    if (std::uncaught_exceptions() > 0) {
        job.block();
        return;
    }
    job.m_waiter = this;
    // A kill unwinds through here: the late completion then finds no waiter.
    struct ForgetWaiter {
        WorkerJob& job;
        ~ForgetWaiter() { job.m_waiter = nullptr; }
    } forgetWaiter{job};
    while (!job.isDone())
        pause(Wait::Worker);
}

void Thread::workerDone()
{
    m_wait = Wait::None;
    ThreadScheduler::instance().catchUp(this);
}

const ClassInfo& Thread::classInfo()
{
    static const ClassInfo& registered = []() -> const ClassInfo& {
        ClassInfo info;
        info.name = "Thread";
        info.methods = {{"Run", "()"},
                        {"Suspend", "()"},
                        {"Resume", "()"},
                        {"Sleep", "(ms as Integer, wakeEarly as Boolean)"},
                        {"Kill", "()"}};
        info.properties = {{"Priority", "Integer"}};
        return ClassRegistry::instance().add(std::move(info));
    }();
    return registered;
}

} // namespace fw
