#include "framework/base/LiveObjects.h"

#include <malloc.h>
#include <map>
#include <mutex>

namespace fw {

namespace {

struct Entry {
    QString className;
    LiveObjects::RefCounter refCounter;
};

struct Registry {
    std::mutex mutex;
    quint64 nextId = 1;
    std::map<quint64, Entry> entries; // ordered by id, so by registration
};

// Never destroyed: objects may still unregister while static destructors run at exit.
Registry& registry()
{
    static auto* instance = new Registry;
    return *instance;
}

} // namespace

quint64 LiveObjects::add(const QString& className, RefCounter refCounter)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    const quint64 id = r.nextId++;
    r.entries.emplace(id, Entry{className, std::move(refCounter)});
    return id;
}

void LiveObjects::remove(quint64 id)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.entries.erase(id);
}

int LiveObjects::count()
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    return static_cast<int>(r.entries.size());
}

std::vector<LiveObjectInfo> LiveObjects::snapshot()
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    std::vector<LiveObjectInfo> result;
    result.reserve(r.entries.size());
    // The counters run under the lock: an object unregisters (and so waits here) before its
    // own parts are gone, so a counter never reads a destroyed object.
    for (const auto& [id, entry] : r.entries)
        result.push_back({id, entry.className, entry.refCounter ? entry.refCounter() : 1});
    return result;
}

qint64 LiveObjects::bytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks) + static_cast<qint64>(info.hblkhd);
}

} // namespace fw
