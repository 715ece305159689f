#pragma once
// GrayscaleEffect: a grey copy of a picture.
//   IgnoreAlpha (Boolean): True leaves the result's alpha bytes opaque (255); False carries
//     each 32-bit source pixel's alpha over.
//   Apply(source as Picture,grayscaleTypeValue as Integer,mask as Picture) as Picture:
//     type 2 (the one type offered): grey = round(0.299 R + 0.587 G + 0.114 B), the ITU-R
//     BT.601 luma weights, written to red, green and blue of a new 32-bit picture of the
//     source's size. Only the whole picture is converted: a mask is refused.
//     Failures return nil and set ErrorCode: 4 no source, another type or a mask; 2 the
//     source cannot be locked or is not 24 or 32 bits deep; 3 no new picture.
//   ApplySized(source as Picture,grayscaleTypeValue as Integer,width as Integer,height as
//     Integer) as Picture: the grey of Apply on a new 32-bit picture of width x height, drawn
//     at its top-left corner and cut off or widened with white (255 in every byte): the
//     bytes of Apply followed by a copy at that size, in one pass. The render threads make
//     the grey page at the size it is compared at this way. Failures as Apply's; a width or
//     height below 1 is refused with ErrorCode 4.
//   Both can be cut short by Cancel() (MPImageFilter), also while they run: they then stop
//     within a band of rows and return nil with ErrorCode 5.

#include "imagefx/ImageFilterAPI.h"

namespace GrayscaleEffect {

const QvClassDefinition& classDefinition();

// The grey value of one pixel (type 2).
uint8_t greyOf(uint8_t red, uint8_t green, uint8_t blue);

} // namespace GrayscaleEffect
