// The mixer bundle's entry: registers ImageChannel and ImageChannelMixer once the framework
// is recent enough, then keeps the framework's reference to ImageChannel, from which the
// mixer makes its channel objects.

#include "EBitmap.h"
#include "mixer/ImageChannel.h"
#include "mixer/ImageChannelMixer.h"

QV_PLUGIN_ENTRY(host)
{
    const auto registerClass = StartBundle(host);
    if (registerClass == nullptr)
        return;
    registerClass(host, &ImageChannel::classDefinition());
    registerClass(host, &ImageChannelMixer::classDefinition());

    // Class references are handed out only while the entry runs.
    const auto classByName = HCallService<QvClassByNameFn>(QV_SERVICE_CLASS_BY_NAME);
    ImageChannelRef = classByName != nullptr ? classByName(host, "ImageChannel") : nullptr;
}
