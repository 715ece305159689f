#include "engine/fx/PluginFilter.h"

#include "core/PluginTable.h"
#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginObject.h"
#include "framework/plugins/PluginRegistry.h"

namespace fx {

PluginFilter::PluginFilter(const QString& className)
    : m_object(fw::PluginHandle::wrapObject(PluginTable::registry().createInstance(className)))
{
}

PluginFilter::~PluginFilter() = default;

fw::PluginObject& PluginFilter::object() const
{
    return *fw::PluginHandle::object(m_object.get());
}

fw::PluginMember PluginFilter::bind(const QString& declaration)
{
    return PluginTable::member(declaration);
}

fw::PluginRef PluginFilter::handleOf(const std::shared_ptr<fw::Picture>& picture)
{
    return fw::PluginHandle::wrapPicture(picture);
}

std::shared_ptr<fw::Picture> PluginFilter::adoptPicture(QvObject* handle)
{
    const fw::PluginRef result = fw::PluginRef::adopt(handle);
    return fw::PluginHandle::picture(result.get());
}

} // namespace fx
