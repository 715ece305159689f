#pragma once
// The worker threads of the image-effects bundle: one per processor core but the first
// (the calling thread works too), started on first use and kept for the life of the
// process, so an operation costs no thread start. Several callers may run work at once;
// their ranges queue in order.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MPTaskPool {
public:
    static MPTaskPool& shared();

    explicit MPTaskPool(int helperThreads);
    // Waits for the callers still inside run() before it stops the helpers: the shared pool
    // goes with the exit handlers, which a host's worker thread may outlast.
    ~MPTaskPool();
    MPTaskPool(const MPTaskPool&) = delete;
    MPTaskPool& operator=(const MPTaskPool&) = delete;

    // Processor cores of the machine, at least 1.
    static int coreCount();

    // Calls work(0) ... work(count - 1), each once, on the calling thread and the helpers at
    // the same time, and returns when every call has returned. `work` must not throw.
    void run(int count, const std::function<void(int)>& work);

private:
    struct Job {
        const std::function<void(int)>* work = nullptr;
        int count = 0;
        int next = 0; // next index to hand out; under the pool's mutex
        int done = 0; // finished calls; under `mutex`
        std::mutex mutex;
        std::condition_variable finished;
    };

    // Hands out the next index of the first queued job; false when none is queued.
    bool claim(Job*& job, int& index);
    static void finish(Job& job);
    void helperLoop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_callersGone;
    std::deque<Job*> m_jobs;
    int m_callers = 0; // inside run() with a job of their own
    bool m_stopping = false;
    std::vector<std::thread> m_helpers;
};
