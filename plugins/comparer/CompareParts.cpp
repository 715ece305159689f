#include "CompareParts.h"

#include <atomic>
#include <bit>
#include <cstring>

// The word forms below read a 32-bit pixel (bytes alpha, red, green, blue) as one integer.
static_assert(std::endian::native == std::endian::little);

namespace CompareParts {
namespace {

// Colour bytes of a 32-bit pixel word: everything but the alpha byte.
constexpr uint32_t kColourBits = 0xFFFFFF00u;

uint32_t loadWord(const uint8_t* pixel)
{
    uint32_t word;
    std::memcpy(&word, pixel, sizeof word);
    return word;
}

void storeWord(uint8_t* pixel, uint32_t word)
{
    std::memcpy(pixel, &word, sizeof word);
}

void rowDone(const MPParamBlock* block)
{
    std::atomic_ref<int32_t>(block->context->rowsDone).fetch_add(1, std::memory_order_relaxed);
}

// Red, green and blue of one pixel: at bytes 1, 2, 3 of a 32-bit pixel, 0, 1, 2 of a 24-bit.
// A 32-bit pixel is read as one word and split with shifts, which the compiler turns into
// vector lanes; a 24-bit one byte by byte.
template <int Bpp>
struct Rgb {
    int32_t r, g, b;
    explicit Rgb(const uint8_t* pixel)
    {
        if constexpr (Bpp == 4) {
            const uint32_t word = loadWord(pixel);
            r = static_cast<int32_t>((word >> 8) & 255u);
            g = static_cast<int32_t>((word >> 16) & 255u);
            b = static_cast<int32_t>(word >> 24);
        } else {
            r = pixel[0];
            g = pixel[1];
            b = pixel[2];
        }
    }
};

// 1 when the mask pixel leaves the pixel out: red 255, green 255, blue not 0.
template <int MaskBpp>
uint32_t leftOut(const uint8_t* maskPixel)
{
    if constexpr (MaskBpp == 4) {
        const uint32_t word = loadWord(maskPixel);
        return static_cast<uint32_t>(((word & 0x00FFFF00u) == 0x00FFFF00u) & ((word >> 24) != 0));
    } else {
        const Rgb<MaskBpp> m(maskPixel);
        return static_cast<uint32_t>((m.r == 255) & (m.g == 255) & (m.b != 0));
    }
}

// 1 when the pixel changed. Exact: any colour byte differs. With a tolerance T: the colour
// distance truncated to an integer exceeds T, which is exactly S >= (T + 1)^2 for the sum
// S of the squared differences, so no square root is needed.
template <int Bpp, bool Tolerance>
uint32_t changed(const uint8_t* a, const uint8_t* b, int32_t limit)
{
    if constexpr (Bpp == 4 && !Tolerance) {
        return static_cast<uint32_t>(((loadWord(a) ^ loadWord(b)) & kColourBits) != 0);
    } else {
        const Rgb<Bpp> x(a);
        const Rgb<Bpp> y(b);
        if constexpr (Tolerance) {
            // A square of a byte difference (at most 255 * 255 = 65025) fits 16 bits
            // unsigned; saying so lets the compiler use 16-bit vector multiplies, which the
            // baseline instruction set has, instead of emulating 32-bit ones.
            const auto square = [](int32_t d) {
                return static_cast<int32_t>(static_cast<uint16_t>(d * d));
            };
            return static_cast<uint32_t>(square(x.r - y.r) + square(x.g - y.g)
                                             + square(x.b - y.b)
                                         >= limit);
        } else {
            return static_cast<uint32_t>((x.r != y.r) | (x.g != y.g) | (x.b != y.b));
        }
    }
}

// One range of the main operation. MaskBpp 0: no mask. The pixel loop is written without
// branches (a select of the result word, a sum of 0/1 flags) so the compiler vectorises it.
template <int Bpp, int MaskBpp, bool Tolerance>
void ComparePart(const MPParamBlock* block)
{
    auto* context = reinterpret_cast<CompareContext*>(block->context);
    const int32_t width = context->header.width;
    const uint32_t colour = context->colourWord;
    const int32_t limit = (context->tolerance + 1) * (context->tolerance + 1);
    uint32_t count = 0;
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        const uint8_t* a = context->firstBase + row * context->firstRowBytes;
        const uint8_t* b = context->secondBase + row * context->secondRowBytes;
        uint8_t* out = context->resultBase + row * context->resultRowBytes;
        const uint8_t* m = MaskBpp != 0 ? context->maskBase + row * context->maskRowBytes : nullptr;
        uint32_t rowCount = 0;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t hit = changed<Bpp, Tolerance>(a + x * Bpp, b + x * Bpp, limit);
            if constexpr (MaskBpp != 0)
                hit &= leftOut<MaskBpp>(m + x * MaskBpp) ^ 1u;
            storeWord(out + x * 4, hit != 0 ? colour : kWhiteWord);
            rowCount += hit;
        }
        count += rowCount;
        rowDone(block);
    }
    std::lock_guard<std::mutex> lock(*context->region);
    context->count += static_cast<int32_t>(count);
}

