#pragma once
// The normal blend of one row of pixels, the arithmetic of BlendEffect: every colour byte
// becomes source × (1 − w) + fill × w, rounded, with the opacity w in 1/65536ths; the alpha
// byte is the source's. Published for the comparer, which lays the compared pages over its
// difference picture row by row with the same bytes as two BlendEffect passes would give.

#include "imagefx/CpuFeatures.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace BlendRows {

constexpr uint32_t kOne = 65536;

// An opacity from 0 to 1 in 1/65536ths.
inline uint32_t weightOf(double opacity)
{
    return static_cast<uint32_t>(opacity * kOne + 0.5);
}

inline uint8_t blend(uint8_t source, uint8_t fill, uint32_t fillWeight)
{
    return static_cast<uint8_t>((source * (kOne - fillWeight) + fill * fillWeight + kOne / 2)
                                / kOne);
}

#if defined(__x86_64__)
// (difference × w + ½) >> 16 for sixteen signed 16-bit differences: each difference twice in
// a 32-bit lane, multiplied and added with the two halves of w.
__attribute__((target("avx2"))) inline __m256i weighted(__m256i difference, __m256i weights,
                                                        __m256i half)
{
    const __m256i lo = _mm256_unpacklo_epi16(difference, difference);
    const __m256i hi = _mm256_unpackhi_epi16(difference, difference);
    return _mm256_packs_epi32(
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(lo, weights), half), 16),
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(hi, weights), half), 16));
}

// Eight pixels a step with AVX2 for two 32-bit rows, chosen at run time: the compiler's
// vector code for the byte blend is several times slower. Equal to blend() for every byte:
// source × (1 − w) + fill × w + ½ is source × 65536 + (fill − source) × w + ½, so the result
// is source + ((fill − source) × w + ½) >> 16 with an arithmetic shift; (fill − source) × w
// is one signed 16-bit multiply-add over the halves of w, which needs w ≤ 65534. The alpha
// byte is the source's. `to` may be `from`. Returns how many pixels it did.
__attribute__((target("avx2"))) inline int32_t blendPixelsAvx2(const uint8_t* from,
                                                               const uint8_t* over, int32_t covered,
                                                               uint32_t fillWeight, uint8_t* to)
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

#endif

// One row into a 32-bit row, with both pixel sizes (3 or 4 bytes) fixed at compile time so
// the loops have no branch inside and the compiler can turn them into vector code: a page is
// millions of pixels. The first `covered` pixels are blended with the fill, the rest of the
// `width` copied. `to` may be `from` (a blend in place) when the source is 32-bit.
template <int32_t SourceStep, int32_t FillStep>
void blendRow(const uint8_t* from, const uint8_t* over, int32_t covered, int32_t width,
              uint32_t fillWeight, uint8_t* to)
{
    constexpr int32_t sourceRed = SourceStep == 4 ? 1 : 0;
    constexpr int32_t fillRed = FillStep == 4 ? 1 : 0;
    int32_t x = 0;
#if defined(__x86_64__)
    if (SourceStep == 4 && FillStep == 4 && CpuFeatures::hasAvx2())
        x = blendPixelsAvx2(from, over, covered, fillWeight, to);
#endif
    for (; x < covered; ++x) {
        const uint8_t* s = from + SourceStep * x;
        const uint8_t* f = over + FillStep * x;
        const uint8_t red = s[sourceRed];
        const uint8_t green = s[sourceRed + 1];
        const uint8_t blue = s[sourceRed + 2];
        to[4 * x] = SourceStep == 4 ? s[0] : 255;
        to[4 * x + 1] = blend(red, f[fillRed], fillWeight);
        to[4 * x + 2] = blend(green, f[fillRed + 1], fillWeight);
        to[4 * x + 3] = blend(blue, f[fillRed + 2], fillWeight);
    }
    for (; x < width; ++x) {
        const uint8_t* s = from + SourceStep * x;
        const uint8_t red = s[sourceRed];
        const uint8_t green = s[sourceRed + 1];
        const uint8_t blue = s[sourceRed + 2];
        to[4 * x] = SourceStep == 4 ? s[0] : 255;
        to[4 * x + 1] = red;
        to[4 * x + 2] = green;
        to[4 * x + 3] = blue;
    }
}

} // namespace BlendRows
