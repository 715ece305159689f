/*
 * Turns each colour byte of a picture into 255 minus itself, directly in the picture's own pixels.
 * ApplyInPlace checks the arguments and the depth before anything is written, then lets the base
 * record's task runner call InvertPart on ranges of rows. There is no return value, so errorCode
 * is the only sign of a failure.
 */
#include "InvertEffect.h"

#include "LockedPicture.h"
#include "PixelRows.h"

namespace InvertEffect {
namespace {

struct Context {
    FilterContext header;
    PixelRows pixels;
};

void InvertPart(const MPParamBlock* block)
{
    const auto* context = reinterpret_cast<const Context*>(block->context);
    const int32_t step = context->pixels.bytesPerPixel;
    const int32_t red = context->pixels.redOffset();
    RowProgress progress(block->context);
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        // Starting at red and moving by whole pixels steps over the alpha byte of a 32-bit pixel.
        // A value of 200 becomes 55, and a second run restores 200.
        uint8_t* pixel = context->pixels.row(row) + red;
        for (int32_t x = 0; x < context->header.width; ++x, pixel += step) {
            pixel[0] = static_cast<uint8_t>(255 - pixel[0]);
            pixel[1] = static_cast<uint8_t>(255 - pixel[1]);
            pixel[2] = static_cast<uint8_t>(255 - pixel[2]);
        }
        progress.rowDone();
    }
}

void ApplyInPlace(void* self, QvObject* source, QvObject* mask)
{
    FilterBaseRecord* base = FilterBaseOf(self);
    if (source == nullptr || mask != nullptr) {
        base->errorCode = FILTER_ERROR_ARGUMENT;
        return;
    }
    LockedPicture pixels;
    const bool locked = pixels.lock(source);
    const EBitmap& bitmap = pixels.bitmap();
    if (!locked || (bitmap.depth != 24 && bitmap.depth != 32)) {
        base->errorCode = FILTER_ERROR_PIXELS;
        return;
    }
    Context context{};
    // Without FILTER_CANCELLABLE the header's cancel flag is null, so the run goes on to the last
    // row; stopping midway would leave the picture partly inverted.
    context.header = FilterContextFor(base, bitmap.width, bitmap.height);
    context.pixels = PixelRows::of(bitmap);
    base->taskRunner(&context.header, &InvertPart, FILTER_RUNNER_MODE);
}

const QvMethodRecord kMethods[] = {
    {"ApplyInPlace(source as Picture,mask as Picture)",
     reinterpret_cast<QvFunction>(&ApplyInPlace)},
};

// clang-format off
const QvClassDefinition kClass = {
    QV_CLASS_RECORD_VERSION, "InvertEffect", "MPImageFilter", 0,
    nullptr, nullptr,
    kMethods, std::size(kMethods), nullptr, 0, nullptr, 0,
};
// clang-format on

} // namespace

const QvClassDefinition& classDefinition()
{
    return kClass;
}

} // namespace InvertEffect
