#pragma once
// The four CombineChannels forms: a new 32-bit picture (a reference for the caller) from
// three channels, given as ImageChannel objects or as channel pictures, and optionally an
// alpha channel that becomes the new picture's mask. Missing red, green or blue channels are
// replaced by ChannelSubstitution. Every failure sets ErrorCode and returns NULL:
//   4  red, green and blue all missing; sizes differ; a channel's array is not
//      width × height bytes; an alpha picture of another size than the result
//   2  a source picture cannot be locked or is not 32 bits deep (each is read 4 bytes a
//      pixel; a shallower one would be read past its end)
//   3  a new picture cannot be made

#include "imagefx/ImageFilterAPI.h"

namespace ChannelCombiner {

// From ImageChannel objects; `alpha` NULL for the three-channel form.
QvObject* fromChannels(FilterBaseRecord* base, QvObject* red, QvObject* green, QvObject* blue,
                       QvObject* alpha);
// From channel pictures: each output byte is the red byte of its source.
QvObject* fromPictures(FilterBaseRecord* base, QvObject* red, QvObject* green, QvObject* blue);
// The same, then `alpha` itself (not a copy; NULL for none) becomes the result's mask.
QvObject* fromPicturesWithAlpha(FilterBaseRecord* base, QvObject* red, QvObject* green,
                                QvObject* blue, QvObject* alpha);

} // namespace ChannelCombiner
