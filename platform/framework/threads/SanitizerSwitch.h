#pragma once
// Internal to the cooperative threads: AddressSanitizer must be told about every switch from
// one stack to another, or it takes the fiber's frames for overflows of the stack it believes
// to be on and reports false stack-buffer errors. Without the sanitizer these cost nothing.

#include "framework/threads/StackBounds.h"

#if defined(QV_ASAN) || defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define QV_FIBER_ASAN 1
#endif

namespace fw {

// Call just before jumping to the stack `to`. `fakeStack` keeps this stack's fake frames
// (stack-use-after-return detection) until control comes back; pass nullptr when the current
// stack is being left for good, so they are released.
inline void beginStackSwitch([[maybe_unused]] void** fakeStack, [[maybe_unused]] const StackBounds& to)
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

} // namespace fw
