#pragma once
// The host description of the bug report, one fact a line: the kernel, the processor model,
// how many processors are available and the main memory. Gathered by reading the system's
// files directly (no program is run) within the sources' time-out.

#include "os/SystemSources.h"

#include <QString>

namespace os {

class HostDescription {
public:
    // Each line ends with a line feed; a fact that cannot be read, or is not reached before
    // the time-out, is left out.
    static QString text(const SystemSources& sources = {});

    // The processor model of a cpuinfo text ("model name", else "Hardware", else "cpu");
    // empty when there is none.
    static QString cpuModel(const QByteArray& cpuinfo);
    // The number of processors in a kernel CPU list such as "0-3,6,8-9"; 0 when unreadable.
    static int cpuCount(const QByteArray& cpuList);
    // MemTotal of a meminfo text in bytes; 0 when missing.
    static qint64 memoryBytes(const QByteArray& meminfo);
};

} // namespace os
