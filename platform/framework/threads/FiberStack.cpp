#include "framework/threads/FiberStack.h"

#include "framework/threads/SanitizerSwitch.h"

#include <boost/context/protected_fixedsize_stack.hpp>

#ifdef QV_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace fw {

boost::context::stack_context FiberStack::allocate()
{
    auto stack = boost::context::protected_fixedsize_stack(kSize).allocate();
    m_bounds->bottom = static_cast<char*>(stack.sp) - stack.size;
    m_bounds->size = stack.size;
    return stack;
}

void FiberStack::deallocate(boost::context::stack_context& stack) noexcept
{
#ifdef QV_FIBER_ASAN
    // A fiber's last frames are abandoned rather than returned from, so their redzones stay
    // poisoned; whatever the pages are mapped for next must not inherit that.
    __asan_unpoison_memory_region(static_cast<char*>(stack.sp) - stack.size, stack.size);
#endif
    boost::context::protected_fixedsize_stack(kSize).deallocate(stack);
}

} // namespace fw
