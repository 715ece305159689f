/*
 * Creates, counts and unpacks the boxes that carry framework values across the plug-in boundary. A
 * new box starts with one reference, which passes to the returned PluginRef; retain and release
 * then move the count, and the release that takes it to zero deletes the box and its payload.
 */
#include "framework/plugins/PluginHandle.h"

#include "framework/plugins/PluginRef.h"

namespace fw {

// Relaxed order is enough here, because the caller must already hold a reference and nothing is
// published by the increment.
void PluginHandle::retain(QvObject* object) noexcept
{
    if (object != nullptr)
        object->references.fetch_add(1, std::memory_order_relaxed);
}

void PluginHandle::release(QvObject* object) noexcept
{
    if (object == nullptr)
        return;
    // The last owner must see every write the others made before it frees the payload.
    if (object->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete object;
}

PluginRef PluginHandle::wrapPicture(std::shared_ptr<Picture> picture)
{
    if (!picture)
        return {};
    return PluginRef::adopt(new QvObject(std::move(picture)));
}

PluginRef PluginHandle::wrapObject(std::unique_ptr<PluginObject> object)
{
    if (!object)
        return {};
    return PluginRef::adopt(new QvObject(std::move(object)));
}

PluginRef PluginHandle::newByteArray(std::size_t count)
{
    return PluginRef::adopt(new QvObject(std::vector<std::uint8_t>(count, 0)));
}

// Returns a further shared owner, so the picture stays alive even if the handle is released
// afterwards.
std::shared_ptr<Picture> PluginHandle::picture(const QvObject* object)
{
    if (object == nullptr)
        return nullptr;
    const auto* picture = std::get_if<std::shared_ptr<Picture>>(&object->payload);
    return picture != nullptr ? *picture : nullptr;
}

// The pointer is borrowed: the box keeps ownership, so it is valid only while a reference to the
// handle is held.
PluginObject* PluginHandle::object(const QvObject* object)
{
    if (object == nullptr)
        return nullptr;
    const auto* plugin = std::get_if<std::unique_ptr<PluginObject>>(&object->payload);
    return plugin != nullptr ? plugin->get() : nullptr;
}

std::vector<std::uint8_t>* PluginHandle::byteArray(QvObject* object)
{
    return object != nullptr ? std::get_if<std::vector<std::uint8_t>>(&object->payload) : nullptr;
}

int PluginHandle::references(const QvObject* object)
{
    return object != nullptr ? object->references.load() : 0;
}

int PluginHandle::pixelLocks(const QvObject* object)
{
    return object != nullptr ? object->pixelLocks.load() : 0;
}

} // namespace fw
