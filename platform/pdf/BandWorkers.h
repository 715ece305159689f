#pragma once
// A small pool of OS threads, one per core, that draws the bands of a page in parallel. The
// threads live as long as the process, so their MuPDF contexts and scratch buffers are made
// once and reused for every page.
//
// run() also works on the calling thread: it takes bands like any worker, so a call makes
// progress even when the pool is busy with another page (two render threads, or a call from
// a worker itself), and it never waits for work that nobody is doing.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class BandWorkers {
public:
    static BandWorkers& instance();

    // Calls task(i) once for every i in 0..count-1, spread over the pool and this thread,
    // and returns when all calls have returned. The task must not throw.
    void run(int count, const std::function<void(int)>& task);

    int threadCount() const { return static_cast<int>(m_threads.size()) + 1; }

    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

private:
    struct Job;

    BandWorkers();
    void workerLoop();
    static bool doOne(Job& job);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Job>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
