// The image-effects bundle: MPImageFilter's task runner and service 3, and the grey, blend
// and invert effects, called by declaration text.

#include "LoadedBundles.h"
#include "framework/plugins/PluginHandle.h"
#include "imagefx/ImageFilterAPI.h"
#include "imagefx/RowProgress.h"

#include <atomic>
#include <gtest/gtest.h>
#include <vector>

using namespace pluginstest;

namespace {

// Looks the declaration text up in the shared registry, so the first call also loads the bundles.
// The PluginMember it returns names a member of a class, not of one object, and is passed to
// call() together with the object to run it on.
fw::PluginMember member(const char* declaration)
{
    return registry().bindMember(QString::fromUtf8(declaration));
}

// ---- Task runner --------------------------------------------------------------------------

struct CoverageContext {
    // Must stay the first field: the runner is handed the address of header, and CoveragePart
    // casts that pointer back to the whole CoverageContext.
    FilterContext header;
    // One counter per row. The counters are atomic because several parts may count at the same
    // time.
    std::vector<std::atomic<int>>* visits;
    std::atomic<int>* ranges;
};

// The part function given to the task runner. It counts one range per call and one visit per row,
// so the test can tell a skipped row (0) from one handed out twice (2).
void CoveragePart(const MPParamBlock* block)
{
    auto* context = reinterpret_cast<CoverageContext*>(block->context);
    context->ranges->fetch_add(1);
    // Collects finished rows locally and passes them to the shared rowsDone. What is left over
    // goes there when this object is destroyed, so it has to live for the whole loop.
    RowProgress progress(block->context);
    // endRow is exclusive: a block with firstRow 3 and endRow 5 covers rows 3 and 4.
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        (*context->visits)[static_cast<std::size_t>(row)].fetch_add(1);
        progress.rowDone();
    }
}

TEST(RowProgressTest, RowsReachTheSharedCountInStepsAndAllOfThemAtTheEnd)
{
    FilterContext context{};
    {
        RowProgress progress(&context);
        // One row short of a step, so nothing has reached the shared count yet; the next rowDone()
        // completes the step and adds all kStep rows at once.
        for (int32_t row = 0; row < RowProgress::kStep - 1; ++row)
            progress.rowDone();
        EXPECT_EQ(context.rowsDone, 0);
        progress.rowDone();
        EXPECT_EQ(context.rowsDone, RowProgress::kStep);
        // Five rows do not fill another step, so they stay in the RowProgress until the closing
        // brace destroys it. Only then does the shared count become kStep + 5.
        for (int32_t row = 0; row < 5; ++row)
            progress.rowDone();
        EXPECT_EQ(context.rowsDone, RowProgress::kStep);
    }
    // A part function that returns early (the Boolean comparison) hands on what it did.
    EXPECT_EQ(context.rowsDone, RowProgress::kStep + 5);
}

TEST(MPImageFilterTest, TheRunnerCoversEveryRowExactlyOnceWithAtMostHintRanges)
{
    const auto filter = newObject(QStringLiteral("MPImageFilter"));
    auto* base = filterBaseOf(filter);
    ASSERT_NE(base->taskRunner, nullptr);
    EXPECT_GE(base->cpuCoreCount, 1);
    // maxRanges is an upper bound, not an exact count. With hint 0 it is four ranges per core, so
    // 1000 rows on 8 cores may be split into at most 32. A positive hint is the bound itself, but
    // there are never more ranges than rows: 5 rows with hint 64 give at most 5.
    const struct {
        int32_t height;
        int32_t hint;
        int maxRanges;
    } cases[] = {{1, 0, 1},   {7, 1, 1}, {7, 3, 3}, {5, 64, 5}, {1000, 0, 4 * base->cpuCoreCount},
                 {997, 8, 8}, {0, 0, 0}};
    for (const auto& c : cases) {
        // Sized once here, since atomics can be neither copied nor moved and the vector could not
        // grow later. The counters start at zero. For height 0 the vector is empty and the loop
        // over it checks nothing.
        std::vector<std::atomic<int>> visits(static_cast<std::size_t>(c.height));
        std::atomic<int> ranges{0};
        // Set before the context is built and the runner called, so that both see the hint of this
        // case.
        base->multiprocessingHint = c.hint;
        CoverageContext context{};
        context.header = FilterContextFor(base, 10, c.height);
        context.visits = &visits;
        context.ranges = &ranges;
        // The context, the counters and the visits live in this loop pass and are read straight
        // after the call, so the runner may return only once its last part has finished.
        base->taskRunner(&context.header, &CoveragePart, FILTER_RUNNER_MODE);
        for (const auto& row : visits)
            EXPECT_EQ(row.load(), 1) << c.height << " " << c.hint;
        // The sum over all parts, including the remainders their RowProgress objects hand on when
        // they end. A lost update or a dropped remainder would leave it below the height.
        EXPECT_EQ(context.header.rowsDone, c.height);
        EXPECT_LE(ranges.load(), c.maxRanges);
        // With rows there must be at least one range; with no rows the part function must not be
        // called at all, not even with an empty range.
        EXPECT_EQ(ranges.load() > 0, c.height > 0);
    }
}

