// The comparer bundle's entry: registers ImageComparer when the framework is recent enough.

#include "EBitmap.h"
#include "ImageComparer.h"

QV_PLUGIN_ENTRY(host)
{
    if (const auto registerClass = StartBundle(host))
        registerClass(host, &ImageComparer::classDefinition());
}
