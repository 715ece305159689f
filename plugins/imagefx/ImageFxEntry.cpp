// The image-effects bundle's entry: the base class of every filter, the progress-handler
// type and the three effects the render threads use.

#include "BlendEffect.h"
#include "EBitmap.h"
#include "GrayscaleEffect.h"
#include "IProgressHandler.h"
#include "InvertEffect.h"
#include "MPImageFilter.h"

QV_PLUGIN_ENTRY(host)
{
    const auto registerClass = StartBundle(host);
    if (registerClass == nullptr)
        return;
    registerClass(host, &IProgressHandler::classDefinition());
    registerClass(host, &MPImageFilter::classDefinition());
    registerClass(host, &GrayscaleEffect::classDefinition());
    registerClass(host, &BlendEffect::classDefinition());
    registerClass(host, &InvertEffect::classDefinition());
}
