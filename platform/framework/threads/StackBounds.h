#pragma once
// Internal to the cooperative threads.

#include <cstddef>

namespace fw {

// The memory of one stack, lowest address first, as AddressSanitizer wants it described on
// every switch between stacks.
struct StackBounds {
    const void* bottom = nullptr;
    std::size_t size = 0;
};

} // namespace fw
