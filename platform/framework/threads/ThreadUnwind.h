#pragma once
// Internal to the cooperative threads.

namespace fw {

// Thrown at a thread's switch point when the thread has been killed, so that its stack unwinds
// and every destructor on it runs. Deliberately not derived from std::exception: handlers for
// the program's own failures (catch (const std::exception&)) must not stop a Kill. The entry
// of the thread's fiber catches it.
struct ThreadUnwind {};

} // namespace fw
