#pragma once
// Raised when a Collection is asked for an item index it does not have.

#include "framework/base/UnhandledException.h"

namespace fw {

class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

} // namespace fw
