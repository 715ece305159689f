#pragma once
// Raised when a file that exists cannot be read or written (no permission, a folder where a
// file was expected, a read error).

#include "framework/base/UnhandledException.h"

namespace fw {

class IOException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

} // namespace fw