TEST(MPImageFilterTest, Service3CopiesAPictureAt32Bits)
{
    const auto filter = newObject(QStringLiteral("MPImageFilter"));
    auto* base = filterBaseOf(filter);
    // The lookup gives an untyped pointer, so the cast has to match the signature that belongs to
    // this service number. A number with no service behind it, such as 2, gives null.
    const auto copy =
        reinterpret_cast<FilterCopyAtDepthFn>(base->serviceLookup(FILTER_SERVICE_COPY_AT_DEPTH));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(base->serviceLookup(2), nullptr);
    for (const int depth : {24, 32}) {
        const auto source = newPicture(5, 3, depth, 10, 20, 30);
        // Only the last pixel differs from the fill. A copy that mixes up the row length or the
        // bytes per pixel would show the wrong colour here even though pixel 0,0 still matched.
        setRgb(*pictureOf(source), 4, 2, 1, 2, 3);
        const auto result = fw::PluginRef::adopt(copy(source.get(), 32));
        ASSERT_TRUE(result);
        const auto picture = pictureOf(result);
        EXPECT_EQ(picture->depth(), 32);
        // Holds for the 32-bit source too: a picture already at the wanted depth is still copied,
        // not handed back with another reference.
        EXPECT_NE(picture.get(), pictureOf(source).get());
        EXPECT_EQ(rgbAt(*picture, 0, 0), (Rgb{10, 20, 30}));
        EXPECT_EQ(rgbAt(*picture, 4, 2), (Rgb{1, 2, 3}));
        // The copy has to lock the source's pixels only while it reads them. A lock left behind
        // would show as a count above 0.
        EXPECT_EQ(fw::PluginHandle::pixelLocks(source.get()), 0);
    }
    EXPECT_FALSE(copy(nullptr, 32));
    const auto source = newPicture(2, 2, 32);
    EXPECT_FALSE(copy(source.get(), 24)) << "only 32-bit copies are offered";
}

TEST(MPImageFilterTest, ProgressHandlerHoldsAReference)
{
    const auto handler = newObject(QStringLiteral("IProgressHandler"));
    {
        // The inner scope ends the effect's life before the handler's, so the second count shows
        // what its destruction gives back.
        const auto filter = newObject(QStringLiteral("GrayscaleEffect"));
        objectOf(filter).setProperty<QvObject*>(u"ProgressHandler", handler.get());
        EXPECT_EQ(objectOf(filter).property<QvObject*>(u"ProgressHandler"), handler.get());
        // One reference is the local handler, the other the effect's. Reading the property just
        // before has left no further reference behind.
        EXPECT_EQ(fw::PluginHandle::references(handler.get()), 2);
    }
    EXPECT_EQ(fw::PluginHandle::references(handler.get()), 1);
}

// ---- Effects ------------------------------------------------------------------------------

