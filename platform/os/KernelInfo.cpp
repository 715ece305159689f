/*
 * Asks uname for the running kernel and decodes four of its texts from the local 8-bit encoding.
 */
#include "os/KernelInfo.h"

#include <sys/utsname.h>

namespace os {

KernelInfo KernelInfo::current()
{
    struct utsname name {};
    if (uname(&name) != 0)
        return {};
    return {QString::fromLocal8Bit(name.sysname), QString::fromLocal8Bit(name.release),
            QString::fromLocal8Bit(name.version), QString::fromLocal8Bit(name.machine)};
}

} // namespace os
