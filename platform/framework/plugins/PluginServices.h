#pragma once
// The services a bundle can ask the framework for by name (QvPluginHost::resolve). Names
// are stable; adding a service never changes what an existing name returns, so a bundle
// built against an older header keeps working, and asks for new ones only if it knows them.

#include "framework/plugins/PluginAPI.h"

namespace fw {

class PluginServices {
public:
    // The routine offered under the name, or nullptr for an unknown (or null) name.
    static QvFunction resolve(const char* serviceName) noexcept;
};

} // namespace fw
