// Cancelling a filter object (MPImageFilter's Cancel()) while its pass runs: the grey effect
// and the comparer stop within a band of rows, begin no further range, and hand out nothing.

#include "ComparerCall.h"
#include "LoadedBundles.h"
#include "framework/plugins/PluginObject.h"
#include "imagefx/ImageFilterAPI.h"
#include "imagefx/RowProgress.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>

using namespace pluginstest;

namespace {

const QString kCancel = QStringLiteral("MPImageFilter.Cancel()");

// Tall enough for many bands in the rows that follow the cut.
constexpr int kWidth = 40;
constexpr int kHeight = 40 * RowProgress::kStep;
constexpr int kCutAt = 5 * RowProgress::kStep + 7;

void cancel(const fw::PluginRef& object)
{
    objectOf(object).call<void>(registry().bindMember(kCancel));
}

// A runner that hands the part function the rows before the cut, cancels the object, and
// then hands it the rest, noting how many of those the part function did. One range at a
// time on this thread, so what a part does after the cancel is exact.
struct Cut {
    const fw::PluginRef* object = nullptr;
    int32_t rowsAfterCut = -1;
    int passes = 0;
} gCut;

void cuttingRunner(FilterContext* context, FilterPartFn part, int32_t)
{
    ++gCut.passes;
    const MPParamBlock before{0, kCutAt, context};
    part(&before);
    const int32_t done = context->rowsDone;
    cancel(*gCut.object);
    const MPParamBlock after{kCutAt, context->height, context};
    part(&after);
    gCut.rowsAfterCut = context->rowsDone - done;
}

struct Pass {
    const char* name;
    const char* className;
    // Runs the pass on the object with pictures of kWidth x kHeight; its picture, if any.
    std::function<fw::PluginRef(const fw::PluginRef& object)> run;
};

// The comparison with the overlay, greying p2 from a colour page on the way or not.
fw::PluginRef runOverlaid(const fw::PluginRef& object, bool greying)
{
    const auto p1 = newPicture(kWidth, kHeight, 32, 10, 20, 30);
    const auto p2 = newPicture(kWidth, kHeight, 32, 10, 20, 31);
    const auto colour = newPicture(kWidth, kHeight, 32, 200, 100, 50);
    const ComparerCall comparer(registry(), object);
    comparer.setMask(newPicture(kWidth, kHeight, 32));
    if (greying)
        return comparer
            .compareOverlaidGreying(p1, p2, int32_t{2}, colour, uint32_t{0xFF0000}, int32_t{3},
                                    0.12, 0.25)
            .picture;
    return comparer.compareOverlaid(p1, p2, uint32_t{0xFF0000}, int32_t{3}, 0.12, 0.25).picture;
}

fw::PluginRef runGrey(const fw::PluginRef& object, bool sized)
{
    const auto source = newPicture(kWidth, kHeight, 32, 200, 100, 50);
    if (sized)
        return fw::PluginRef::adopt(objectOf(object).call<QvObject*>(
            registry().bindMember(QStringLiteral(
                "GrayscaleEffect.ApplySized(source as Picture,grayscaleTypeValue as Integer,width "
                "as Integer,height as Integer) as Picture")),
            source.get(), int32_t{2}, int32_t{kWidth + 3}, int32_t{kHeight}));
    return fw::PluginRef::adopt(objectOf(object).call<QvObject*>(
        registry().bindMember(QStringLiteral("GrayscaleEffect.Apply(source as Picture,"
                                             "grayscaleTypeValue as Integer,mask as Picture) as "
                                             "Picture")),
        source.get(), int32_t{2}, static_cast<QvObject*>(nullptr)));
}

const Pass kPasses[] = {
    {"GreyApply", "GrayscaleEffect", [](const fw::PluginRef& o) { return runGrey(o, false); }},
    {"GreyApplySized", "GrayscaleEffect", [](const fw::PluginRef& o) { return runGrey(o, true); }},
    {"Compare", "ImageComparer",
     [](const fw::PluginRef& o) {
         const auto p1 = newPicture(kWidth, kHeight, 24, 1, 2, 3);
         const auto p2 = newPicture(kWidth, kHeight, 24, 1, 2, 4);
         const ComparerCall comparer(registry(), o);
         return comparer.compare(p1, p2, uint32_t{0xFF0000}, int32_t{0}).picture;
     }},
    {"CompareOverlaid", "ImageComparer",
     [](const fw::PluginRef& o) { return runOverlaid(o, false); }},
    {"CompareOverlaidGreying", "ImageComparer",
     [](const fw::PluginRef& o) { return runOverlaid(o, true); }},
};

class CancelledPass : public ::testing::TestWithParam<Pass> {};

TEST_P(CancelledPass, StopsWithinABandOfRowsAndHandsOutNothing)
{
    const auto object = newObject(QString::fromUtf8(GetParam().className));
    FilterBaseRecord* base = filterBaseOf(object);
    base->taskRunner = &cuttingRunner;
    gCut = Cut{&object};
    const auto result = GetParam().run(object);
    ASSERT_EQ(gCut.passes, 1);
    EXPECT_GE(gCut.rowsAfterCut, 0);
    EXPECT_LE(gCut.rowsAfterCut, RowProgress::kStep) << "the band under way is finished at most";
    EXPECT_FALSE(result) << "a pass cut short hands out no picture";
    EXPECT_EQ(base->errorCode, FILTER_ERROR_CANCELLED);
}

TEST_P(CancelledPass, ACancelledObjectBeginsNoPass)
{
    const auto object = newObject(QString::fromUtf8(GetParam().className));
    FilterBaseRecord* base = filterBaseOf(object);
    base->taskRunner = &cuttingRunner;
    gCut = Cut{&object};
    cancel(object);
    EXPECT_FALSE(GetParam().run(object));
    EXPECT_EQ(gCut.passes, 0);
    EXPECT_EQ(base->errorCode, FILTER_ERROR_CANCELLED);
}

TEST_P(CancelledPass, AnObjectNeverCancelledRunsItsPassWhole)
{
    const auto object = newObject(QString::fromUtf8(GetParam().className));
    EXPECT_TRUE(GetParam().run(object));
    EXPECT_EQ(filterBaseOf(object)->errorCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Passes, CancelledPass, ::testing::ValuesIn(kPasses),
                         [](const ::testing::TestParamInfo<Pass>& param) {
                             return std::string(param.param.name);
                         });

// ---- The runner ---------------------------------------------------------------------------

struct RangeContext {
    FilterContext header;
    int32_t flag;
    std::atomic<int>* begun;
};

// Each range cancels the run as it begins.
void CancellingPart(const MPParamBlock* block)
{
    auto* context = reinterpret_cast<RangeContext*>(block->context);
    context->begun->fetch_add(1);
    std::atomic_ref<int32_t>(context->flag).store(1);
}

TEST(CancelledRunner, BeginsNoRangeOnceCancelled)
{
    const auto filter = newObject(QStringLiteral("MPImageFilter"));
    FilterBaseRecord* base = filterBaseOf(filter);
    base->multiprocessingHint = 0;
    std::atomic<int> begun{0};
    RangeContext context{};
    context.header = FilterContextFor(base, 10, 1000);
    context.header.cancelled = &context.flag;
    context.begun = &begun;
    base->taskRunner(&context.header, &CancellingPart, FILTER_RUNNER_MODE);
    // Only ranges begun before the first one cancelled, one per thread at most.
    EXPECT_GE(begun.load(), 1);
    EXPECT_LE(begun.load(), base->cpuCoreCount);
    EXPECT_LT(begun.load(), 4 * base->cpuCoreCount);

    begun = 0;
    base->taskRunner(&context.header, &CancellingPart, FILTER_RUNNER_MODE);
    EXPECT_EQ(begun.load(), 0) << "a cancelled run begins no range";
}

} // namespace
