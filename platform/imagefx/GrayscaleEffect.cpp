/*
 * Turns a 24-bit or 32-bit picture into a new 32-bit one whose red, green and blue bytes all hold
 * the same weighted grey. Apply checks the arguments, locks both pictures and fills a Context,
 * which the base record's task runner passes on to GrayPart. GrayPart picks a greyRow variant by
 * pixel size and alpha setting and runs it on the rows of its block, with greyOf working out each
 * pixel. The tables at the end expose Apply and IgnoreAlpha to the host.
 */
#include "GrayscaleEffect.h"

#include "EBitmap.h"
#include "PixelRows.h"

#include <cstddef>

namespace GrayscaleEffect {
namespace {

struct Data {
    bool ignoreAlpha;
};

struct Context {
    // GrayPart casts the block's context pointer back to Context, which works only while the
    // header that Apply passes on stands first.
    FilterContext header;
    PixelRows source;
    PixelRows target;
    bool keepAlpha;
};

constexpr int32_t kTypeLuma = 2;

// One row, with the pixel size fixed at compile time so the loop has no branch inside and
// the compiler can turn it into vector code: a page is millions of pixels.
template <int32_t Step, bool CarryAlpha>
void greyRow(const uint8_t* from, uint8_t* to, int32_t width)
{
    // Red follows the alpha byte in a 32-bit pixel and comes first in a 24-bit one.
    constexpr int32_t red = Step == 4 ? 1 : 0;
    for (int32_t x = 0; x < width; ++x) {
        const uint8_t* pixel = from + Step * x;
        const uint8_t grey = greyOf(pixel[red], pixel[red + 1], pixel[red + 2]);
        to[4 * x] = CarryAlpha ? pixel[0] : 255;
        to[4 * x + 1] = grey;
        to[4 * x + 2] = grey;
        to[4 * x + 3] = grey;
    }
}

void GrayPart(const MPParamBlock* block)
{
    const auto* context = reinterpret_cast<const Context*>(block->context);
    const int32_t step = context->source.bytesPerPixel;
    // A 24-bit source has no alpha byte to carry, whatever the setting, so its target pixels get
    // 255.
    const bool carryAlpha = context->keepAlpha && step == 4;
    const int32_t width = context->header.width;
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        const uint8_t* from = context->source.row(row);
        uint8_t* to = context->target.row(row);
        if (step == 3)
            greyRow<3, false>(from, to, width);
        else if (carryAlpha)
            greyRow<4, true>(from, to, width);
        else
            greyRow<4, false>(from, to, width);
        PixelRows::rowDone(block);
    }
}

void SetIgnoreAlpha(void* self, bool value)
{
    static_cast<Data*>(self)->ignoreAlpha = value;
}

QvObject* Apply(void* self, QvObject* source, int32_t type, QvObject* mask)
{
    static const auto newPicture =
        HCallService<QvPictureNewFn>(QV_SERVICE_PICTURE_NEW_UNINITIALISED);
    FilterBaseRecord* base = FilterBaseOf(self);
    if (source == nullptr || type != kTypeLuma || mask != nullptr) {
        base->errorCode = FILTER_ERROR_ARGUMENT;
        return nullptr;
    }
    EBitmap from;
    if (!LockEPixels(source, &from)) {
        base->errorCode = FILTER_ERROR_PIXELS;
        return nullptr;
    }
    if (from.depth != 24 && from.depth != 32) {
        // The source is locked by now, so from here on a refusal has to unlock it before
        // returning.
        UnlockEPixels(&from);
        base->errorCode = FILTER_ERROR_PIXELS;
        return nullptr;
    }
    QvObject* result = newPicture != nullptr ? newPicture(from.width, from.height, 32) : nullptr;
    EBitmap to;
    if (result == nullptr || !LockEPixels(result, &to)) {
        EUnlockObject(result);
        UnlockEPixels(&from);
        base->errorCode = FILTER_ERROR_NEW_PICTURE;
        return nullptr;
    }
    Context context{};
    context.header = FilterContextFor(base, from.width, from.height);
    context.source = PixelRows::of(from);
    context.target = PixelRows::of(to);
    // Copied before the run, so the rows of one picture share one setting even if the property
    // changes meanwhile.
    context.keepAlpha = !static_cast<Data*>(self)->ignoreAlpha;
    // The runner has to finish its blocks before it returns: they use this frame's context and the
    // pixels unlocked next.
    base->taskRunner(&context.header, &GrayPart, FILTER_RUNNER_MODE);
    UnlockEPixels(&to);
    UnlockEPixels(&from);
    return result;
}

const QvMethodRecord kMethods[] = {
    {"Apply(source as Picture,grayscaleTypeValue as Integer,mask as Picture) as Picture",
     reinterpret_cast<QvFunction>(&Apply)},
};

const QvPropertyRecord kProperties[] = {
    {"IgnoreAlpha", "Boolean", nullptr, reinterpret_cast<QvFunction>(&SetIgnoreAlpha),
     offsetof(Data, ignoreAlpha)},
};

const QvClassDefinition kClass = {
    QV_CLASS_RECORD_VERSION, "GrayscaleEffect", "MPImageFilter", sizeof(Data),
    nullptr, nullptr,
    kMethods, std::size(kMethods), kProperties, std::size(kProperties), nullptr, 0,
};

} // namespace

const QvClassDefinition& classDefinition()
{
    return kClass;
}

// Red 200, green 100 and blue 50 give (59800 + 58700 + 5700 + 500) / 1000, which is cut to 124.
uint8_t greyOf(uint8_t red, uint8_t green, uint8_t blue)
{
    // 0.299, 0.587 and 0.114 in thousandths: exact in integers, and the sum of the weights
    // (1000) keeps white white. + 500 rounds half up.
    return static_cast<uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

} // namespace GrayscaleEffect