TEST(GrayscaleEffectTest, Type2IsRoundedLumaInAllThreeChannels)
{
    const auto effect = newObject(QStringLiteral("GrayscaleEffect"));
    objectOf(effect).setProperty<bool>(u"IgnoreAlpha", true);
    const auto apply = member(
        "GrayscaleEffect.Apply(source as Picture,grayscaleTypeValue as Integer,mask as Picture) "
        "as Picture");
    // The expected greys are 0.299 red + 0.587 green + 0.114 blue, rounded to nearest. For {10,
    // 200, 30} that is 2.99 + 117.4 + 3.42 = 123.81, so 124; cutting off the fraction would give
    // 123.
    const struct {
        Rgb in;
        int grey;
    } cases[] = {{{255, 255, 255}, 255}, {{0, 0, 0}, 0}, {{255, 0, 0}, 76}, // 76.245
                 {{0, 255, 0}, 150},                                        // 149.685
                 {{0, 0, 255}, 29},                                         // 29.07
                 {{10, 200, 30}, 124}};                                     // 123.81
    for (const int depth : {24, 32}) {
        // One column per case. The colours go into row 1 while row 0 stays black, so the effect
        // also has to step from row to row correctly at both depths.
        const auto source = newPicture(static_cast<int>(std::size(cases)), 2, depth);
        for (std::size_t i = 0; i < std::size(cases); ++i)
            setRgb(*pictureOf(source), static_cast<int>(i), 1, cases[i].in.red, cases[i].in.green,
                   cases[i].in.blue);
        const auto result = fw::PluginRef::adopt(objectOf(effect).call<QvObject*>(
            apply, source.get(), int32_t{2}, static_cast<QvObject*>(nullptr)));
        ASSERT_TRUE(result);
        const auto picture = pictureOf(result);
        EXPECT_EQ(picture->depth(), 32);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const int g = cases[i].grey;
            EXPECT_EQ(rgbAt(*picture, static_cast<int>(i), 1), (Rgb{g, g, g})) << i;
        }
    }
    const auto source = newPicture(2, 2, 32);
    // Type 1 is refused: the call returns no picture and ErrorCode becomes 4.
    EXPECT_FALSE(objectOf(effect).call<QvObject*>(apply, source.get(), int32_t{1},
                                                  static_cast<QvObject*>(nullptr)));
    EXPECT_EQ(objectOf(effect).property<int32_t>(u"ErrorCode"), 4);
}

