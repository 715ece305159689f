// The image-effects bundle's entry: the base class of every filter, the progress-handler
// type and the three effects the render threads use.

#include "BlendEffect.h"
#include "EBitmap.h"
#include "GrayscaleEffect.h"
#include "IProgressHandler.h"
#include "InvertEffect.h"
#include "MPImageFilter.h"

namespace {

// The framework version from which this bundle's services are all there.
constexpr double kMinimumFrameworkVersion = 5.5;

} // namespace

QV_PLUGIN_ENTRY(host)
{
    if (host == nullptr || host->frameworkVersion < kMinimumFrameworkVersion)
        return;
    LoadCommonEntryPoints(host->resolve);
    const auto registerClass = HCallService<QvRegisterClassFn>(QV_SERVICE_REGISTER_CLASS);
    if (registerClass == nullptr)
        return;
    registerClass(host, &IProgressHandler::classDefinition());
    registerClass(host, &MPImageFilter::classDefinition());
    registerClass(host, &GrayscaleEffect::classDefinition());
    registerClass(host, &BlendEffect::classDefinition());
    registerClass(host, &InvertEffect::classDefinition());
}
