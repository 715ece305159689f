/*
 * Maps service names to the framework's C routines, so that a bundle can look up by text what it
 * wants to call. The table stores routines of different signatures as the one type QvFunction, and
 * resolve searches it from the start. A new service needs its own entry in the table, under a name
 * no other entry uses, because the first match wins.
 */
#include "framework/plugins/PluginServices.h"

#include "framework/plugins/PluginLoadSession.h"
#include "framework/plugins/PluginObjectServices.h"
#include "framework/plugins/PluginPictureServices.h"

#include <cstring>

namespace fw {
namespace {

struct Service {
    const char* name;
    QvFunction routine;
};

// The cast drops the routine's signature, so nothing checks it afterwards: a bundle must cast the
// pointer back to the exact type before calling it. Changing a routine's parameters therefore
// breaks bundles without a compile error here.
template <class Routine>
constexpr Service service(const char* name, Routine routine)
{
    return {name, reinterpret_cast<QvFunction>(routine)};
}

// Every service the framework offers, under the names announced in PluginAPI.h.
const Service kServices[] = {
    service(QV_SERVICE_REGISTER_CLASS, &PluginLoadSession::registerClassService),
    service(QV_SERVICE_OBJECT_RETAIN, &PluginObjectServices::retain),
    service(QV_SERVICE_OBJECT_RELEASE, &PluginObjectServices::release),
    service(QV_SERVICE_CLASS_BY_NAME, &PluginObjectServices::classByName),
    service(QV_SERVICE_CLASS_NEW_INSTANCE, &PluginObjectServices::newInstance),
    service(QV_SERVICE_OBJECT_INSTANCE_DATA, &PluginObjectServices::instanceData),
    service(QV_SERVICE_ARRAY_NEW, &PluginObjectServices::newArray),
    service(QV_SERVICE_ARRAY_UINT8_DATA, &PluginObjectServices::uint8Data),
    service(QV_SERVICE_PICTURE_NEW, &PluginPictureServices::newPicture),
    service(QV_SERVICE_PICTURE_NEW_UNINITIALISED, &PluginPictureServices::newUninitialisedPicture),
    service(QV_SERVICE_PICTURE_LOCK_PIXELS, &PluginPictureServices::lockPixels),
    service(QV_SERVICE_PICTURE_UNLOCK_PIXELS, &PluginPictureServices::unlockPixels),
    service(QV_SERVICE_PICTURE_MASK, &PluginPictureServices::mask),
    service(QV_SERVICE_PICTURE_SET_MASK, &PluginPictureServices::setMask),
};

} // namespace

QvFunction PluginServices::resolve(const char* serviceName) noexcept
{
    // std::strcmp must not be given a null pointer, so a null name is answered before the search.
    if (serviceName == nullptr)
        return nullptr;
    for (const auto& service : kServices) {
        if (std::strcmp(service.name, serviceName) == 0)
            return service.routine;
    }
    return nullptr;
}

} // namespace fw
