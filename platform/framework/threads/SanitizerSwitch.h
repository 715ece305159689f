#pragma once
// Internal to the cooperative threads: the sanitizers must be told about every switch from one
// stack to another. AddressSanitizer otherwise takes the fiber's frames for overflows of the
// stack it believes to be on and reports false stack-buffer errors; ThreadSanitizer keeps a
// call stack and a history per fiber, and otherwise pops the frames of one stack off another's
// record until it crashes. Without the sanitizers these cost nothing.

#include "framework/threads/StackBounds.h"
#include "framework/threads/ThreadSanitizer.h"

#if defined(QV_ASAN) || defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define QV_FIBER_ASAN 1
#endif

namespace fw {

// Call just before jumping to the stack `to`. `fakeStack` keeps this stack's fake frames
// (stack-use-after-return detection) until control comes back; pass nullptr when the current
// stack is being left for good, so they are released.
inline void beginStackSwitch([[maybe_unused]] void** fakeStack,
                             [[maybe_unused]] const StackBounds& to)
{
#ifdef QV_FIBER_ASAN
    __sanitizer_start_switch_fiber(fakeStack, to.bottom, to.size);
#endif
}

// Call first thing after arriving on a stack; `from` receives the stack that was left, which
// is where a later switch back has to go.
inline void endStackSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] StackBounds* from)
{
#ifdef QV_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, from ? &from->bottom : nullptr,
                                    from ? &from->size : nullptr);
#endif
}

// ThreadSanitizer's record of one fiber: made for each run of a thread, destroyed once the
// fiber has ended and control is back on another stack (never the record in use). Null, and
// never looked at, without the sanitizer.
inline void* newRaceFiber()
{
#ifdef QV_THREAD_SANITIZER
    return __tsan_create_fiber(0);
#else
    return nullptr;
#endif
}

inline void deleteRaceFiber([[maybe_unused]] void* fiber)
{
#ifdef QV_THREAD_SANITIZER
    if (fiber)
        __tsan_destroy_fiber(fiber);
#endif
}

// The record of the stack the caller is on (the OS thread's own outside any fiber).
inline void* currentRaceFiber()
{
#ifdef QV_THREAD_SANITIZER
    return __tsan_get_current_fiber();
#else
    return nullptr;
#endif
}

// Call just before jumping to the stack whose record is `to`, and with nothing but the jump
// between the two. The switch orders everything before it before everything after it, as it
// is on one OS thread.
inline void switchRaceFiber([[maybe_unused]] void* to)
{
#ifdef QV_THREAD_SANITIZER
    __tsan_switch_to_fiber(to, 0);
#endif
}

} // namespace fw
