/*
 * Yields by kind of caller: a cooperative thread pauses itself, the main thread runs one scheduler
 * pass, and other OS threads return at once.
 */
#include "framework/threads/Yield.h"

#include "framework/threads/Thread.h"
#include "framework/threads/ThreadScheduler.h"

namespace fw {

void yieldToOtherThreads()
{
    if (!ThreadScheduler::onSchedulingThread())
        return;
    if (Thread* const self = Thread::current())
        self->pause(Thread::Wait::None);
    else
        ThreadScheduler::instance().runPass();
}

} // namespace fw
