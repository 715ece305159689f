/*
 * Keeps the reference count of a handle in step with the life of its C++ owner: copying retains,
 * moving passes the reference on, and destruction or reset releases it.
 */
#include "framework/plugins/PluginRef.h"

#include "framework/plugins/PluginHandle.h"

#include <utility>

namespace fw {

PluginRef PluginRef::retain(QvObject* object)
{
    PluginHandle::retain(object);
    return PluginRef(object);
}

PluginRef::~PluginRef()
{
    reset();
}

PluginRef::PluginRef(const PluginRef& other) : m_object(other.m_object)
{
    PluginHandle::retain(m_object);
}

PluginRef& PluginRef::operator=(const PluginRef& other)
{
    if (this != &other) {
        PluginHandle::retain(other.m_object);
        reset();
        m_object = other.m_object;
    }
    return *this;
}

PluginRef::PluginRef(PluginRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr))
{
}

PluginRef& PluginRef::operator=(PluginRef&& other) noexcept
{
    // Without this test a move onto itself would release the handle in reset and then store the
    // null left behind.
    if (this != &other) {
        reset();
        m_object = std::exchange(other.m_object, nullptr);
    }
    return *this;
}

QvObject* PluginRef::detach()
{
    return std::exchange(m_object, nullptr);
}

void PluginRef::reset()
{
    PluginHandle::release(std::exchange(m_object, nullptr));
}

} // namespace fw
