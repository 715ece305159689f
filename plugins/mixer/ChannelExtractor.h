#pragma once
// ExtractChannels: fills the mixer's results that the flags ask for from a 32-bit picture.
//   1, 2, 4      RedChannel, GreenChannel, BlueChannel: ImageChannel objects of the bytes
//   8            AlphaChannel: ImageChannel of the red bytes of a 32-bit copy of the mask
//                (left as created when the source has no mask)
//   16, 32, 64   RedChannelPicture, ...: grey 32-bit pictures of one channel
//   128          AlphaChannePicture: the source's own mask object, NULL for none
// Refusals leave the previous results untouched: ErrorCode 4 for no source, 2 for a source
// that cannot be locked or is not 32 bits deep. A result that cannot be made stays NULL
// with ErrorCode 3; the others are still filled.

#include "imagefx/ImageFilterAPI.h"
#include "mixer/ImageChannelMixer.h"

namespace ChannelExtractor {

void extract(FilterBaseRecord* base, MixerData* results, QvObject* source, int32_t flags);

} // namespace ChannelExtractor
