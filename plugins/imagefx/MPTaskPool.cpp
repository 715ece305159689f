#include "MPTaskPool.h"

#include <algorithm>

MPTaskPool& MPTaskPool::shared()
{
    static MPTaskPool pool(coreCount() - 1);
    return pool;
}

int MPTaskPool::coreCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

MPTaskPool::MPTaskPool(int helperThreads)
{
    for (int i = 0; i < helperThreads; ++i)
        m_helpers.emplace_back([this] { helperLoop(); });
}

MPTaskPool::~MPTaskPool()
{
    {
        // The helpers go on serving those callers' jobs meanwhile.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_callersGone.wait(lock, [this] { return m_callers == 0; });
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& helper : m_helpers)
        helper.join();
}

bool MPTaskPool::claim(Job*& job, int& index)
{
    if (m_jobs.empty())
        return false;
    job = m_jobs.front();
    index = job->next++;
    // The job leaves the queue with its last index, so no thread can claim from it after
    // its caller has returned and freed it.
    if (job->next == job->count)
        m_jobs.pop_front();
    return true;
}

void MPTaskPool::finish(Job& job)
{
    std::lock_guard<std::mutex> lock(job.mutex);
    if (++job.done == job.count)
        job.finished.notify_one();
}

void MPTaskPool::run(int count, const std::function<void(int)>& work)
{
    if (count <= 0)
        return;
    if (count == 1 || m_helpers.empty()) {
        for (int i = 0; i < count; ++i)
            work(i);
        return;
    }
    Job job;
    job.work = &work;
    job.count = count;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(&job);
        ++m_callers;
    }
    m_wake.notify_all();

    // The caller takes ranges of its own job only: another caller's job may be long, and
    // this one returns as soon as its own ranges are done.
    for (;;) {
        int index = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (job.next == job.count)
                break;
            index = job.next++;
            if (job.next == job.count)
                m_jobs.erase(std::find(m_jobs.begin(), m_jobs.end(), &job));
        }
        work(index);
        finish(job);
    }
    {
        std::unique_lock<std::mutex> lock(job.mutex);
        job.finished.wait(lock, [&job] { return job.done == job.count; });
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_callers == 0)
        m_callersGone.notify_all();
}

void MPTaskPool::helperLoop()
{
    for (;;) {
        Job* job = nullptr;
        int index = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                return;
            claim(job, index);
        }
        (*job->work)(index);
        finish(*job);
    }
}
