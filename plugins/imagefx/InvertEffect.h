#pragma once
// InvertEffect: inverts a picture's colours in place.
//   ApplyInPlace(source as Picture,mask as Picture): red, green and blue of every pixel
//     become 255 − value; alpha and the bytes after each row's last pixel are left alone.
//     Only the whole picture is inverted: a mask is refused. Failures change nothing and set
//     ErrorCode: 4 no source or a mask; 2 the source cannot be locked or is not 24 or 32
//     bits deep.

#include "imagefx/ImageFilterAPI.h"

namespace InvertEffect {

const QvClassDefinition& classDefinition();

} // namespace InvertEffect
