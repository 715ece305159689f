#include "BlendEffect.h"

#include "LockedPicture.h"
#include "PixelRows.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace BlendEffect {
namespace {

struct Data {
    int32_t blendMode;
};

struct Context {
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
    return static_cast<uint8_t>(
        (source * (kOne - fillWeight) + fill * fillWeight + kOne / 2) / kOne);
}

#if defined(__x86_64__)
// (difference × w + ½) >> 16 for sixteen signed 16-bit differences: each difference twice in
// a 32-bit lane, multiplied and added with the two halves of w.
__attribute__((target("avx2"))) __m256i weighted(__m256i difference, __m256i weights,
                                                 __m256i half)
{
    const __m256i lo = _mm256_unpacklo_epi16(difference, difference);
    const __m256i hi = _mm256_unpackhi_epi16(difference, difference);
    return _mm256_packs_epi32(
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(lo, weights), half), 16),
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(hi, weights), half), 16));
}

// Eight pixels a step with AVX2 for two 32-bit pictures, chosen at run time: the compiler's
// vector code for the byte blend is several times slower. Equal to blend() for every byte:
// source × (1 − w) + fill × w + ½ is source × 65536 + (fill − source) × w + ½, so the result
// is source + ((fill − source) × w + ½) >> 16 with an arithmetic shift; (fill − source) × w
// is one signed 16-bit multiply-add over the halves of w, which needs w ≤ 65534. The alpha
// byte is the source's. Returns how many pixels it did.
__attribute__((target("avx2"))) int32_t blendPixelsAvx2(const uint8_t* from, const uint8_t* over,
                                                        int32_t covered, uint32_t fillWeight,
                                                        uint8_t* to)
{
    if (fillWeight > kOne - 2)
        return 0;
    const int32_t low = static_cast<int32_t>(fillWeight / 2);
    const int32_t high = static_cast<int32_t>(fillWeight) - low;
    const __m256i weights = _mm256_set1_epi32(low | (high << 16));
    const __m256i half = _mm256_set1_epi32(static_cast<int32_t>(kOne / 2));
    const __m256i alphaByte = _mm256_set1_epi32(0xFF);
    const __m256i zero = _mm256_setzero_si256();
    int32_t x = 0;
    for (; x + 8 <= covered; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 4 * x));
        const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + 4 * x));
        const __m256i s16lo = _mm256_unpacklo_epi8(s, zero);
        const __m256i s16hi = _mm256_unpackhi_epi8(s, zero);
        const __m256i lo = _mm256_add_epi16(
            s16lo, weighted(_mm256_sub_epi16(_mm256_unpacklo_epi8(f, zero), s16lo), weights, half));
        const __m256i hi = _mm256_add_epi16(
            s16hi, weighted(_mm256_sub_epi16(_mm256_unpackhi_epi8(f, zero), s16hi), weights, half));
        const __m256i blended = _mm256_packus_epi16(lo, hi);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 4 * x),
                            _mm256_blendv_epi8(blended, s, alphaByte));
    }
    return x;
}

bool hasAvx2()
{
    static const bool supported = __builtin_cpu_supports("avx2") != 0;
    return supported;
}
#endif

// One row, with both pixel sizes fixed at compile time so the loops have no branch inside
// and the compiler can turn them into vector code: a page is millions of pixels. The first
// `covered` pixels are blended with the fill, the rest copied.
template <int32_t SourceStep, int32_t FillStep>
void blendRow(const uint8_t* from, const uint8_t* over, int32_t covered, int32_t width,
              uint32_t fillWeight, uint8_t* to)
{
    constexpr int32_t sourceRed = SourceStep == 4 ? 1 : 0;
    constexpr int32_t fillRed = FillStep == 4 ? 1 : 0;
    int32_t x = 0;
#if defined(__x86_64__)
    if (SourceStep == 4 && FillStep == 4 && hasAvx2())
        x = blendPixelsAvx2(from, over, covered, fillWeight, to);
#endif
    for (; x < covered; ++x) {
        const uint8_t* s = from + SourceStep * x;
        const uint8_t* f = over + FillStep * x;
        to[4 * x] = SourceStep == 4 ? s[0] : 255;
        to[4 * x + 1] = blend(s[sourceRed], f[fillRed], fillWeight);
        to[4 * x + 2] = blend(s[sourceRed + 1], f[fillRed + 1], fillWeight);
        to[4 * x + 3] = blend(s[sourceRed + 2], f[fillRed + 2], fillWeight);
    }
    for (; x < width; ++x) {
        const uint8_t* s = from + SourceStep * x;
        to[4 * x] = SourceStep == 4 ? s[0] : 255;
        to[4 * x + 1] = s[sourceRed];
        to[4 * x + 2] = s[sourceRed + 1];
        to[4 * x + 3] = s[sourceRed + 2];
    }
}

void BlendPart(const MPParamBlock* block)
{
    const auto* context = reinterpret_cast<const Context*>(block->context);
    const int32_t sourceStep = context->source.bytesPerPixel;
    const int32_t fillStep = context->fill.bytesPerPixel;
    const int32_t width = context->header.width;
    const int32_t covered = std::min(width, context->fillWidth);
    const auto blendOne = sourceStep == 4 ? (fillStep == 4 ? &blendRow<4, 4> : &blendRow<4, 3>)
                                          : (fillStep == 4 ? &blendRow<3, 4> : &blendRow<3, 3>);
    RowProgress progress(block->context);
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        const bool filled = row < context->fillHeight;
        blendOne(context->source.row(row), filled ? context->fill.row(row) : nullptr,
                 filled ? covered : 0, width, context->fillWeight, context->target.row(row));
        progress.rowDone();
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
    context.fillWeight = static_cast<uint32_t>(opacity * kOne + 0.5);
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