// Uses the result of Apply as the reference and compares all four bytes of a pixel, alpha
// included. The grey values themselves are checked by the test above; this one only requires that
// both members agree.
TEST(GrayscaleEffectTest, ApplySizedGivesTheBytesOfApplyCutOffOrWidenedWithWhite)
{
    const auto apply = member(
        "GrayscaleEffect.Apply(source as Picture,grayscaleTypeValue as Integer,mask as Picture) "
        "as Picture");
    const auto applySized =
        member("GrayscaleEffect.ApplySized(source as Picture,grayscaleTypeValue as Integer,width "
               "as Integer,height as Integer) as Picture");
    // Wide enough for the eight-pixel steps and a remainder.
    constexpr int kWidth = 21, kHeight = 5;
    // The source's own size first, then wider, narrower, shorter, taller, wider and shorter at
    // once, and a single pixel. A width of 21 is two steps of eight and a remainder of 5, while 19
    // ends inside that remainder.
    const struct {
        int width;
        int height;
    } sizes[] = {{21, 5}, {23, 5}, {19, 5}, {21, 3}, {21, 7}, {30, 2}, {1, 1}};
    for (const bool ignoreAlpha : {true, false}) {
        const auto effect = newObject(QStringLiteral("GrayscaleEffect"));
        objectOf(effect).setProperty<bool>(u"IgnoreAlpha", ignoreAlpha);
        for (const int depth : {24, 32}) {
            const auto source = newPicture(kWidth, kHeight, depth);
            const auto pixels = pictureOf(source);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // The casts wrap modulo 256, which spreads the values over the byte range. At
                    // x 20, y 4 red is 740 + 44 = 784, stored as 16.
                    setRgb(*pixels, x, y, static_cast<std::uint8_t>(x * 37 + y * 11),
                           static_cast<std::uint8_t>(x * 5 + y * 91),
                           static_cast<std::uint8_t>(x * 13 + y * 7));
                    // Byte 0 of a 32-bit pixel is alpha, which setRgb leaves alone. Giving it
                    // varied values (0 to 180) means the two IgnoreAlpha settings are tried on
                    // pixels that are not simply opaque.
                    if (depth == 32)
                        pixels->bits()[y * pixels->rowBytes() + 4 * x] =
                            static_cast<std::uint8_t>(x + 40 * y);
                }
            }
            const auto grey = fw::PluginRef::adopt(objectOf(effect).call<QvObject*>(
                apply, source.get(), int32_t{2}, static_cast<QvObject*>(nullptr)));
            ASSERT_TRUE(grey);
            const auto whole = pictureOf(grey);
            for (const auto& size : sizes) {
                const auto sized = fw::PluginRef::adopt(
                    objectOf(effect).call<QvObject*>(applySized, source.get(), int32_t{2},
                                                     int32_t{size.width}, int32_t{size.height}));
                ASSERT_TRUE(sized) << size.width << " x " << size.height;
                const auto result = pictureOf(sized);
                ASSERT_EQ(result->width(), size.width);
                ASSERT_EQ(result->height(), size.height);
                // Checked with ASSERT, like the width and height, because the loops below index
                // the result by these sizes and by four bytes per pixel.
                ASSERT_EQ(result->depth(), 32);
                for (int y = 0; y < size.height; ++y) {
                    for (int x = 0; x < size.width; ++x) {
                        // Pixels beyond the source must be 255 in all four bytes. At 30 x 2,
                        // columns 21 to 29 are white and source rows 2 to 4 are dropped.
                        const bool inside = x < kWidth && y < kHeight;
                        for (int b = 0; b < 4; ++b) {
                            // The reference is read only for inside pixels; outside them the index
                            // would leave its 21 x 5 pixels.
                            const int expected =
                                inside ? whole->bits()[y * whole->rowBytes() + 4 * x + b] : 255;
                            ASSERT_EQ(result->bits()[y * result->rowBytes() + 4 * x + b], expected)
                                << "pixel " << x << "," << y << " byte " << b << " of "
                                << size.width << " x " << size.height << " at " << depth
                                << " bits, IgnoreAlpha " << ignoreAlpha;
                        }
                    }
                }
            }
        }
    }
    const auto effect = newObject(QStringLiteral("GrayscaleEffect"));
    const auto source = newPicture(2, 2, 32);
    // A zero width, a negative height, a type other than 2 and a missing source. Each row breaks
    // one condition and leaves the other arguments valid.
    const struct {
        QvObject* source;
        int32_t type;
        int32_t width;
        int32_t height;
    } refused[] = {{source.get(), 2, 0, 2},
                   {source.get(), 2, 2, -1},
                   {source.get(), 1, 2, 2},
                   {nullptr, 2, 2, 2}};
    for (const auto& r : refused) {
        EXPECT_FALSE(
            objectOf(effect).call<QvObject*>(applySized, r.source, r.type, r.width, r.height));
        EXPECT_EQ(objectOf(effect).property<int32_t>(u"ErrorCode"), 4);
    }
}

