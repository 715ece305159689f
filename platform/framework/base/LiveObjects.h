#pragma once
// The run-time statistics the diagnostics window reports: which framework objects are alive
// (windows, pictures, plug-in objects) and how much heap memory is in use. Objects register
// through a LiveObject member; the registry is safe to use from any thread, since pictures
// are made and freed on worker threads.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace fw {

struct LiveObjectInfo {
    quint64 id = 0; // unique for the life of the process, in registration order
    QString className;
    long refCount = 1;
};

class LiveObjects {
public:
    // Answers how many holders the object has at this moment. Objects that do not know their
    // holders register without one and report 1: their single owner.
    using RefCounter = std::function<long()>;

    static quint64 add(const QString& className, RefCounter refCounter = {});
    static void remove(quint64 id);

    static int count();
    // The live objects in registration order, reference counts read now.
    static std::vector<LiveObjectInfo> snapshot();
    // Heap bytes in use by the process: small blocks plus the separately mapped large ones
    // (picture buffers are mostly the latter).
    static qint64 bytesInUse();
};

} // namespace fw
