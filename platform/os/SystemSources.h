#pragma once
// Where the system description is read from: a root folder under which /etc and /proc are
// looked up, and the kernel's names. The live system by default; tests point the root at a
// folder of fixture files and give a fixed kernel.

#include "os/KernelInfo.h"

#include <QString>
#include <chrono>

namespace os {

struct SystemSources {
    QString root = QStringLiteral("/");
    KernelInfo kernel = KernelInfo::current();
    // The longest the host description may take; what is not gathered by then is left out.
    std::chrono::milliseconds timeout{2000};

    // `relative` without a leading slash, e.g. "etc/os-release".
    QString path(const QString& relative) const;
};

} // namespace os
