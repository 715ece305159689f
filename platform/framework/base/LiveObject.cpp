/*
 * Ties a registry entry to an object's lifetime through the id kept between constructor and
 * destructor.
 */
#include "framework/base/LiveObject.h"

namespace fw {

LiveObject::LiveObject(const QString& className, LiveObjects::RefCounter refCounter)
    : m_id(LiveObjects::add(className, std::move(refCounter)))
{
}

LiveObject::~LiveObject()
{
    LiveObjects::remove(m_id);
}

} // namespace fw
