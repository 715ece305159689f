/*
 * Runs a mixer operation over ranges of rows: run packs the size and the fields into one context
 * and gives it, with a part function, to the base record's task runner. The part function finds
 * that context again through its block and calls one MixerRows function per row.
 */
#include "mixer/MixerParts.h"

#include "imagefx/RowProgress.h"
#include "mixer/MixerRows.h"

namespace MixerParts {
namespace {

using RowFunction = void (*)(const MixerFields&, std::int32_t, std::int32_t);

// The walk every part function shares: its rows in increasing order, progress after each.
void forEachRow(const MPParamBlock* block, RowFunction rowFunction)
{
    // The block carries the address of the header, and the cast reaches the fields behind it only
    // because header is the first member of MixerContext.
    auto* context = reinterpret_cast<MixerContext*>(block->context);
    RowProgress progress(block->context);
    // endRow is exclusive: firstRow 4 and endRow 8 give rows 4 to 7.
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        rowFunction(context->fields, context->header.width, row);
        progress.rowDone();
    }
}

} // namespace

void ExtractChannelsPart(const MPParamBlock* block)
{
    forEachRow(block, &MixerRows::extractChannels);
}

void ExtractChannelsPartPicture(const MPParamBlock* block)
{
    forEachRow(block, &MixerRows::extractChannelPictures);
}

void CombineChannelsPart(const MPParamBlock* block)
{
    forEachRow(block, &MixerRows::combineChannels);
}

void CombineChannelsPicturePart(const MPParamBlock* block)
{
    forEachRow(block, &MixerRows::combineChannelPictures);
}

void CombineChannelsAlphaPart(const MPParamBlock* block)
{
    forEachRow(block, &MixerRows::combineChannelsWithAlpha);
}

void run(FilterBaseRecord* base, int32_t width, int32_t height, const MixerFields& fields,
         FilterPartFn part)
{
    // The runner gets the address of this local, so no part may still be running when the runner
    // returns.
    MixerContext context{};
    context.header = FilterContextFor(base, width, height);
    context.fields = fields;
    base->taskRunner(&context.header, part, FILTER_RUNNER_MODE);
}

} // namespace MixerParts
