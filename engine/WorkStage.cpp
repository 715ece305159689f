/*
 * Passes each point reached to one process-wide watcher, if one is set.
 */
#include "engine/WorkStage.h"

#include <memory>
#include <mutex>

namespace {

std::mutex g_mutex;
std::shared_ptr<const WorkStage::Watcher> g_watcher;

} // namespace

void WorkStage::setWatcher(Watcher watcher)
{
    // An empty function becomes null, which reached() skips.
    auto installed = watcher ? std::make_shared<const Watcher>(std::move(watcher)) : nullptr;
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_watcher = std::move(installed);
}

void WorkStage::reached(Point point, int documentNumber, const fw::Cancellation& request)
{
    // Own reference: the call runs outside the lock, and a watcher replaced meanwhile lives until
    // it returns.
    std::shared_ptr<const Watcher> watcher;
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        watcher = g_watcher;
    }
    if (watcher)
        (*watcher)(point, documentNumber, request);
}
