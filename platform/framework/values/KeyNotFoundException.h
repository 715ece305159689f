#pragma once
// Raised when a Dictionary is asked for the value of a key it does not hold. Callers that
// expect a key may be missing use Lookup or HasKey instead.

#include "framework/base/UnhandledException.h"

namespace fw {

class KeyNotFoundException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

} // namespace fw
