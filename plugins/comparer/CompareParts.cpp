#include "CompareParts.h"

#include "imagefx/BlendRows.h"
#include "imagefx/CpuFeatures.h"
#include "imagefx/GreyRows.h"
#include "imagefx/RowProgress.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <vector>

// The word forms below read a 32-bit pixel (bytes alpha, red, green, blue) as one integer.
static_assert(std::endian::native == std::endian::little);

namespace CompareParts {
// The kernels are compiled twice: for the baseline x86-64 instruction set every machine has,
// and for AVX2, whose wider vectors and 32-bit multiplies make the tolerance test about twice
// as fast per core. The choice is made per call from what the processor reports.
namespace baseline {
#include "CompareKernels.inc"
} // namespace baseline

#if defined(__x86_64__) || defined(__i386__)
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
#include "CompareKernels.inc"
} // namespace avx2
#pragma GCC pop_options
#else
namespace avx2 = baseline;
#endif

FilterPartFn comparePart(const CompareContext& context, KernelSet set)
{
    return set == KernelSet::Best && CpuFeatures::hasAvx2() ? avx2::selectPart(context)
                                                            : baseline::selectPart(context);
}

FilterPartFn comparePartSimple(const CompareContext& context, KernelSet set)
{
    return set == KernelSet::Best && CpuFeatures::hasAvx2() ? avx2::selectSimplePart(context)
                                                            : baseline::selectSimplePart(context);
}

void greyRow(const CompareContext& context, int32_t row)
{
    const uint8_t* from = row < context.greyCopiedHeight
                              ? context.greySourceBase + row * context.greySourceRowBytes
                              : nullptr;
    uint8_t* to = context.greyTarget + row * context.greyTargetRowBytes;
    if (context.greySourceBytesPerPixel == 4)
        GreyRows::greyRow<4, false>(from, to, context.greyCopiedWidth, context.header.width);
    else
        GreyRows::greyRow<3, false>(from, to, context.greyCopiedWidth, context.header.width);
}

void overlayRow(const CompareContext& context, int32_t row, uint8_t* scratch)
{
    const int32_t width = context.header.width;
    uint8_t* out = context.resultBase + row * context.resultRowBytes;
    const uint8_t* pages[2] = {context.firstBase + row * context.firstRowBytes,
                               context.secondBase + row * context.secondRowBytes};
    for (const uint8_t* page : pages) {
        if (context.bytesPerPixel == 4)
            BlendRows::blendRow<4, 4>(out, page, width, width, context.pageWeight, out);
        else
            BlendRows::blendRow<4, 3>(out, page, width, width, context.pageWeight, out);
    }
    if (context.maskBase == nullptr)
        return;
    // The mask's colour bytes inverted, as InvertEffect leaves them: the left-out parts dark.
    const int32_t step = context.maskBytesPerPixel;
    const uint8_t* mask = context.maskBase + row * context.maskRowBytes;
    const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(width) * step;
    for (std::ptrdiff_t i = 0; i < bytes; ++i)
        scratch[i] = static_cast<uint8_t>(255 - mask[i]);
    if (step == 4)
        BlendRows::blendRow<4, 4>(out, scratch, width, width, context.maskWeight, out);
    else
        BlendRows::blendRow<4, 3>(out, scratch, width, width, context.maskWeight, out);
}

uint32_t colourWordOf(uint32_t diffColor)
{
    const uint32_t red = (diffColor >> 16) & 255u;
    const uint32_t green = (diffColor >> 8) & 255u;
    const uint32_t blue = diffColor & 255u;
    return 0xFFu | red << 8 | green << 16 | blue << 24;
}

} // namespace CompareParts