// One range of the Boolean operation: ends at the first difference, or at the start of a
// row once another range has found one.
template <int Bpp, int MaskBpp>
void CompareSimplePart(const MPParamBlock* block)
{
    auto* context = reinterpret_cast<CompareContext*>(block->context);
    std::atomic_ref<int32_t> stop(context->count);
    const int32_t width = context->header.width;
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        if (stop.load(std::memory_order_relaxed) != 0)
            return;
        const uint8_t* a = context->firstBase + row * context->firstRowBytes;
        const uint8_t* b = context->secondBase + row * context->secondRowBytes;
        const uint8_t* m = MaskBpp != 0 ? context->maskBase + row * context->maskRowBytes : nullptr;
        for (int32_t x = 0; x < width; ++x) {
            if constexpr (MaskBpp != 0) {
                if (leftOut<MaskBpp>(m + x * MaskBpp) != 0)
                    continue;
            }
            if (changed<Bpp, false>(a + x * Bpp, b + x * Bpp, 0) != 0) {
                stop.store(1, std::memory_order_relaxed);
                return;
            }
        }
        rowDone(block);
    }
}

template <int Bpp, int MaskBpp>
FilterPartFn pickTolerance(bool tolerance)
{
    return tolerance ? &ComparePart<Bpp, MaskBpp, true> : &ComparePart<Bpp, MaskBpp, false>;
}

template <int Bpp>
FilterPartFn pickMask(int32_t maskBpp, bool tolerance)
{
    switch (maskBpp) {
    case 3:
        return pickTolerance<Bpp, 3>(tolerance);
    case 4:
        return pickTolerance<Bpp, 4>(tolerance);
    default:
        return pickTolerance<Bpp, 0>(tolerance);
    }
}

template <int Bpp>
FilterPartFn pickSimple(int32_t maskBpp)
{
    switch (maskBpp) {
    case 3:
        return &CompareSimplePart<Bpp, 3>;
    case 4:
        return &CompareSimplePart<Bpp, 4>;
    default:
        return &CompareSimplePart<Bpp, 0>;
    }
}

} // namespace

FilterPartFn comparePart(const CompareContext& context)
{
    const int32_t maskBpp = context.maskBase != nullptr ? context.maskBytesPerPixel : 0;
    const bool tolerance = context.tolerance > 0;
    return context.bytesPerPixel == 4 ? pickMask<4>(maskBpp, tolerance)
                                      : pickMask<3>(maskBpp, tolerance);
}

FilterPartFn comparePartSimple(const CompareContext& context)
{
    const int32_t maskBpp = context.maskBase != nullptr ? context.maskBytesPerPixel : 0;
    return context.bytesPerPixel == 4 ? pickSimple<4>(maskBpp) : pickSimple<3>(maskBpp);
}

uint32_t colourWordOf(uint32_t diffColor)
{
    const uint32_t red = (diffColor >> 16) & 255u;
    const uint32_t green = (diffColor >> 8) & 255u;
    const uint32_t blue = diffColor & 255u;
    return 0xFFu | red << 8 | green << 16 | blue << 24;
}

} // namespace CompareParts
