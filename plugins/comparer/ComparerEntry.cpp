// The comparer bundle's entry: registers ImageComparer when the framework is recent enough.

#include "EBitmap.h"
#include "ImageComparer.h"

namespace {

// The framework version from which every service the comparer uses is there.
constexpr double kMinimumFrameworkVersion = 5.5;

} // namespace

QV_PLUGIN_ENTRY(host)
{
    if (host == nullptr || host->frameworkVersion < kMinimumFrameworkVersion)
        return;
    LoadCommonEntryPoints(host->resolve);
    const auto registerClass = HCallService<QvRegisterClassFn>(QV_SERVICE_REGISTER_CLASS);
    if (registerClass != nullptr)
        registerClass(host, &ImageComparer::classDefinition());
}
