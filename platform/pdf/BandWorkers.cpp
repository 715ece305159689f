#include "pdf/BandWorkers.h"

#include <algorithm>
#include <atomic>

struct BandWorkers::Job {
    const std::function<void(int)>* task = nullptr;
    int count = 0;
    std::atomic<int> next{0};
    // Guarded by the pool's mutex.
    int finished = 0;
    std::condition_variable allDone;
};

BandWorkers& BandWorkers::instance()
{
    static BandWorkers workers;
    return workers;
}

BandWorkers::BandWorkers()
{
    // The caller of run() is one of the workers, so the pool adds one thread fewer than the
    // machine has cores.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned extra = std::min(cores, 64u) - 1;
    m_threads.reserve(extra);
    for (unsigned i = 0; i < extra; ++i)
        m_threads.emplace_back([this] { workerLoop(); });
}

BandWorkers::~BandWorkers()
{
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

// Takes and does one item of the job; false when none was left to take.
bool BandWorkers::doOne(Job& job)
{
    const int index = job.next.fetch_add(1);
    if (index >= job.count)
        return false;
    (*job.task)(index);
    return true;
}

void BandWorkers::run(int count, const std::function<void(int)>& task)
{
    if (count <= 0)
        return;
    auto job = std::make_shared<Job>();
    job->task = &task;
    job->count = count;
    if (count > 1 && !m_threads.empty()) {
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            m_jobs.push_back(job);
        }
        m_wake.notify_all();
    }
    int mine = 0;
    while (doOne(*job))
        ++mine;
    std::unique_lock<std::mutex> lock(m_mutex);
    job->finished += mine;
    job->allDone.wait(lock, [&] { return job->finished == job->count; });
    // Workers drop a job from the queue once it has nothing left to take, but only when they
    // look at it; make sure it does not linger after it is done.
    const auto it = std::find(m_jobs.begin(), m_jobs.end(), job);
    if (it != m_jobs.end())
        m_jobs.erase(it);
}

void BandWorkers::workerLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping)
            return;
        // Holding a reference keeps the job alive even if its caller finishes meanwhile.
        const std::shared_ptr<Job> job = m_jobs.front();
        lock.unlock();
        int done = 0;
        while (doOne(*job))
            ++done;
        lock.lock();
        if (!m_jobs.empty() && m_jobs.front() == job)
            m_jobs.pop_front();
        if (done > 0) {
            job->finished += done;
            if (job->finished == job->count)
                job->allDone.notify_all();
        }
    }
}