TEST(BlendEffectTest, Mode1LaysTheFillOverAtTheOpacity)
{
    const auto effect = newObject(QStringLiteral("BlendEffect"));
    objectOf(effect).setProperty<int32_t>(u"BlendMode", 1);
    const auto apply = member(
        "BlendEffect.Apply(source as Picture, fillPicture as Picture,opacity as Double,fillMask "
        "as Picture,location as Point,size as Point) as Picture");
    // A typed null: call() takes its argument types from what it is given, and a bare nullptr
    // would not arrive as a QvObject*.
    QvObject* const none = nullptr;
    // Each channel is source * (1 - opacity) + fill * opacity, rounded to nearest. At 0.25 red is
    // 150, green is 75 + 12.5 = 87.5 and goes up to 88, and blue is 63.75, so 64.
    const struct {
        double opacity;
        Rgb out;
    } cases[] = {{0.0, {200, 100, 0}},
                 {1.0, {0, 50, 255}},
                 {0.12, {176, 94, 31}},  // 30.6
                 {0.25, {150, 88, 64}}}; // 63.75
    for (const auto& c : cases) {
        // Source and fill have different depths, so the blend has to find the colour bytes of each
        // at its own pixel size.
        const auto source = newPicture(3, 2, 32, 200, 100, 0);
        const auto fill = newPicture(3, 2, 24, 0, 50, 255);
        const auto result = fw::PluginRef::adopt(objectOf(effect).call<QvObject*>(
            apply, source.get(), fill.get(), c.opacity, none, none, none));
        ASSERT_TRUE(result) << c.opacity;
        EXPECT_EQ(rgbAt(*pictureOf(result), 2, 1), c.out) << c.opacity;
        EXPECT_EQ(rgbAt(*pictureOf(source), 2, 1), (Rgb{200, 100, 0})) << "source unchanged";
    }
    // A fill smaller than the source covers its top-left part only.
    const auto source = newPicture(3, 2, 32, 200, 100, 0);
    // With no location or size given, the 1 x 1 fill lands on pixel 0,0 and halves it at opacity
    // 0.5. Pixel 1,1 lies outside the fill and keeps the source colour.
    const auto small = newPicture(1, 1, 32, 0, 0, 0);
    const auto result = fw::PluginRef::adopt(
        objectOf(effect).call<QvObject*>(apply, source.get(), small.get(), 0.5, none, none, none));
    ASSERT_TRUE(result);
    EXPECT_EQ(rgbAt(*pictureOf(result), 0, 0), (Rgb{100, 50, 0}));
    EXPECT_EQ(rgbAt(*pictureOf(result), 1, 1), (Rgb{200, 100, 0}));

    // One value on either side of the range. The ends 0.0 and 1.0 are accepted, as the table above
    // shows.
    for (const double opacity : {-0.1, 1.5}) {
        EXPECT_FALSE(objectOf(effect).call<QvObject*>(apply, source.get(), small.get(), opacity,
                                                      none, none, none));
        EXPECT_EQ(objectOf(effect).property<int32_t>(u"ErrorCode"), 4);
    }
}

TEST(InvertEffectTest, InvertsColourBytesInPlaceAndLeavesAlphaAndPadding)
{
    const auto effect = newObject(QStringLiteral("InvertEffect"));
    const auto apply = member("InvertEffect.ApplyInPlace(source as Picture,mask as Picture)");
    for (const int depth : {24, 32}) {
        const auto picture = newPicture(5, 3, depth, 0, 100, 255);
        auto pixels = pictureOf(picture);
        // At 24 bits the five pixels of row 0 take bytes 0 to 14, so byte 15 is the first padding
        // byte. At 32 bits there is no padding to mark, hence -1.
        const int pad = depth == 24 ? 15 : -1;
        if (pad >= 0)
            pixels->bits()[pad] = 7;
        // The member returns nothing and changes the picture itself, so pixels, fetched before the
        // call, shows the new values: 0, 100, 255 become 255, 155, 0.
        objectOf(effect).call<void>(apply, picture.get(), static_cast<QvObject*>(nullptr));
        EXPECT_EQ(rgbAt(*pixels, 4, 2), (Rgb{255, 155, 0}));
        // newPicture writes no alpha, so 255 is what a new picture starts with; inverting it by
        // mistake would give 0.
        if (depth == 32)
            EXPECT_EQ(pixels->bits()[0], 255) << "alpha untouched";
        else
            EXPECT_EQ(pixels->bits()[pad], 7) << "padding untouched";
    }
    // With no return value, ErrorCode is the only sign that a missing source was refused.
    objectOf(effect).call<void>(apply, static_cast<QvObject*>(nullptr),
                                static_cast<QvObject*>(nullptr));
    EXPECT_EQ(objectOf(effect).property<int32_t>(u"ErrorCode"), 4);
}

} // namespace
