#pragma once
// A member that keeps its owner listed in the live-object registry for exactly the owner's
// lifetime. Declare it after whatever the reference counter reads.

#include "framework/base/LiveObjects.h"

namespace fw {

class LiveObject {
public:
    explicit LiveObject(const QString& className, LiveObjects::RefCounter refCounter = {});
    ~LiveObject();
    // A copy of an object is another object; it gets its own entry only through its own
    // constructor, so the member is neither copied nor moved.
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;

    quint64 id() const { return m_id; }

private:
    quint64 m_id;
};

} // namespace fw
