#pragma once

namespace fw {

// Lets the other cooperative threads run. Inside a thread, the caller gives up its turn and
// goes on at a later one. On the main thread, every thread that is ready gets at most one turn
// and the call returns; no user events are handled meanwhile. A yield on the main thread made
// while turns are already being given (from an unhandled-exception handler, or inside a modal
// loop a thread opened) gives turns only to the threads not already on the stack. On other OS
// threads (workers) it does nothing.
void yieldToOtherThreads();

} // namespace fw
