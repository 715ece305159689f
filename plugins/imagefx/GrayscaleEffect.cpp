#include "GrayscaleEffect.h"

#include "LockedPicture.h"
#include "PixelRows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace GrayscaleEffect {
namespace {

struct Data {
    bool ignoreAlpha;
};

// The header's width and height are the result's; the source's grey covers its first
// copiedWidth columns of its first copiedHeight rows, and white the rest.
struct Context {
    FilterContext header;
    PixelRows source;
    PixelRows target;
    int32_t copiedWidth;
    int32_t copiedHeight;
    bool keepAlpha;
};

constexpr int32_t kTypeLuma = 2;

inline uint8_t luma(uint8_t red, uint8_t green, uint8_t blue)
{
    // 0.299, 0.587 and 0.114 in thousandths: exact in integers, and the sum of the weights
    // (1000) keeps white white. + 500 rounds half up.
    return static_cast<uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

// One row (or its last pixels), with the pixel size fixed at compile time so the loop has no
// branch inside and the compiler can turn it into vector code: a page is millions of pixels.
template <int32_t Step, bool CarryAlpha>
void greyRow(const uint8_t* from, uint8_t* to, int32_t width)
{
    constexpr int32_t red = Step == 4 ? 1 : 0;
    for (int32_t x = 0; x < width; ++x) {
        const uint8_t* pixel = from + Step * x;
        const uint8_t grey = luma(pixel[red], pixel[red + 1], pixel[red + 2]);
        to[4 * x] = CarryAlpha ? pixel[0] : 255;
        to[4 * x + 1] = grey;
        to[4 * x + 2] = grey;
        to[4 * x + 3] = grey;
    }
}

#if defined(__x86_64__)
// Eight 32-bit pixels a step with AVX2, chosen at run time: a page is millions of pixels
// and the compiler's own vector code for the weighted sum and the division is several times
// slower. The result equals luma() exactly: the sum pairs red with green and blue with zero
// in 16-bit lanes for one multiply-add each, and s / 1000 is computed as ((s / 8) * 33555)
// >> 22, which is exact for every sum up to 255 × 1000 + 500.
template <bool CarryAlpha>
__attribute__((target("avx2"))) int32_t greyPixelsAvx2(const uint8_t* from, uint8_t* to,
                                                       int32_t width)
{
    const __m256i redGreen = _mm256_setr_epi8(1, -1, 2, -1, 5, -1, 6, -1, 9, -1, 10, -1, 13, -1,
                                              14, -1, 1, -1, 2, -1, 5, -1, 6, -1, 9, -1, 10,
                                              -1, 13, -1, 14, -1);
    const __m256i blue = _mm256_setr_epi8(3, -1, -1, -1, 7, -1, -1, -1, 11, -1, -1, -1, 15, -1,
                                          -1, -1, 3, -1, -1, -1, 7, -1, -1, -1, 11, -1, -1, -1,
                                          15, -1, -1, -1);
    const __m256i spread = _mm256_setr_epi8(-1, 0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12,
                                            -1, 0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12,
                                            12);
    const __m256i redGreenWeights = _mm256_set1_epi32(299 | (587 << 16));
    const __m256i blueWeight = _mm256_set1_epi32(114);
    const __m256i half = _mm256_set1_epi32(500);
    const __m256i reciprocal = _mm256_set1_epi32(33555);
    const __m256i alphaByte = _mm256_set1_epi32(0xFF);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 4 * x));
        __m256i sum = _mm256_add_epi32(
            _mm256_madd_epi16(_mm256_shuffle_epi8(p, redGreen), redGreenWeights),
            _mm256_madd_epi16(_mm256_shuffle_epi8(p, blue), blueWeight));
        sum = _mm256_add_epi32(sum, half);
        const __m256i grey =
            _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(sum, 3), reciprocal), 22);
        const __m256i alpha = CarryAlpha ? _mm256_and_si256(p, alphaByte) : alphaByte;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 4 * x),
                            _mm256_or_si256(_mm256_shuffle_epi8(grey, spread), alpha));
    }
    return x;
}

bool hasAvx2()
{
    static const bool supported = __builtin_cpu_supports("avx2") != 0;
    return supported;
}
#endif

template <int32_t Step, bool CarryAlpha>
void greyRows(const Context& context, const MPParamBlock* block)
{
    const int32_t width = context.header.width;
    const int32_t copied = context.copiedWidth;
    RowProgress progress(block->context);
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        uint8_t* to = context.target.row(row);
        int32_t grey = 0;
        if (row < context.copiedHeight) {
            const uint8_t* from = context.source.row(row);
            int32_t done = 0;
#if defined(__x86_64__)
            if (Step == 4 && hasAvx2())
                done = greyPixelsAvx2<CarryAlpha>(from, to, copied);
#endif
            greyRow<Step, CarryAlpha>(from + Step * done, to + 4 * done, copied - done);
            grey = copied;
        }
        // White, its alpha byte opaque like every colour written.
        std::memset(to + 4 * static_cast<std::ptrdiff_t>(grey), 0xFF,
                    4 * static_cast<std::size_t>(width - grey));
        progress.rowDone();
    }
}

void GrayPart(const MPParamBlock* block)
{
    const auto& context = *reinterpret_cast<const Context*>(block->context);
    const int32_t step = context.source.bytesPerPixel;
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
    context.header = FilterContextFor(base, width, height);
    context.source = PixelRows::of(from);
    context.target = PixelRows::of(to.bitmap());
    context.copiedWidth = std::min(width, from.width);
    context.copiedHeight = std::min(height, from.height);
    context.keepAlpha = !static_cast<Data*>(self)->ignoreAlpha;
    base->taskRunner(&context.header, &GrayPart, FILTER_RUNNER_MODE);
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
    return luma(red, green, blue);
}

} // namespace GrayscaleEffect
