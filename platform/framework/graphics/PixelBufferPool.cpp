#include "framework/graphics/PixelBufferPool.h"

#include <new>
#include <vector>

namespace fw {

namespace {
// Full pages at print resolutions are 30 to 40 MB; four of them cover one page's worth of
// pictures without holding on to much when the program is idle.
constexpr std::size_t kSharedKeepFrom = std::size_t{4} << 20;
constexpr std::size_t kSharedKeepAtMost = std::size_t{160} << 20;

PixelBufferPool::Buffer allocate(std::size_t bytes)
{
    PixelBufferPool::Buffer buffer;
    buffer.data.reset(new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes]);
    buffer.capacity = buffer.data ? bytes : 0;
    return buffer;
}
} // namespace

PixelBufferPool::PixelBufferPool(std::size_t keepFromBytes, std::size_t keepAtMostBytes)
    : m_keepFromBytes(keepFromBytes), m_keepAtMostBytes(keepAtMostBytes)
{
}

PixelBufferPool& PixelBufferPool::shared()
{
    // Never destroyed: pictures held by globals are freed after static objects go away at
    // exit, and each of them hands its buffer back here.
    static auto* pool = new PixelBufferPool(kSharedKeepFrom, kSharedKeepAtMost);
    return *pool;
}

PixelBufferPool::Buffer PixelBufferPool::take(std::size_t bytes)
{
    if (bytes >= m_keepFromBytes) {
        std::lock_guard lock(m_mutex);
        auto best = m_kept.end();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            const bool better = best == m_kept.end() || it->capacity < best->capacity;
            if (fits(it->capacity, bytes) && better)
                best = it;
        }
        if (best != m_kept.end()) {
            Buffer buffer = std::move(*best);
            m_kept.erase(best);
            m_keptBytes -= buffer.capacity;
            return buffer;
        }
    }
    Buffer buffer = allocate(bytes);
    if (!buffer) {
        // Memory is short: what the pool holds is worth more to the system than to us.
        clear();
        buffer = allocate(bytes);
    }
    return buffer;
}

void PixelBufferPool::give(Buffer buffer)
{
    if (!buffer || buffer.capacity < m_keepFromBytes || buffer.capacity > m_keepAtMostBytes)
        return;
    std::vector<Buffer> dropped; // freed after the lock is released
    {
        std::lock_guard lock(m_mutex);
        m_keptBytes += buffer.capacity;
        m_kept.push_back(std::move(buffer));
        while (m_keptBytes > m_keepAtMostBytes) {
            m_keptBytes -= m_kept.front().capacity;
            dropped.push_back(std::move(m_kept.front()));
            m_kept.pop_front();
        }
    }
}

void PixelBufferPool::clear()
{
    std::deque<Buffer> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_kept);
        m_keptBytes = 0;
    }
}

std::size_t PixelBufferPool::keptBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_keptBytes;
}

std::size_t PixelBufferPool::keptCount() const
{
    std::lock_guard lock(m_mutex);
    return m_kept.size();
}

} // namespace fw
