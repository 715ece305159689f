/*
 * Turns the handles and class references that bundles pass in into calls on PluginHandle and the
 * registry, and hands the results back as plain pointers. A bundle gets a class reference from
 * classByName, gives it to newInstance, and reaches the new object's data through instanceData
 * with the same reference or a superclass's. Where an exception can arise it ends here as nullptr,
 * and a new handle leaves with a reference the bundle must release.
 */
#include "framework/plugins/PluginObjectServices.h"

#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginLoadSession.h"
#include "framework/plugins/PluginRef.h"
#include "framework/plugins/PluginRegistry.h"

#include <limits>

namespace fw {

void PluginObjectServices::retain(QvObject* object) noexcept
{
    PluginHandle::retain(object);
}

void PluginObjectServices::release(QvObject* object) noexcept
{
    PluginHandle::release(object);
}

const QvClassRef* PluginObjectServices::classByName(const QvPluginHost* host,
                                                    const char* className) noexcept
{
    if (host == nullptr || host->hostContext == nullptr || className == nullptr)
        return nullptr;
    const auto* session = static_cast<const PluginLoadSession*>(host->hostContext);
    try {
        return session->registry().classReference(QString::fromUtf8(className));
    } catch (...) {
        return nullptr;
    }
}

QvObject* PluginObjectServices::newInstance(const QvClassRef* classRef) noexcept
{
    if (classRef == nullptr || classRef->registry == nullptr)
        return nullptr;
    try {
        // detach keeps the temporary owner from releasing the handle at the end of this statement,
        // so its reference passes to the bundle.
        return PluginHandle::wrapObject(classRef->registry->createInstance(classRef->className))
            .detach();
    } catch (...) {
        // A class of the chain is missing, or memory is short: no object.
        return nullptr;
    }
}

void* PluginObjectServices::instanceData(QvObject* object, const QvClassRef* classRef) noexcept
{
    const PluginObject* plugin = PluginHandle::object(object);
    if (plugin == nullptr || classRef == nullptr)
        return nullptr;
    return plugin->findData(classRef->className);
}

QvObject* PluginObjectServices::newArray(int32_t elementType, int32_t upperBound) noexcept
{
    if (elementType != QV_ARRAY_UINT8 || upperBound < -1)
        return nullptr;
    try {
        // An upper bound of 9 gives 10 bytes; -1 converts to the largest std::size_t and wraps to
        // 0 when 1 is added, which gives an empty array.
        return PluginHandle::newByteArray(static_cast<std::size_t>(upperBound) + 1).detach();
    } catch (...) {
        return nullptr;
    }
}

uint8_t* PluginObjectServices::uint8Data(QvObject* array, int32_t* count) noexcept
{
    auto* bytes = PluginHandle::byteArray(array);
    // An array grown past what an Integer counts (only the framework's side can resize one)
    // is offered as no array rather than with a count that lies.
    const bool usable =
        bytes != nullptr && bytes->size() <= std::size_t{std::numeric_limits<int32_t>::max()};
    if (count != nullptr)
        *count = usable ? static_cast<int32_t>(bytes->size()) : 0;
    return usable ? bytes->data() : nullptr;
}

} // namespace fw
