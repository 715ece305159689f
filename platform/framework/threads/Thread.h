#pragma once
// The framework's cooperative threads. A Thread is a fiber with a stack of its own that runs on
// the GUI thread: it switches only where it yields, sleeps or waits for a worker, so threads
// and the user interface never run at the same time and share data without locks. Long work
// (page rendering) goes to worker OS threads through runOnWorker while the fiber waits.
//
// A subclass overrides Event_Run with the thread's body; Run starts it, the scheduler gives it
// turns from the event loop, and it ends when Event_Run returns or the thread is killed. The
// object can be run again once it has ended or been killed.
//
// Every method is for the GUI thread only.

#include "framework/threads/ExceptionState.h"
#include "framework/threads/StackBounds.h"

#include <boost/context/fiber.hpp>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace fw {

struct ClassInfo;
class WorkerJob;

class Thread : public std::enable_shared_from_this<Thread> {
public:
    enum class State { Running, Waiting, Suspended, Sleeping, NotRunning };

    static constexpr int kDefaultPriority = 5;

    Thread() = default;
    // Kills a thread that is still running, unwinding its stack. Event_Run's frames belong to the
    // subclass, whose members are already gone by then: a subclass whose body uses its members
    // while it waits calls Kill in its own destructor.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts Event_Run on a new fiber; its first turn comes from the event loop, so the caller
    // goes on first. Running an object that is already running is a program error and throws
    // fw::RuntimeException, except right after Kill of a thread that could not unwind at once
    // (see Kill): then the new run starts as soon as the old one has unwound.
    //
    // While it runs, an object owned by a std::shared_ptr keeps itself alive, so its owner may
    // drop it from inside the body (the engine replaces its check thread from within that
    // thread's own hand-back).
    void Run();

    // Stops the thread: its pending yield, sleep or wait throws an internal unwind exception
    // (not a std::exception) that runs every destructor on its stack; the body gets no further
    // turn. From inside the thread itself the unwinding starts at once. A thread that is busy
    // further down the current stack (it opened a modal loop, and the caller runs inside it)
    // cannot be unwound from above; it unwinds at its next switch point and stays running
    // until then. Killing a thread that is not running does nothing.
    void Kill();

    // A suspended thread gets no turns until Resume; a sleep or wait still runs out meanwhile.
    // Suspending the thread from inside itself switches away at once. Both do nothing on a
    // thread that is not running.
    void Suspend();
    void Resume();

    // Gives the processor away for at least `ms` milliseconds; only the thread itself may call
    // it (fw::RuntimeException otherwise). With wakeEarly the thread may wake before the time
    // when no other cooperative thread is ready to run. `ms` <= 0 is a plain yield.
    void Sleep(int ms, bool wakeEarly = false);

    // The share of turns: a thread at priority 10 gets ten times the turns of one at priority 1
    // while both are ready, and no ready thread is ever passed over for good. Values below 1
    // count as 1.
    int Priority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }

    // "Anything but NotRunning" means the thread is running. Suspended wins over Sleeping and
    // Waiting.
    State state() const;

    // The thread whose body is running now, or nullptr on the main thread. Code inside an event
    // loop that a thread opened (QEventLoop::exec, as modal dialogs run it) counts as main-thread
    // code: a yield there must not switch that thread away in the middle of the loop.
    static Thread* current();

    // Runs `work` on a worker OS thread while the calling thread waits (state Waiting) and the
    // user interface and other threads go on; an exception from `work` is rethrown here. Outside
    // a thread `work` simply runs on the caller. A thread killed while it waits drops the late
    // result on the floor. Prefer the typed fw::runOnWorker; to start work now and wait for it
    // later, fw::WorkerJob or fw::startOnWorker.
    static void waitForWorker(std::function<void()> work);

    // The class's record in the class registry, registered by the first call; subclasses that
    // register name it as their superclass.
    static const ClassInfo& classInfo();

protected:
    // The thread's body.
    virtual void Event_Run() = 0;

private:
    friend class ThreadScheduler;
    friend class WorkerJob;
    friend void yieldToOtherThreads();

    enum class Wait { None, Sleep, Worker };

    void start();
    boost::context::fiber fiberMain(boost::context::fiber&& caller);
    // Resumer side: runs the fiber up to its next switch point, and settles its end.
    void resumeFiber();
    void switchIn();
    // Fiber side: back to whoever resumed the fiber.
    void switchOut();
    // Fiber side: waits for `why` (Wait::None: a plain yield), at the next turn after it.
    void pause(Wait why);
    // Throws the unwind exception when the thread has been killed, unless an exception already
    // unwinds its stack (a second one would terminate); returns true in that case.
    bool stopIfKilled() const;
    void waitOnWorker(std::function<void()> work);
    // Fiber side: waits until the job's work has returned (WorkerJob::wait).
    void waitForJob(WorkerJob& job);
    void workerDone();
    void finishRun();
    bool ready() const;

    boost::context::fiber m_fiber;  // the suspended fiber, while it is not on the stack
    boost::context::fiber m_caller; // whoever resumed the fiber, while it is
    StackBounds m_stack;
    StackBounds m_callerStack;
    void* m_raceFiber = nullptr;  // ThreadSanitizer's record of the fiber, during a run
    void* m_raceCaller = nullptr; // and that of the stack that resumed it last
    ExceptionState m_exceptions;  // the other side's exception state while the fiber runs
    std::exception_ptr m_error;   // what escaped the body, reported once the fiber has ended
    std::shared_ptr<Thread> m_keepAlive;

    int m_priority = kDefaultPriority;
    std::uint64_t m_pass = 0; // stride-scheduling position; least goes next
    Wait m_wait = Wait::None;
    std::chrono::steady_clock::time_point m_wakeAt;
    int m_loopLevel = 0; // event-loop depth at which the fiber was last resumed
    bool m_running = false;
    bool m_finished = false; // the body has ended; the resumer settles the rest
    bool m_active = false;   // the fiber is somewhere on the current stack
    bool m_suspended = false;
    bool m_wakeEarly = false;
    bool m_killRequested = false;
    bool m_restartPending = false;
};

} // namespace fw
