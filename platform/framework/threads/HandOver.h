#pragma once
// Internal to the cooperative threads: ThreadSanitizer sees only the synchronisation of code
// built with it. Qt's thread pool and its event queue hand objects from one OS thread to
// another inside Qt, which is built without it, so the sanitizer would take every later use
// of such an object on the other thread for a race with its making. The sender hands the
// object over once it is complete, the receiver takes it over before its first use, and the
// sanitizer then orders the two. Without the sanitizer these cost nothing.

#include "framework/threads/ThreadSanitizer.h"

namespace fw {

// On the sending thread, after the last change to `object` and before Qt passes it on.
inline void handOver([[maybe_unused]] const void* object)
{
#ifdef QV_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(object));
#endif
}

// On the receiving thread, before the first use of `object`.
inline void takeOver([[maybe_unused]] const void* object)
{
#ifdef QV_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(object));
#endif
}

} // namespace fw
