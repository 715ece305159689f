#include "engine/fx/PluginFilter.h"

#include "core/PluginTable.h"
#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginObject.h"
#include "framework/plugins/PluginRegistry.h"

namespace fx {

const QString PluginFilter::kCancelDeclaration = QStringLiteral("MPImageFilter.Cancel()");

// The hook runs on the cancelling thread, at once when the request is cancelled already.
// Cancel() only sets a flag the passes poll, which any thread may do during a call.
PluginFilter::PluginFilter(const QString& className, fw::Cancellation* request)
    : m_object(fw::PluginHandle::wrapObject(PluginTable::registry().createInstance(className))),
      m_cancel(request ? bind(kCancelDeclaration) : fw::PluginMember()),
      m_followRequest(request ? request->whenCancelled([this] { object().call<void>(m_cancel); })
                              : fw::Cancellation::Hook())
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
