// The comparison against the memory bandwidth of the same machine: Compare (tolerance 1, no
// mask) of two 2481 × 3508 32-bit pictures (a letter page at 300 dpi) with about 1 % of the
// pixels differing, on every core and on one, and a streaming reference that reads two
// buffers of that size and writes a third on every core.

#include "MPTaskPool.h"
#include "framework/graphics/Picture.h"
#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginLoader.h"
#include "framework/plugins/PluginRef.h"
#include "framework/plugins/PluginRegistry.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kWidth = 2481;
constexpr int kHeight = 3508;
// 2481 * 3508 * 4 = 34,813,392 bytes. The first factor is a size_t, so the whole product is
// computed in that type.
constexpr std::size_t kBytes = std::size_t{kWidth} * kHeight * 4;

// The call in compare() must follow this declaration in argument order and types; the two ByRef
// Integers are passed as pointers to std::int32_t.
const char* const kCompare =
    "ImageComparer.Compare(p1 as Picture, p2 as Picture, diffColor as Color, tolerance as "
    "Integer, ByRef changedPixelCount as Integer, ByRef difference as Integer) as Picture";

struct Pages {
    fw::PluginRef p1;
    fw::PluginRef p2;
};

// Built once, on the first call, so both comparison benchmarks work on the same pair and neither
// times the making of it. The fixed seed makes the generator's sequence the same in every run.
const Pages& pages()
{
    static const Pages made = [] {
        auto first = fw::Picture::create(kWidth, kHeight, 32);
        std::mt19937 random(1);
        std::uint8_t* bits = first->bits();
        // Fills the picture as one block of kBytes, which relies on rows following each other
        // without padding.
        for (std::size_t i = 0; i < kBytes; ++i)
            bits[i] = static_cast<std::uint8_t>(random());
        auto second = first->copy();
        std::uniform_int_distribution<int> pixel(0, kWidth * kHeight - 1);
        // 8,703,348 pixels / 100 gives 87,033 draws. Flipping bit 0x40 moves one channel by
        // exactly 64, far beyond the tolerance of 1. A pixel drawn twice flips back, so the number
        // changed can be a little lower.
        for (int i = 0; i < kWidth * kHeight / 100; ++i)
            second->bits()[static_cast<std::size_t>(pixel(random)) * 4 + 2] ^= 0x40;
        return Pages{fw::PluginHandle::wrapPicture(first), fw::PluginHandle::wrapPicture(second)};
    }();
    return made;
}

fw::PluginRegistry& registry()
{
    static fw::PluginRegistry table;
    // Loading is tried once and its outcome kept: after a failure each later call throws again
    // without searching the folder. The table is declared first because the loader fills it.
    static const bool loaded = [] {
        fw::PluginLoader loader(table);
        loader.loadFolder(QStringLiteral(QV_PLUGINS_DIR));
        return table.findClass(u"ImageComparer") != nullptr;
    }();
    if (!loaded)
        throw std::runtime_error("the comparer bundle was not found in " QV_PLUGINS_DIR);
    return table;
}

// Everything before the loop, from the pictures to the member binding, is set up untimed. The hint
// is the only difference between the two benchmarks that call this.
void compare(benchmark::State& state, std::int32_t hint)
{
    const Pages& input = pages();
    const auto comparer =
        fw::PluginHandle::wrapObject(registry().createInstance(QStringLiteral("ImageComparer")));
    fw::PluginObject* object = fw::PluginHandle::object(comparer.get());
    object->setProperty<std::int32_t>(u"MultiprocessingHint", hint);
    const fw::PluginMember member = registry().bindMember(QString::fromLatin1(kCompare));
    std::int32_t count = 0;
    std::int32_t difference = 0;
    for (auto _ : state) {
        // The result lives for one iteration, so letting go of it is part of the measured time.
        const auto result = fw::PluginRef::adopt(
            object->call<QvObject*>(member, input.p1.get(), input.p2.get(), std::uint32_t{0xFF0000},
                                    std::int32_t{1}, &count, &difference));
        benchmark::DoNotOptimize(result.get());
    }
    // The count left by the last iteration; the inputs never change between iterations.
    state.counters["changed"] = count;
    // Counts three buffers per iteration, as the streaming reference does, so the two rates can be
    // compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 3
                            * static_cast<std::int64_t>(kBytes));
}

void BM_CompareAllCores(benchmark::State& state)
{
    compare(state, 0);
}

void BM_CompareOneCore(benchmark::State& state)
{
    compare(state, 1);
}

// Reads two buffers of the pictures' size and writes a third, the rows spread over every
// core like the comparison's: the fastest any pass over these pictures can be.
void BM_StreamingReference(benchmark::State& state)
{
    // Filling the vectors here touches their memory before timing starts, so first-use page faults
    // stay out of the figure.
    std::vector<std::uint8_t> a(kBytes, 1);
    std::vector<std::uint8_t> b(kBytes, 2);
    std::vector<std::uint8_t> out(kBytes, 0);
    const int ranges = MPTaskPool::coreCount();
    // Rounds the share up to a multiple of 64. With 8 ranges, 4,351,674 becomes 4,351,680; the
    // last range starts at 30,461,760 and is cut off at kBytes, 48 bytes short of a full share.
    const std::size_t share = (kBytes / static_cast<std::size_t>(ranges) + 63) / 64 * 64;
    // Ranges never overlap, so the tasks write to out without locking.
    const std::function<void(int)> work = [&](int index) {
        const std::size_t begin = static_cast<std::size_t>(index) * share;
        const std::size_t end = std::min(kBytes, begin + share);
        const std::uint8_t* x = a.data();
        const std::uint8_t* y = b.data();
        std::uint8_t* z = out.data();
        for (std::size_t i = begin; i < end; ++i)
            z[i] = static_cast<std::uint8_t>(x[i] + y[i]);
    };
    for (auto _ : state) {
        MPTaskPool::shared().run(ranges, work);
        // Makes the compiler treat the written buffer as observed, so the writes are not dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 3
                            * static_cast<std::int64_t>(kBytes));
}

} // namespace

// Wall-clock time is used because the work is spread over pool threads, which the calling thread's
// CPU time would not include.
BENCHMARK(BM_StreamingReference)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareAllCores)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareOneCore)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
