#pragma once
// The running kernel as uname(2) names it. A value, so tests can describe any machine.

#include <QString>

namespace os {

struct KernelInfo {
    QString sysname; // "Linux"
    QString release; // "6.1.0-18-amd64"
    QString version; // "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)"
    QString machine; // "x86_64"

    // The running kernel; all fields empty when uname fails.
    static KernelInfo current();
};

} // namespace os
