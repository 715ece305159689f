#pragma once
// Internal to the cooperative threads.

#include "framework/threads/StackBounds.h"

#include <boost/context/stack_context.hpp>

namespace fw {

// Stack allocator for one thread's fiber (Boost.Context's StackAllocator concept). The stack
// has a guard page below it, so a runaway recursion faults at once instead of overwriting the
// heap. It reports where the stack lies, which the sanitizer annotations need on every switch.
// The stacks of ended fibers are kept (a few) for the next fibers rather than unmapped.
class FiberStack {
public:
    // Deep work (page rendering, comparing) runs on worker threads, not on fiber stacks; the
    // fibers run event handlers and listener calls, for which this is ample.
    static constexpr std::size_t kSize = 256 * 1024;

    explicit FiberStack(StackBounds* bounds) : m_bounds(bounds) {}

    boost::context::stack_context allocate();
    void deallocate(boost::context::stack_context& stack) noexcept;

private:
    StackBounds* m_bounds;
};

} // namespace fw
