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
    FilterContext header;
    PixelRows source;
    PixelRows target;
    bool keepAlpha;
};

constexpr int32_t kTypeLuma = 2;

void GrayPart(const MPParamBlock* block)
{
    const auto* context = reinterpret_cast<const Context*>(block->context);
    const int32_t step = context->source.bytesPerPixel;
    const int32_t red = context->source.redOffset();
    const bool carryAlpha = context->keepAlpha && step == 4;
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        const uint8_t* from = context->source.row(row);
        uint8_t* to = context->target.row(row);
        for (int32_t x = 0; x < context->header.width; ++x, from += step, to += 4) {
            const uint8_t grey = greyOf(from[red], from[red + 1], from[red + 2]);
            to[0] = carryAlpha ? from[0] : 255;
            to[1] = grey;
            to[2] = grey;
            to[3] = grey;
        }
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
    context.keepAlpha = !static_cast<Data*>(self)->ignoreAlpha;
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

uint8_t greyOf(uint8_t red, uint8_t green, uint8_t blue)
{
    // 0.299, 0.587 and 0.114 in thousandths: exact in integers, and the sum of the weights
    // (1000) keeps white white. + 500 rounds half up.
    return static_cast<uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

} // namespace GrayscaleEffect
