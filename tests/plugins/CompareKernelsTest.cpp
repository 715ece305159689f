// The comparer's pixel loops are compiled twice (baseline and AVX2). Both copies must give
// the same result bytes and counts for every variant; on a machine without AVX2 both calls
// take the baseline copy and the test is trivially true.
#include "CompareParts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <vector>

namespace {

// Two pictures and a mask as raw rows. Both bpp fields count bytes, not bits, and a maskBpp of 0
// stands for a comparison without a mask.
struct Buffers {
    int width = 0;
    int height = 0;
    int bpp = 4;
    int maskBpp = 0;
    std::ptrdiff_t rowBytes = 0;
    std::ptrdiff_t maskRowBytes = 0;
    std::vector<uint8_t> first, second, mask;
};

// The seed fixes every byte, so one seed and one set of sizes give the same input again.
Buffers makeBuffers(int width, int height, int bpp, int maskBpp, unsigned seed)
{
    Buffers b;
    b.width = width;
    b.height = height;
    b.bpp = bpp;
    b.maskBpp = maskBpp;
    // With 67 pixels of four bytes a row takes 268 + 5 = 273 bytes, so stepping by width alone
    // would drift from the second row on.
    b.rowBytes = width * bpp + 5; // padded rows, as pictures may have
    // Without a mask the buffer is still laid out, at four bytes a pixel; run() then passes null
    // instead of it.
    b.maskRowBytes = width * (maskBpp == 0 ? 4 : maskBpp) + 3;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> nudge(-6, 6);
    b.first.resize(static_cast<std::size_t>(b.rowBytes * height));
    for (auto& v : b.first)
        v = static_cast<uint8_t>(byte(random));
    b.second = b.first;
    for (auto& v : b.second) // small differences around the tolerance limits, some large
        v = static_cast<uint8_t>(random() % 7 == 0 ? byte(random)
                                                   : std::clamp(v + nudge(random), 0, 255));
    b.mask.resize(static_cast<std::size_t>(b.maskRowBytes * height));
    // Drawn per byte, not per pixel: about a third of the bytes are 255, so a three-byte pixel is
    // wholly 255 about once in 27.
    for (auto& v : b.mask)
        v = random() % 3 == 0 ? 255 : static_cast<uint8_t>(byte(random));
    return b;
}

struct Outcome {
    int32_t count;
    std::vector<uint8_t> result;
};

Outcome run(const Buffers& b, int tolerance, CompareParts::KernelSet set, bool boolean)
{
    std::mutex region;
    const std::ptrdiff_t resultRowBytes = b.width * 4 + 7;
    // Result rows hold four bytes a pixel whatever the input depth, plus 7 of padding. The 0xAB
    // fill makes a stray write into the padding visible, as the whole buffer is compared.
    std::vector<uint8_t> result(static_cast<std::size_t>(resultRowBytes * b.height), 0xAB);
    CompareContext context{};
    context.header.width = b.width;
    context.header.height = b.height;
    context.firstBase = b.first.data();
    context.secondBase = b.second.data();
    context.resultBase = result.data();
    context.maskBase = b.maskBpp == 0 ? nullptr : b.mask.data();
    context.firstRowBytes = b.rowBytes;
    context.secondRowBytes = b.rowBytes;
    context.resultRowBytes = resultRowBytes;
    context.maskRowBytes = b.maskRowBytes;
    context.bytesPerPixel = b.bpp;
    context.maskBytesPerPixel = b.maskBpp;
    context.colourWord = CompareParts::colourWordOf(0xFF0000);
    context.tolerance = tolerance;
    // The context keeps just the address, so the mutex has to outlive the call of the part
    // function.
    context.region = &region;
    const FilterPartFn part = boolean ? CompareParts::comparePartSimple(context, set)
                                      : CompareParts::comparePart(context, set);
    // One block spans every row, so the count is complete once this single call returns.
    const MPParamBlock block{0, b.height, &context.header};
    part(&block);
    return {context.count, result};
}

struct KernelCase {
    int bpp;
    int maskBpp;
    int tolerance;
};

// GoogleTest picks this up to name a failing parameter: {4, 0, 3} prints as "32bit mask0 T3".
void PrintTo(const KernelCase& c, std::ostream* os)
{
    *os << c.bpp * 8 << "bit mask" << c.maskBpp * 8 << " T" << c.tolerance;
}

class CompareKernels : public ::testing::TestWithParam<KernelCase> {};

TEST_P(CompareKernels, BothCompiledCopiesAgreeByteForByte)
{
    const auto& c = GetParam();
    // Odd widths leave a tail after the last full vector of every row.
    const Buffers b =
        makeBuffers(67, 23, c.bpp, c.maskBpp, 7u + static_cast<unsigned>(c.tolerance));
    const Outcome best = run(b, c.tolerance, CompareParts::KernelSet::Best, false);
    const Outcome base = run(b, c.tolerance, CompareParts::KernelSet::Baseline, false);
    // Two copies that found no difference would agree without proving much, so the input must
    // yield some.
    EXPECT_GT(base.count, 0);
    EXPECT_EQ(best.count, base.count);
    EXPECT_EQ(best.result, base.result);
    // The simple part runs at tolerance 0 whatever the case says, and its count alone is compared.
    EXPECT_EQ(run(b, 0, CompareParts::KernelSet::Best, true).count,
              run(b, 0, CompareParts::KernelSet::Baseline, true).count);
}

// At tolerance 200 the nudges of at most 6 fall far inside the limit, which leaves the freshly
// drawn bytes as the ones that can exceed it.
INSTANTIATE_TEST_SUITE_P(Table, CompareKernels,
                         ::testing::Values(KernelCase{4, 0, 0}, KernelCase{4, 0, 1},
                                           KernelCase{4, 0, 3}, KernelCase{4, 4, 3},
                                           KernelCase{4, 3, 0}, KernelCase{3, 0, 0},
                                           KernelCase{3, 0, 5}, KernelCase{3, 4, 2},
                                           KernelCase{4, 0, 200}));

} // namespace
