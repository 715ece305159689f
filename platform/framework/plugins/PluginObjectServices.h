#pragma once
// The services through which bundles handle objects: retain and release, classes by name and
// new instances, an object's instance data, and byte arrays (names and contracts in
// PluginAPI.h). C routines: none lets an exception into a bundle's frames.

#include "framework/plugins/PluginAPI.h"

namespace fw {

class PluginObjectServices {
public:
    static void retain(QvObject* object) noexcept;
    static void release(QvObject* object) noexcept;
    static const QvClassRef* classByName(const QvPluginHost* host, const char* className) noexcept;
    static QvObject* newInstance(const QvClassRef* classRef) noexcept;
    static void* instanceData(QvObject* object, const QvClassRef* classRef) noexcept;
    static QvObject* newArray(int32_t elementType, int32_t upperBound) noexcept;
    static uint8_t* uint8Data(QvObject* array, int32_t* count) noexcept;
};

} // namespace fw
