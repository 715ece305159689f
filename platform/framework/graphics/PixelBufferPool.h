#pragma once
// Keeps a few recently freed large pixel buffers for the next pictures of a similar size.
// The engine makes several full-page pictures (tens of megabytes each) for every page it
// renders, and touching the pages of a freshly allocated buffer of that size costs far more
// than the drawing itself; a buffer that was used before is already mapped. Small buffers
// are not kept: the allocator serves them cheaply.
//
// Thread-safe: pictures are made and freed on worker threads as well as on the main thread.
// A buffer comes back with whatever its last user left in it; the caller initialises it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace fw {

class PixelBufferPool {
public:
    struct Buffer {
        std::unique_ptr<std::uint8_t[]> data;
        std::size_t capacity = 0; // bytes usable at data
        explicit operator bool() const { return data != nullptr; }
    };

    // Buffers of fewer than keepFromBytes bytes are never kept; at most keepAtMostBytes
    // bytes are kept in all, the least recently freed buffers going first.
    PixelBufferPool(std::size_t keepFromBytes, std::size_t keepAtMostBytes);
    PixelBufferPool(const PixelBufferPool&) = delete;
    PixelBufferPool& operator=(const PixelBufferPool&) = delete;

    // The pool every picture uses.
    static PixelBufferPool& shared();

    // A buffer of at least `bytes` bytes: a kept one when one fits without wasting much,
    // else a new one. Empty when the memory cannot be had even after the kept buffers were
    // given back to the system.
    Buffer take(std::size_t bytes);

    // Takes a buffer back; keeps it or frees it.
    void give(Buffer buffer);

    // Frees every kept buffer.
    void clear();

    std::size_t keptBytes() const;
    std::size_t keptCount() const;

private:
    // How much larger than asked a kept buffer may be and still be handed out: pages of one
    // document differ a little in size, but a buffer twice the size would tie up memory.
    static bool fits(std::size_t capacity, std::size_t bytes)
    {
        return capacity >= bytes && capacity - bytes <= bytes / 4;
    }

    const std::size_t m_keepFromBytes;
    const std::size_t m_keepAtMostBytes;
    mutable std::mutex m_mutex;
    std::deque<Buffer> m_kept; // least recently freed first
    std::size_t m_keptBytes = 0;
};

} // namespace fw
