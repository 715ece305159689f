#include "framework/plugins/PluginServices.h"

#include "framework/plugins/PluginLoadSession.h"

#include <cstring>

namespace fw {
namespace {

struct Service {
    const char* name;
    QvFunction routine;
};

// Every service the framework offers. The picture services ("picture.new",
// "picture.lockPixels", "picture.unlockPixels", the picture mask) and the object
// retain/release join this table, under the names announced in PluginAPI.h, once the
// framework's picture class can cross the boundary.
const Service kServices[] = {
    {QV_SERVICE_REGISTER_CLASS,
     reinterpret_cast<QvFunction>(&PluginLoadSession::registerClassService)},
};

} // namespace

QvFunction PluginServices::resolve(const char* serviceName) noexcept
{
    if (serviceName == nullptr)
        return nullptr;
    for (const auto& service : kServices) {
        if (std::strcmp(service.name, serviceName) == 0)
            return service.routine;
    }
    return nullptr;
}

} // namespace fw
