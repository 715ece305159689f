#pragma once
// BlendEffect: a picture with another laid over it at an opacity.
//   BlendMode (Integer): 1 (the one mode offered) is normal blending:
//     result = source × (1 − opacity) + fill × opacity per channel, rounded to nearest.
//   Apply(source as Picture, fillPicture as Picture,opacity as Double,fillMask as Picture,
//         location as Point,size as Point) as Picture:
//     a new 32-bit picture of the source's size: the blend where the fill picture, laid at
//     the top-left corner, covers the source; the source's colours elsewhere; the source's
//     alpha (255 for a 24-bit source). Only the whole fill at the corner is laid over: a fill
//     mask, a location or a size is refused.
//     Failures return nil and set ErrorCode: 4 no source or fill, another mode, an opacity
//     outside 0 to 1, or one of the refused arguments; 2 a picture cannot be locked or is not
//     24 or 32 bits deep; 3 no new picture.

#include "imagefx/ImageFilterAPI.h"

namespace BlendEffect {

const QvClassDefinition& classDefinition();

} // namespace BlendEffect
