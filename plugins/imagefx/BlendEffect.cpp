/*
 * Lays one picture over another at an opacity and returns the blend as a new 32-bit picture. Apply
 * checks its arguments, locks both inputs, creates and locks the result, then describes all three
 * in a Context on its stack. The task runner hands BlendPart ranges of rows, which read that
 * shared Context and write only their own result rows through BlendRows::blendRow. The blend mode
 * is stored on the object beforehand and tested when Apply starts.
 */
#include "BlendEffect.h"

#include "LockedPicture.h"
#include "PixelRows.h"
#include "imagefx/BlendRows.h"

#include <algorithm>
#include <cstddef>

namespace BlendEffect {
namespace {

struct Data {
    int32_t blendMode;
};

struct Context {
    // Must stay the first member: the runner is given the address of this header, and BlendPart
    // casts it back to the whole Context.
    FilterContext header;
    PixelRows source;
    PixelRows fill;
    PixelRows target;
    int32_t fillWidth; // the part of each row the fill covers
    int32_t fillHeight;
    // Opacity in 1/65536ths: the blend of every byte is one multiply-add in integers.
    uint32_t fillWeight;
};

constexpr int32_t kModeNormal = 1;

using BlendRows::blendRow;

void BlendPart(const MPParamBlock* block)
{
    const auto* context = reinterpret_cast<const Context*>(block->context);
    const int32_t sourceStep = context->source.bytesPerPixel;
    const int32_t fillStep = context->fill.bytesPerPixel;
    const int32_t width = context->header.width;
    const int32_t covered = std::min(width, context->fillWidth);
    // The pixel sizes are settled once per block, so the row loop calls a fixed instantiation; a
    // 24-bit source under a 32-bit fill takes blendRow<3, 4>.
    const auto blendOne = sourceStep == 4 ? (fillStep == 4 ? &blendRow<4, 4> : &blendRow<4, 3>)
                                          : (fillStep == 4 ? &blendRow<3, 4> : &blendRow<3, 3>);
    RowProgress progress(block->context);
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        // Rows below the fill pass a covered width of 0, so blendRow copies the source and never
        // reads the null fill. With a 100×80 source and a 60×50 fill, rows 0 to 49 blend 60 pixels
        // and copy 40; rows 50 to 79 copy all 100.
        const bool filled = row < context->fillHeight;
        blendOne(context->source.row(row), filled ? context->fill.row(row) : nullptr,
                 filled ? covered : 0, width, context->fillWeight, context->target.row(row));
        progress.rowDone();
    }
}

// Stores any value unchecked; Apply refuses every mode but kModeNormal.
void SetBlendMode(void* self, int32_t mode)
{
    static_cast<Data*>(self)->blendMode = mode;
}

bool isSupported(const EBitmap& bitmap)
{
    return bitmap.depth == 24 || bitmap.depth == 32;
}

QvObject* Apply(void* self, QvObject* source, QvObject* fillPicture, double opacity,
                QvObject* fillMask, QvObject* location, QvObject* size)
{
    static const auto newPicture =
        HCallService<QvPictureNewFn>(QV_SERVICE_PICTURE_NEW_UNINITIALISED);
    FilterBaseRecord* base = FilterBaseOf(self);
    // Written so that NaN fails the opacity test.
    const bool opacityInRange = opacity >= 0.0 && opacity <= 1.0;
    if (source == nullptr || fillPicture == nullptr || !opacityInRange || fillMask != nullptr
        || location != nullptr || size != nullptr
        || static_cast<Data*>(self)->blendMode != kModeNormal) {
        base->errorCode = FILTER_ERROR_ARGUMENT;
        return nullptr;
    }
    LockedPicture sourcePixels;
    LockedPicture fillPixels;
    const bool locked = sourcePixels.lock(source) && fillPixels.lock(fillPicture);
    const EBitmap& from = sourcePixels.bitmap();
    const EBitmap& over = fillPixels.bitmap();
    if (!locked || !isSupported(from) || !isSupported(over)) {
        base->errorCode = FILTER_ERROR_PIXELS;
        return nullptr;
    }
    QvObject* result = newPicture != nullptr ? newPicture(from.width, from.height, 32) : nullptr;
    LockedPicture to;
    if (result == nullptr || !to.lock(result)) {
        // Gives up the new picture when it was made but could not be locked.
        EUnlockObject(result);
        base->errorCode = FILTER_ERROR_NEW_PICTURE;
        return nullptr;
    }
    Context context{};
    context.header = FilterContextFor(base, from.width, from.height);
    context.source = PixelRows::of(from);
    context.fill = PixelRows::of(over);
    context.target = PixelRows::of(to.bitmap());
    context.fillWidth = std::min(from.width, over.width);
    context.fillHeight = std::min(from.height, over.height);
    // An opacity of 0.25 becomes 16384, so source 100 under fill 200 gives 125.
    context.fillWeight = BlendRows::weightOf(opacity);
    base->taskRunner(&context.header, &BlendPart, FILTER_RUNNER_MODE);
    return result;
}

const QvMethodRecord kMethods[] = {
    {"Apply(source as Picture, fillPicture as Picture,opacity as Double,fillMask as Picture,"
     "location as Point,size as Point) as Picture",
     reinterpret_cast<QvFunction>(&Apply)},
};

const QvPropertyRecord kProperties[] = {
    {"BlendMode", "Integer", nullptr, reinterpret_cast<QvFunction>(&SetBlendMode),
     offsetof(Data, blendMode)},
};

// clang-format off
const QvClassDefinition kClass = {
    QV_CLASS_RECORD_VERSION, "BlendEffect", "MPImageFilter", sizeof(Data),
    nullptr, nullptr,
    kMethods, std::size(kMethods), kProperties, std::size(kProperties), nullptr, 0,
};
// clang-format on

} // namespace

const QvClassDefinition& classDefinition()
{
    return kClass;
}

} // namespace BlendEffect
