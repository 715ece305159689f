#pragma once
// Internal to the cooperative threads: hands out the turns.

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <vector>

namespace fw {

class Thread;

// Gives the running threads their turns on the GUI thread, from the event loop: a zero-interval
// timer while some thread is ready (so threads also get turns inside nested modal loops), a
// single-shot timer to the earliest wake-up while only sleepers remain, and no timer while
// nothing can run, so an idle program uses no processor.
//
// Turns follow stride scheduling: each turn advances a thread's pass by a stride inversely
// proportional to its priority, and the least pass goes next, so shares follow the priorities
// and every ready thread's turn comes. Equal priorities take turns in the order they started.
class ThreadScheduler {
public:
    static ThreadScheduler& instance();

    ThreadScheduler(const ThreadScheduler&) = delete;
    ThreadScheduler& operator=(const ThreadScheduler&) = delete;

    void add(Thread* thread);
    void remove(Thread* thread);
    // The thread may be ready again after a wait or suspension: it joins at the current pass,
    // so time spent waiting earns it no burst of turns.
    void catchUp(Thread* thread);
    // Arms the timer for what the threads' states now call for.
    void reschedule();
    // One turn at most for each thread that is ready now, in pass order; the main thread's yield.
    void runPass();

    // Whether the caller is on the thread that runs the cooperative threads.
    static bool onSchedulingThread();

private:
    ThreadScheduler();

    void tick();
    void runTurn(Thread* thread);
    Thread* pickNext() const;
    void wakeSleepers();
    bool isRunning(const Thread* thread) const;
    static std::uint64_t stride(const Thread* thread);

    std::vector<Thread*> m_threads;  // running threads, in the order they started
    std::uint64_t m_virtualTime = 0; // the pass of the latest turn
    QTimer m_timer;
};

} // namespace fw
