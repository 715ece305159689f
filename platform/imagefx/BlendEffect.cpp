/*
 * Blends a fill picture over the top left of a source picture at one opacity and returns a new
 * 32-bit picture of the source's size. Apply checks the arguments, locks the pixels of all three
 * pictures and puts row access, the covered size and an integer weight into one Context. The base
 * record's task runner then hands that to BlendPart, which works through the rows its block names.
 * The tables at the end expose Apply and the BlendMode property to the host; Apply accepts no mode
 * but 1.
 */
#include "BlendEffect.h"

#include "EBitmap.h"
#include "PixelRows.h"

#include <algorithm>
#include <cstddef>

namespace BlendEffect {
namespace {

struct Data {
    int32_t blendMode;
};

struct Context {
    // Has to stay the first field: Apply gives the runner the address of this header, and
    // BlendPart casts the block's context back to the whole Context.
    FilterContext header;
    PixelRows source;
    PixelRows fill;
    PixelRows target;
    int32_t fillWidth;   // the part of each row the fill covers
    int32_t fillHeight;
    // Opacity in 1/65536ths: the blend of every byte is one multiply-add in integers.
    uint32_t fillWeight;
};

constexpr int32_t kModeNormal = 1;
constexpr uint32_t kOne = 65536;

uint8_t blend(uint8_t source, uint8_t fill, uint32_t fillWeight)
{
    // The two weights add up to 65536, and the added half rounds to nearest. At weight 32768,
    // source 100 and fill 201 give (3276800 + 6586368 + 32768) / 65536 = 151.
    return static_cast<uint8_t>(
        (source * (kOne - fillWeight) + fill * fillWeight + kOne / 2) / kOne);
}

void BlendPart(const MPParamBlock* block)
{
    const auto* context = reinterpret_cast<const Context*>(block->context);
    const int32_t sourceStep = context->source.bytesPerPixel;
    const int32_t sourceRed = context->source.redOffset();
    const int32_t fillStep = context->fill.bytesPerPixel;
    const int32_t fillRed = context->fill.redOffset();
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        const uint8_t* from = context->source.row(row);
        const uint8_t* over = row < context->fillHeight ? context->fill.row(row) : nullptr;
        uint8_t* to = context->target.row(row);
        for (int32_t x = 0; x < context->header.width; ++x, from += sourceStep, to += 4) {
            // The target keeps alpha in its first byte. It comes from a 32-bit source or is 255
            // for a 24-bit one; the fill's own alpha plays no part.
            to[0] = sourceStep == 4 ? from[0] : 255;
            if (over != nullptr && x < context->fillWidth) {
                for (int32_t c = 0; c < 3; ++c)
                    to[1 + c] = blend(from[sourceRed + c], over[fillRed + c], context->fillWeight);
                over += fillStep;
            } else {
                for (int32_t c = 0; c < 3; ++c)
                    to[1 + c] = from[sourceRed + c];
            }
        }
        PixelRows::rowDone(block);
    }
}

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
    EBitmap from;
    EBitmap over;
    if (!LockEPixels(source, &from) || !LockEPixels(fillPicture, &over) || !isSupported(from)
        || !isSupported(over)) {
        UnlockEPixels(&over);
        UnlockEPixels(&from);
        base->errorCode = FILTER_ERROR_PIXELS;
        return nullptr;
    }
    QvObject* result = newPicture != nullptr ? newPicture(from.width, from.height, 32) : nullptr;
    EBitmap to;
    if (result == nullptr || !LockEPixels(result, &to)) {
        EUnlockObject(result);
        UnlockEPixels(&over);
        UnlockEPixels(&from);
        base->errorCode = FILTER_ERROR_NEW_PICTURE;
        return nullptr;
    }
    Context context{};
    context.header = FilterContextFor(base, from.width, from.height);
    context.source = PixelRows::of(from);
    context.fill = PixelRows::of(over);
    context.target = PixelRows::of(to);
    // Only the overlap is blended: a source 100 wide with a fill 60 wide gives 60, and the other
    // 40 columns are copied from the source.
    context.fillWidth = std::min(from.width, over.width);
    context.fillHeight = std::min(from.height, over.height);
    // Adding 0.5 rounds to the nearest weight: opacity 0.3 gives 19660.8 and so 19661. Opacity 1.0
    // gives exactly 65536, at which blend returns the fill byte unchanged.
    context.fillWeight = static_cast<uint32_t>(opacity * kOne + 0.5);
    // The context lives in this stack frame and the pixels are unlocked right afterwards, so the
    // runner must not return before its blocks are done.
    base->taskRunner(&context.header, &BlendPart, FILTER_RUNNER_MODE);
    UnlockEPixels(&to);
    UnlockEPixels(&over);
    UnlockEPixels(&from);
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

const QvClassDefinition kClass = {
    QV_CLASS_RECORD_VERSION, "BlendEffect", "MPImageFilter", sizeof(Data),
    nullptr, nullptr,
    kMethods, std::size(kMethods), kProperties, std::size(kProperties), nullptr, 0,
};

} // namespace

const QvClassDefinition& classDefinition()
{
    return kClass;
}

} // namespace BlendEffect
