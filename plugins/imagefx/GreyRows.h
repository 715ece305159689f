#pragma once
// The grey of one row of pixels, the arithmetic of GrayscaleEffect (type 2): grey =
// round(0.299 R + 0.587 G + 0.114 B), written to red, green and blue of a 32-bit row.
// Published for the comparer, which greys a page row by row inside its comparison with the
// same bytes as GrayscaleEffect.ApplySized would give.

#include "imagefx/CpuFeatures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace GreyRows {

inline uint8_t luma(uint8_t red, uint8_t green, uint8_t blue)
{
    // 0.299, 0.587 and 0.114 in thousandths: exact in integers, and the sum of the weights
    // (1000) keeps white white. + 500 rounds half up.
    return static_cast<uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

// One row (or its last pixels), with the pixel size fixed at compile time so the loop has no
// branch inside and the compiler can turn it into vector code: a page is millions of pixels.
template <int32_t Step, bool CarryAlpha>
void greyPixels(const uint8_t* from, uint8_t* to, int32_t width)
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
// >> 22, which is exact for every sum up to 255 × 1000 + 500. Returns how many pixels it did.
template <bool CarryAlpha>
__attribute__((target("avx2"))) inline int32_t greyPixelsAvx2(const uint8_t* from, uint8_t* to,
                                                              int32_t width)
{
    const __m256i redGreen =
        _mm256_setr_epi8(1, -1, 2, -1, 5, -1, 6, -1, 9, -1, 10, -1, 13, -1, 14, -1, 1, -1, 2, -1, 5,
                         -1, 6, -1, 9, -1, 10, -1, 13, -1, 14, -1);
    const __m256i blue =
        _mm256_setr_epi8(3, -1, -1, -1, 7, -1, -1, -1, 11, -1, -1, -1, 15, -1, -1, -1, 3, -1, -1,
                         -1, 7, -1, -1, -1, 11, -1, -1, -1, 15, -1, -1, -1);
    const __m256i spread = _mm256_setr_epi8(-1, 0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12,
                                            -1, 0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12);
    const __m256i redGreenWeights = _mm256_set1_epi32(299 | (587 << 16));
    const __m256i blueWeight = _mm256_set1_epi32(114);
    const __m256i half = _mm256_set1_epi32(500);
    const __m256i reciprocal = _mm256_set1_epi32(33555);
    const __m256i alphaByte = _mm256_set1_epi32(0xFF);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 4 * x));
        __m256i sum =
            _mm256_add_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(p, redGreen), redGreenWeights),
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

#endif

// One row of a `width`-pixel 32-bit result: the grey of the source row's first `copied`
// pixels (`from` may be null when the row lies below the source: all white), then white
// (255 in every byte) up to `width`.
template <int32_t Step, bool CarryAlpha>
void greyRow(const uint8_t* from, uint8_t* to, int32_t copied, int32_t width)
{
    int32_t grey = 0;
    if (from != nullptr) {
        int32_t done = 0;
#if defined(__x86_64__)
        if (Step == 4 && CpuFeatures::hasAvx2())
            done = greyPixelsAvx2<CarryAlpha>(from, to, copied);
#endif
        greyPixels<Step, CarryAlpha>(from + Step * done, to + 4 * done, copied - done);
        grey = copied;
    }
    std::memset(to + 4 * static_cast<std::ptrdiff_t>(grey), 0xFF,
                4 * static_cast<std::size_t>(width - grey));
}

} // namespace GreyRows
