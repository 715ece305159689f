#pragma once
// The framework's side of the opaque QvObject handle (PluginAPI.h): a reference-counted box
// around a picture, an object of a plug-in class or an array. The handle is what crosses the
// boundary; the box's payload is what the framework works with. Bundles see only the
// pointer and reach the payload through the services.

#include "framework/graphics/Picture.h"
#include "framework/plugins/PluginAPI.h"
#include "framework/plugins/PluginObject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace fw {
class PluginRegistry;
}

struct QvObject {
    using Payload = std::variant<std::shared_ptr<fw::Picture>, std::unique_ptr<fw::PluginObject>,
                                 std::vector<std::uint8_t>>;

    explicit QvObject(Payload content) : payload(std::move(content)) {}

    // Starts at the one reference the creator hands on.
    std::atomic<int> references{1};
    // Pixel locks not yet given back; each also holds one of the references.
    std::atomic<int> pixelLocks{0};
    Payload payload;
};

// The framework's registration of a class, as bundles hold it ("class.byName").
struct QvClassRef {
    const fw::PluginRegistry* registry = nullptr;
    QString className;
};

namespace fw {

class PluginRef;

class PluginHandle {
public:
    // NULL is ignored by both.
    static void retain(QvObject* object) noexcept;
    static void release(QvObject* object) noexcept;

    // New handles, each with the one reference the returned PluginRef holds. wrapPicture of
    // nullptr gives an empty PluginRef.
    static PluginRef wrapPicture(std::shared_ptr<Picture> picture);
    static PluginRef wrapObject(std::unique_ptr<PluginObject> object);
    // An array of `count` zeroed bytes.
    static PluginRef newByteArray(std::size_t count);

    // The payload, or nullptr when the handle is NULL or holds something else.
    static std::shared_ptr<Picture> picture(const QvObject* object);
    static PluginObject* object(const QvObject* object);
    static std::vector<std::uint8_t>* byteArray(QvObject* object);

    // For checks that references and locks are given back; 0 for NULL.
    static int references(const QvObject* object);
    static int pixelLocks(const QvObject* object);
};

} // namespace fw
