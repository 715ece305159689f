#pragma once
// The part functions of ImageChannelMixer: what the base class's task runner calls for each
// range of rows, and the one place an operation hands its fields to the runner.

#include "imagefx/ImageFilterAPI.h"
#include "mixer/MixerFields.h"

// The context of one run: the header the runner reads, then the mixer's fields.
struct MixerContext {
    FilterContext header;
    MixerFields fields;
};

namespace MixerParts {

void ExtractChannelsPart(const MPParamBlock* block);
void ExtractChannelsPartPicture(const MPParamBlock* block);
void CombineChannelsPart(const MPParamBlock* block);
void CombineChannelsPicturePart(const MPParamBlock* block);
void CombineChannelsAlphaPart(const MPParamBlock* block);

// Runs `part` over rows 0 to height − 1 through the runner of the filter's base record and
// returns when every range is done.
void run(FilterBaseRecord* base, int32_t width, int32_t height, const MixerFields& fields,
         FilterPartFn part);

} // namespace MixerParts
