/*
 * A flag and a list of callbacks share one mutex, so a callback registered around the moment of
 * cancelling is not missed: cancel() runs it from the list, or whenCancelled runs it directly.
 */
#include "framework/base/Cancellation.h"

#include <utility>

namespace fw {

void Cancellation::cancel()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The exchange returns the old value, so only the first call reaches the hooks.
    if (m_cancelled.exchange(true, std::memory_order_acq_rel))
        return;
    for (const auto& hook : m_hooks)
        hook();
}

Cancellation::Hook Cancellation::whenCancelled(std::function<void()> onCancel)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_cancelled.load(std::memory_order_acquire)) {
        onCancel();
        return {};
    }
    m_hooks.push_back(std::move(onCancel));
    return Hook(this, std::prev(m_hooks.end()));
}

Cancellation::Hook::Hook(Hook&& other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)), m_entry(other.m_entry)
{
}

void Cancellation::Hook::release()
{
    // A moved-from hook has no owner, so the entry is erased only once.
    if (!m_owner)
        return;
    const std::lock_guard<std::mutex> lock(m_owner->m_mutex);
    m_owner->m_hooks.erase(m_entry);
    m_owner = nullptr;
}

} // namespace fw
