/*
 * Makes a grey 32-bit copy of a 24- or 32-bit picture, at the source's size or at a requested one.
 * Apply and ApplySized check their arguments and hand over to greyPicture, which locks the source,
 * creates the target and gives the base record's task runner a Context on its own stack. The
 * runner calls GrayPart per range of rows, which picks the greyRows variant to run. Failures
 * return null and leave their reason in the base record's errorCode.
 */
#include "GrayscaleEffect.h"

#include "LockedPicture.h"
#include "PixelRows.h"
#include "imagefx/GreyRows.h"

#include <algorithm>
#include <cstddef>

namespace GrayscaleEffect {
namespace {

struct Data {
    bool ignoreAlpha;
};

// The header's width and height are the result's; the source's grey covers its first
// copiedWidth columns of its first copiedHeight rows, and white the rest.
struct Context {
    // Must stay the first member: the runner passes on only a FilterContext pointer, and GrayPart
    // casts it back to Context.
    FilterContext header;
    PixelRows source;
    PixelRows target;
    int32_t copiedWidth;
    int32_t copiedHeight;
    bool keepAlpha;
};

constexpr int32_t kTypeLuma = 2;

template <int32_t Step, bool CarryAlpha>
void greyRows(const Context& context, const MPParamBlock* block)
{
    RowProgress progress(block->context);
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        // A null source row makes greyRow fill the target row with white; a 50-row source on a
        // 60-row result takes this path for rows 50 to 59.
        GreyRows::greyRow<Step, CarryAlpha>(
            row < context.copiedHeight ? context.source.row(row) : nullptr, context.target.row(row),
            context.copiedWidth, context.header.width);
        if (!progress.rowDone())
            return;
    }
}

void GrayPart(const MPParamBlock* block)
{
    const auto& context = *reinterpret_cast<const Context*>(block->context);
    const int32_t step = context.source.bytesPerPixel;
    // A 24-bit source has no alpha byte to carry, so its result is opaque whatever keepAlpha says.
    const bool carryAlpha = context.keepAlpha && step == 4;
    if (step == 3)
        greyRows<3, false>(context, block);
    else if (carryAlpha)
        greyRows<4, true>(context, block);
    else
        greyRows<4, false>(context, block);
}

void SetIgnoreAlpha(void* self, bool value)
{
    static_cast<Data*>(self)->ignoreAlpha = value;
}

// The grey of `source` on a new picture of width x height (0 for the source's own size).
QvObject* greyPicture(void* self, QvObject* source, int32_t width, int32_t height)
{
    static const auto newPicture =
        HCallService<QvPictureNewFn>(QV_SERVICE_PICTURE_NEW_UNINITIALISED);
    FilterBaseRecord* base = FilterBaseOf(self);
    // Looked at before any picture is locked or made, and again after the run, since Cancel() can
    // come from another thread in between.
    if (FilterRefusesCancelled(base))
        return nullptr;
    LockedPicture sourcePixels;
    const bool locked = sourcePixels.lock(source);
    const EBitmap& from = sourcePixels.bitmap();
    if (!locked || (from.depth != 24 && from.depth != 32)) {
        base->errorCode = FILTER_ERROR_PIXELS;
        return nullptr;
    }
    if (width == 0 && height == 0) {
        width = from.width;
        height = from.height;
    }
    QvObject* result = newPicture != nullptr ? newPicture(width, height, 32) : nullptr;
    LockedPicture to;
    if (result == nullptr || !to.lock(result)) {
        EUnlockObject(result);
        base->errorCode = FILTER_ERROR_NEW_PICTURE;
        return nullptr;
    }
    Context context{};
    context.header = FilterContextFor(base, width, height, FILTER_CANCELLABLE);
    context.source = PixelRows::of(from);
    context.target = PixelRows::of(to.bitmap());
    // A source 100 pixels wide on a result of 80 gives 80, cutting off 20 columns; on a result of
    // 120 it gives 100, and greyRow whitens the other 20.
    context.copiedWidth = std::min(width, from.width);
    context.copiedHeight = std::min(height, from.height);
    context.keepAlpha = !static_cast<Data*>(self)->ignoreAlpha;
    // Returns only once no range is running, which is what lets the context live on this stack.
    base->taskRunner(&context.header, &GrayPart, FILTER_RUNNER_MODE);
    // A picture cut short is not handed out; the lock still holds it until it is given back.
    if (FilterRefusesCancelled(base)) {
        EUnlockObject(result);
        return nullptr;
    }
    return result;
}

QvObject* Apply(void* self, QvObject* source, int32_t type, QvObject* mask)
{
    if (source == nullptr || type != kTypeLuma || mask != nullptr) {
        FilterBaseOf(self)->errorCode = FILTER_ERROR_ARGUMENT;
        return nullptr;
    }
    return greyPicture(self, source, 0, 0);
}

QvObject* ApplySized(void* self, QvObject* source, int32_t type, int32_t width, int32_t height)
{
    if (source == nullptr || type != kTypeLuma || width < 1 || height < 1) {
        FilterBaseOf(self)->errorCode = FILTER_ERROR_ARGUMENT;
        return nullptr;
    }
    return greyPicture(self, source, width, height);
}

// The casts drop the function types, so the compiler cannot check these texts against the
// functions; a changed parameter must be changed in both places.
const QvMethodRecord kMethods[] = {
    {"Apply(source as Picture,grayscaleTypeValue as Integer,mask as Picture) as Picture",
     reinterpret_cast<QvFunction>(&Apply)},
    {"ApplySized(source as Picture,grayscaleTypeValue as Integer,width as Integer,height as "
     "Integer) as Picture",
     reinterpret_cast<QvFunction>(&ApplySized)},
};

const QvPropertyRecord kProperties[] = {
    {"IgnoreAlpha", "Boolean", nullptr, reinterpret_cast<QvFunction>(&SetIgnoreAlpha),
     offsetof(Data, ignoreAlpha)},
};

// clang-format off
const QvClassDefinition kClass = {
    QV_CLASS_RECORD_VERSION, "GrayscaleEffect", "MPImageFilter", sizeof(Data),
    nullptr, nullptr,
    kMethods, std::size(kMethods), kProperties, std::size(kProperties), nullptr, 0,
};
// clang-format on

} // namespace

const QvClassDefinition& classDefinition()
{
    return kClass;
}

// Uses the same luma as the row loops, so both agree: pure red gives (299 * 255 + 500) / 1000 =
// 76.
uint8_t greyOf(uint8_t red, uint8_t green, uint8_t blue)
{
    return GreyRows::luma(red, green, blue);
}

} // namespace GrayscaleEffect
