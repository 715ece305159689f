#pragma once
// The operating-system version text of the bug report's "OS Version: " line: the
// distribution's name from os-release and the kernel's name, release and machine.

#include "os/SystemSources.h"

#include <QString>

namespace os {

class OsVersion {
public:
    // "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64 x86_64". Without a usable
    // os-release only the kernel part; empty when nothing is known.
    static QString text(const SystemSources& sources = {});

    // PRETTY_NAME of an os-release text, quotes and escapes removed; NAME and VERSION when it
    // has none; empty when neither is there.
    static QString prettyName(const QByteArray& osRelease);
};

} // namespace os
