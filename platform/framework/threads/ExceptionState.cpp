/*
 * Swaps exception bookkeeping in place, so a second exchange on the same OS thread undoes the
 * first.
 */
#include "framework/threads/ExceptionState.h"

#include <cxxabi.h>
#include <utility>

namespace fw {
namespace {

// Field order and types must match the runtime's own struct, which cxxabi.h leaves opaque.
struct RuntimeExceptionGlobals {
    void* caughtExceptions;
    unsigned int uncaughtExceptions;
};

RuntimeExceptionGlobals& runtimeGlobals() noexcept
{
    return *reinterpret_cast<RuntimeExceptionGlobals*>(abi::__cxa_get_globals());
}

} // namespace

void ExceptionState::exchangeWithRuntime() noexcept
{
    auto& runtime = runtimeGlobals();
    std::swap(runtime.caughtExceptions, m_caughtExceptions);
    std::swap(runtime.uncaughtExceptions, m_uncaughtExceptions);
}

} // namespace fw
