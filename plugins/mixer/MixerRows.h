#pragma once
// The pixel work of the mixer, one row at a time. Each function touches only row `row` of
// the pictures and elements row × width to row × width + width − 1 of the arrays, so ranges
// of rows can run on different tasks at once. Byte 0 (alpha) of a pixel is never read from
// a source nor written.

#include "mixer/MixerFields.h"

#include <cstdint>

namespace MixerRows {

// Channel arrays from the source: red, green and blue bytes into the arrays that are set;
// the red byte of the mask copy's pixel into the alpha array when both are set.
void extractChannels(const MixerFields& fields, std::int32_t width, std::int32_t row);

// Grey channel pictures from the source: bytes 1 to 3 of each set picture get the source's
// red, green or blue byte.
void extractChannelPictures(const MixerFields& fields, std::int32_t width, std::int32_t row);

// The new picture from three arrays.
void combineChannels(const MixerFields& fields, std::int32_t width, std::int32_t row);

// The new picture from the red byte of three pictures.
void combineChannelPictures(const MixerFields& fields, std::int32_t width, std::int32_t row);

// The new picture from three arrays and the alpha picture (grey) from the fourth.
void combineChannelsWithAlpha(const MixerFields& fields, std::int32_t width, std::int32_t row);

} // namespace MixerRows
