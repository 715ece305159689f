#pragma once
// Internal to the cooperative threads.

namespace fw {

// The C++ runtime keeps, per OS thread, the list of exceptions being handled (innermost catch
// first) and the number of exceptions in flight. All fibers share one OS thread, so a fiber
// that yields inside a catch block, or in a destructor while an exception unwinds, would
// otherwise see and disturb another fiber's entries: std::current_exception(), a rethrow or
// the end of a catch block would act on the wrong exception. Each stack keeps its own copy,
// exchanged with the runtime's whenever control passes to a fiber and back.
class ExceptionState {
public:
    // Puts this state into the runtime and keeps the runtime's previous state in its place.
    void exchangeWithRuntime() noexcept;

private:
    // Layout of the Itanium C++ ABI's __cxa_eh_globals, which libstdc++ follows.
    void* m_caughtExceptions = nullptr;
    unsigned int m_uncaughtExceptions = 0;
};

} // namespace fw
