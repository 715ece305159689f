#include "framework/threads/FiberStack.h"

#include "framework/threads/SanitizerSwitch.h"

#include <boost/context/protected_fixedsize_stack.hpp>
#include <mutex>
#include <vector>

#ifdef QV_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace fw {

namespace {

// Stacks of ended fibers kept for the next ones. A render request starts a fiber, and mapping
// a stack with its guard page and unmapping it again (which interrupts every core the
// process runs on) cost more than a tenth of a millisecond on every page turn. A few cover
// the render thread, the check and the odd thread of the program's own.
constexpr std::size_t kKeptStacks = 4;

class KeptStacks {
public:
    bool take(boost::context::stack_context& stack)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stacks.empty())
            return false;
        stack = m_stacks.back();
        m_stacks.pop_back();
        return true;
    }

    bool give(const boost::context::stack_context& stack)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stacks.size() >= kKeptStacks)
            return false;
        m_stacks.push_back(stack);
        return true;
    }

private:
    std::mutex m_mutex;
    std::vector<boost::context::stack_context> m_stacks;
};

KeptStacks& keptStacks()
{
    // Never destroyed: fibers may end while the program's static objects go away.
    static auto* const kept = new KeptStacks;
    return *kept;
}

} // namespace

boost::context::stack_context FiberStack::allocate()
{
    boost::context::stack_context stack;
    if (!keptStacks().take(stack))
        stack = boost::context::protected_fixedsize_stack(kSize).allocate();
    m_bounds->bottom = static_cast<char*>(stack.sp) - stack.size;
    m_bounds->size = stack.size;
    return stack;
}

void FiberStack::deallocate(boost::context::stack_context& stack) noexcept
{
#ifdef QV_FIBER_ASAN
    // A fiber's last frames are abandoned rather than returned from, so their redzones stay
    // poisoned; whatever the pages are used for next must not inherit that.
    __asan_unpoison_memory_region(static_cast<char*>(stack.sp) - stack.size, stack.size);
#endif
    if (!keptStacks().give(stack))
        boost::context::protected_fixedsize_stack(kSize).deallocate(stack);
}

} // namespace fw
