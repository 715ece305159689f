// ImageComparer.CompareOverlaid against what it stands for: Compare, then BlendEffect (normal
// mode) with p1 and with p2, then InvertEffect on a copy of the mask and BlendEffect with it,
// all through the real bundles. Every byte of the result and the count must be the same.
// CompareOverlaidGreying against GrayscaleEffect.ApplySized followed by CompareOverlaid.

#include "ComparerCall.h"
#include "LoadedBundles.h"
#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginObject.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace pluginstest;

namespace {

constexpr std::uint32_t kMagenta = 0xFF00FF;

// Random colours, the second picture a near copy of the first with some pixels far off, so
// that both sides of every tolerance show up.
struct Pair {
    fw::PluginRef first, second;
};

// Both pictures have the same size and depth, and the seed fixes their content. With the
// tolerances 0 and 15 used below, a nudge of at most 12 lies within the larger one and mostly
// outside the smaller.
Pair randomPair(int width, int height, int depth, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> nudge(-12, 12);
    Pair pair{newPicture(width, height, depth), newPicture(width, height, depth)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Values in braces are evaluated from left to right, so the three draws go to red,
            // green and blue in a set order. Drawn as arguments of setRgb they would have no such
            // order, and a seed could give other colours elsewhere.
            const std::uint8_t c[3] = {static_cast<std::uint8_t>(byte(random)),
                                       static_cast<std::uint8_t>(byte(random)),
                                       static_cast<std::uint8_t>(byte(random))};
            setRgb(*pictureOf(pair.first), x, y, c[0], c[1], c[2]);
            std::uint8_t d[3];
            for (int i = 0; i < 3; ++i) {
                // Decided for each channel: one in five is drawn anew, the rest move a little and
                // are held in range, so 250 + 12 becomes 255. About half of the pixels (0.8 cubed,
                // 0.51) have no channel drawn anew.
                d[i] = random() % 5 == 0
                           ? static_cast<std::uint8_t>(byte(random))
                           : static_cast<std::uint8_t>(std::clamp(c[i] + nudge(random), 0, 255));
            }
            setRgb(*pictureOf(pair.second), x, y, d[0], d[1], d[2]);
        }
    }
    return pair;
}

// Bands left out along two edges (white), the rest black with some grey that the comparer
// reads as "compare" but that the inversion darkens by less.
fw::PluginRef bandMask(int width, int height, int depth)
{
    const auto mask = newPicture(width, height, depth, 0, 0, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The white edges are the three left columns and the two bottom rows: at 37 x 70 that
            // is 210 + 68 = 278 of 2590 pixels. They are tested first, so the grey pattern doesn't
            // reach into them.
            if (x < 3 || y >= height - 2)
                setRgb(*pictureOf(mask), x, y, 255, 255, 255);
            else if ((x + y) % 7 == 0)
                setRgb(*pictureOf(mask), x, y, 90, 180, 30);
        }
    }
    return mask;
}

// InvertEffect.ApplyInPlace writes into the picture it is given, so the reference needs a mask of
// its own to invert; the caller's mask is also compared with its earlier bytes afterwards.
fw::PluginRef copyOf(const fw::PluginRef& picture)
{
    const auto source = pictureOf(picture);
    auto copy = fw::Picture::create(source->width(), source->height(), source->depth());
    // Copied row by row, each side stepping by its own rowBytes(), as the two pictures need not
    // have equal padding. The padding is not copied.
    for (int y = 0; y < source->height(); ++y)
        std::memcpy(copy->bits() + y * copy->rowBytes(), source->bits() + y * source->rowBytes(),
                    static_cast<std::size_t>(source->width() * source->bytesPerPixel()));
    return fw::PluginHandle::wrapPicture(std::move(copy));
}

// Every byte of every pixel (alpha included), row padding left out.
std::vector<std::uint8_t> bytesOf(const fw::PluginRef& picture)
{
    const auto p = pictureOf(picture);
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < p->height(); ++y) {
        // Steps by the full row but takes just the pixels: 37 pixels at 24 bits give 111 bytes
        // however long the row is. Pictures with different padding can thus be compared.
        const std::uint8_t* row = p->bits() + y * p->rowBytes();
        bytes.insert(bytes.end(), row, row + p->width() * p->bytesPerPixel());
    }
    return bytes;
}

// GoogleTest builds a new fixture for each test, so the effects and bound members below are made
// afresh and no setting passes from one test to another.
class CompareOverlaidTest : public ::testing::Test {
protected:
    // The separate passes the overlaid comparison stands for.
    CompareOutcome reference(const Pair& pair, const fw::PluginRef& mask, std::int32_t tolerance,
                             double pageOpacity, double maskOpacity)
    {
        ComparerCall plain(registry());
        if (mask)
            plain.setMask(mask);
        // A refused comparison is returned as it is, with its difference and count; there is no
        // picture to blend then.
        CompareOutcome outcome = plain.compare(pair.first, pair.second, kMagenta, tolerance);
        if (!outcome.picture)
            return outcome;
        // The order counts, as each blend also fades what went before. At 0.12 the first page ends
        // with 0.12 x 0.88 = 0.1056 of the result and the second with 0.12; swapping them would
        // change bytes.
        outcome.picture = blend(outcome.picture, pair.first, pageOpacity);
        outcome.picture = blend(outcome.picture, pair.second, pageOpacity);
        // Inverting turns the white bands black, so this last blend darkens the areas left out: at
        // opacity 0.25 a value of 200 becomes 150 there. Where the mask is black the fill is white
        // and the result gets lighter.
        if (mask) {
            const auto inverted = copyOf(mask);
            objectOf(invert).call<void>(invertApply, inverted.get(),
                                        static_cast<QvObject*>(nullptr));
            outcome.picture = blend(outcome.picture, inverted, maskOpacity);
        }
        return outcome;
    }

    fw::PluginRef blend(const fw::PluginRef& source, const fw::PluginRef& fill, double opacity)
    {
        // Given a type because the call deduces its argument types: a bare nullptr would arrive as
        // std::nullptr_t instead of an object pointer. It stands for the fill mask, the location
        // and the size.
        QvObject* const none = nullptr;
        return fw::PluginRef::adopt(objectOf(blender).call<QvObject*>(
            blendApply, source.get(), fill.get(), opacity, none, none, none));
    }

    // The lambda is called at once, so the member is ready with its BlendMode set before any test
    // body can blend.
    fw::PluginRef blender = [] {
        auto effect = newObject(QStringLiteral("BlendEffect"));
        objectOf(effect).setProperty<std::int32_t>(u"BlendMode", 1);
        return effect;
    }();
    // Blanks are part of the text that members are found by, so the uneven spacing after the
    // commas has to stay.
    fw::PluginMember blendApply = registry().bindMember(QStringLiteral(
        "BlendEffect.Apply(source as Picture, fillPicture as Picture,opacity as Double,fillMask "
        "as Picture,location as Point,size as Point) as Picture"));
    fw::PluginRef invert = newObject(QStringLiteral("InvertEffect"));
    fw::PluginMember invertApply = registry().bindMember(
        QStringLiteral("InvertEffect.ApplyInPlace(source as Picture,mask as Picture)"));
};

TEST_F(CompareOverlaidTest, GivesTheBytesOfTheComparisonAndTheSeparateBlends)
{
    // 37 columns: the blend's eight-pixel steps and the scalar rest both run; 70 rows: the
    // rows are spread over several ranges.
    constexpr int kWidth = 37;
    constexpr int kHeight = 70;
    // clang-format off
    const struct {
        int depth;
        // Mask depth is varied apart from the picture depth, so a 24-bit mask also meets 32-bit
        // pictures and the reverse.
        int maskDepth;  // 0: no mask
        std::int32_t tolerance;
        double pageOpacity, maskOpacity;
    } cases[] = {
        {32, 0, 0, 0.12, 0.25},  {32, 32, 0, 0.12, 0.25}, {32, 24, 15, 0.12, 0.25},
        {24, 0, 15, 0.12, 0.25}, {24, 32, 0, 0.12, 0.25}, {24, 24, 15, 0.12, 0.25},
        // Full opacity takes the scalar blend throughout; none leaves the comparison alone.
        {32, 32, 15, 1.0, 1.0},  {32, 32, 0, 0.0, 0.0},
    };
    // clang-format on
    unsigned seed = 1;
    // The seed grows with each case, so every case has colours of its own, and the trace names the
    // values that a failure belongs to.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "depth " << c.depth << ", mask " << c.maskDepth << ", tolerance "
                     << c.tolerance << ", opacities " << c.pageOpacity << "/" << c.maskOpacity);
        const Pair pair = randomPair(kWidth, kHeight, c.depth, seed++);
        const fw::PluginRef mask =
            c.maskDepth != 0 ? bandMask(kWidth, kHeight, c.maskDepth) : fw::PluginRef();
        // Taken before either route runs, since both work on the same pictures and a changed input
        // would spoil the second one as well.
        const auto firstBefore = bytesOf(pair.first);
        const auto secondBefore = bytesOf(pair.second);
        const auto maskBefore = mask ? bytesOf(mask) : std::vector<std::uint8_t>();

        // A new comparer for each case: a mask set for one must not still be there for the next,
        // as when the case without a mask follows the one with a 24-bit mask.
        ComparerCall overlaid(registry());
        if (mask)
            overlaid.setMask(mask);
        const CompareOutcome got = overlaid.compareOverlaid(
            pair.first, pair.second, kMagenta, c.tolerance, c.pageOpacity, c.maskOpacity);
        const CompareOutcome want =
            reference(pair, mask, c.tolerance, c.pageOpacity, c.maskOpacity);
        ASSERT_TRUE(got.picture);
        ASSERT_TRUE(want.picture);
        // Guards the comparison itself: with nothing marked as changed, equal results would say
        // little about the marking.
        EXPECT_GT(want.changedPixelCount, 0);
        EXPECT_EQ(got.changedPixelCount, want.changedPixelCount);
        EXPECT_EQ(got.difference, want.difference);
        EXPECT_EQ(bytesOf(got.picture), bytesOf(want.picture));
        // Only the result is written.
        EXPECT_EQ(bytesOf(pair.first), firstBefore);
        EXPECT_EQ(bytesOf(pair.second), secondBefore);
        if (mask) {
            EXPECT_EQ(bytesOf(mask), maskBefore);
            // Every lock taken on the pixels during the passes must have been given back, by the
            // overlaid route and the separate one alike.
            EXPECT_EQ(fw::PluginHandle::pixelLocks(mask.get()), 0);
        }
        EXPECT_EQ(fw::PluginHandle::pixelLocks(pair.first.get()), 0);
    }
}

// The page greyed on the way is the grey effect's at the compared size, byte for byte, and the
// result and count are those of comparing it afterwards.
TEST_F(CompareOverlaidTest, GreyingOnTheWayGivesTheBytesOfTheGreyEffectThenTheComparison)
{
    constexpr int kWidth = 37;
    constexpr int kHeight = 70;
    const auto applySized = registry().bindMember(
        QStringLiteral("GrayscaleEffect.ApplySized(source as Picture,grayscaleTypeValue as "
                       "Integer,width as Integer,height as Integer) as Picture"));
    const auto greyEffect = newObject(QStringLiteral("GrayscaleEffect"));
    // The separate grey effect is told to ignore alpha; the greying comparison takes no such
    // setting, and the bytes of the two must match.
    objectOf(greyEffect).setProperty<bool>(u"IgnoreAlpha", true);
    // Here greyed tells which of the two compared pictures is made on the way, 1 or 2. The source
    // sizes cover both directions: 36 x 72 gains one column and loses two rows, 40 x 69 loses
    // three columns and gains one row.
    const struct {
        std::int32_t greyed;
        int sourceDepth;
        int sourceWidth, sourceHeight; // widened or cut to 37 x 70
        int maskDepth;
        std::int32_t tolerance;
    } cases[] = {
        {1, 32, 37, 70, 0, 0},  {1, 32, 36, 72, 32, 15}, {2, 24, 40, 69, 0, 15},
        {2, 32, 30, 70, 24, 0}, {1, 24, 37, 68, 32, 15},
    };
    unsigned seed = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "greyed " << c.greyed << ", source " << c.sourceWidth << " x "
                     << c.sourceHeight << " at " << c.sourceDepth << ", mask " << c.maskDepth
                     << ", tolerance " << c.tolerance);
        // One pair provides both pages: its first picture is the colour source, its near copy
        // becomes the page to compare with.
        const Pair colour = randomPair(c.sourceWidth, c.sourceHeight, c.sourceDepth, seed++);
        const fw::PluginRef source = colour.first;
        const auto sourceBefore = bytesOf(source);
        // The other page: the grey of a near copy, so that some pixels differ and some not.
        const auto other = fw::PluginRef::adopt(
            objectOf(greyEffect)
                .call<QvObject*>(applySized, colour.second.get(), std::int32_t{2},
                                 std::int32_t{kWidth}, std::int32_t{kHeight}));
        const auto grey =
            fw::PluginRef::adopt(objectOf(greyEffect)
                                     .call<QvObject*>(applySized, source.get(), std::int32_t{2},
                                                      std::int32_t{kWidth}, std::int32_t{kHeight}));
        ASSERT_TRUE(other && grey);
        const fw::PluginRef mask =
            c.maskDepth != 0 ? bandMask(kWidth, kHeight, c.maskDepth) : fw::PluginRef();
        // The grey page goes where the greyed number says, because p1 and p2 are not
        // interchangeable: they are blended in at different points.
        const Pair greyPair = c.greyed == 1 ? Pair{grey, other} : Pair{other, grey};

        // Whatever the target held before is overwritten.
        const auto target = randomPair(kWidth, kHeight, 32, seed++).first;
        const Pair fusedPair = c.greyed == 1 ? Pair{target, other} : Pair{other, target};
        // Two comparers, so that neither route can lean on what the other left in its object. Both
        // get the same mask.
        ComparerCall fused(registry());
        ComparerCall separate(registry());
        if (mask) {
            fused.setMask(mask);
            separate.setMask(mask);
        }
        const CompareOutcome got = fused.compareOverlaidGreying(
            fusedPair.first, fusedPair.second, c.greyed, source, kMagenta, c.tolerance, 0.12, 0.25);
        const CompareOutcome want = separate.compareOverlaid(greyPair.first, greyPair.second,
                                                             kMagenta, c.tolerance, 0.12, 0.25);
        ASSERT_TRUE(got.picture);
        ASSERT_TRUE(want.picture);
        EXPECT_GT(want.changedPixelCount, 0);
        EXPECT_EQ(got.changedPixelCount, want.changedPixelCount);
        EXPECT_EQ(got.difference, want.difference);
        // The target is an output too: it must end up as the complete grey page, including columns
        // or rows that the source does not have.
        EXPECT_EQ(bytesOf(target), bytesOf(grey)) << "the grey page";
        EXPECT_EQ(bytesOf(got.picture), bytesOf(want.picture));
        EXPECT_EQ(bytesOf(source), sourceBefore);
        EXPECT_EQ(fw::PluginHandle::pixelLocks(source.get()), 0);
        EXPECT_EQ(fw::PluginHandle::pixelLocks(target.get()), 0);
    }

    // Refused: a target other than 1 or 2, no source, pictures of 24 bits.
    const Pair pair = randomPair(4, 3, 32, 99);
    const Pair shallow = randomPair(4, 3, 24, 98);
    // Each row breaks one condition and keeps the others valid, so the refusal can be put down to
    // it. In the 24-bit row the source still has 32 bits, which leaves the compared pictures as
    // the cause.
    const struct {
        const char* name;
        const Pair* pictures;
        std::int32_t greyed;
        bool withSource;
    } refused[] = {{"greyed 0", &pair, 0, true},
                   {"greyed 3", &pair, 3, true},
                   {"no source", &pair, 1, false},
                   {"24-bit pictures", &shallow, 1, true}};
    // A new comparer for every row, so the error code read below comes from this call and not from
    // the refusal before it.
    for (const auto& r : refused) {
        ComparerCall comparer(registry());
        const CompareOutcome outcome = comparer.compareOverlaidGreying(
            r.pictures->first, r.pictures->second, r.greyed,
            r.withSource ? pair.second : fw::PluginRef(), kMagenta, 0, 0.12, 0.25);
        EXPECT_FALSE(outcome.picture) << r.name;
        EXPECT_EQ(outcome.difference, -1) << r.name;
        EXPECT_EQ(comparer.errorCode(), 4) << r.name;
        // A refusal must leave no lock behind either. Except in the row without a source,
        // pair.second is the colour source as well as, for most rows, a compared picture.
        EXPECT_EQ(fw::PluginHandle::pixelLocks(pair.first.get()), 0) << r.name;
        EXPECT_EQ(fw::PluginHandle::pixelLocks(pair.second.get()), 0) << r.name;
    }
}

TEST_F(CompareOverlaidTest, RefusesWhatCompareRefusesAndOpacitiesOutsideZeroToOne)
{
    const Pair pair = randomPair(4, 3, 32, 7);
    // clang-format off
    const struct {
        // NaN has rows of its own because every ordered comparison with it is false: a test for
        // "below 0 or above 1" would let it pass, while one for "at least 0 and at most 1" refuses
        // it.
        const char* name;
        double pageOpacity, maskOpacity;
    } opacities[] = {{"page below 0", -0.01, 0.25}, {"page above 1", 1.01, 0.25},
                     {"mask above 1", 0.12, 2.0},   {"page NaN", std::nan(""), 0.25},
                     {"mask NaN", 0.12, std::nan("")}};
    // clang-format on
    for (const auto& c : opacities) {
        ComparerCall comparer(registry());
        const CompareOutcome outcome = comparer.compareOverlaid(pair.first, pair.second, kMagenta,
                                                                0, c.pageOpacity, c.maskOpacity);
        EXPECT_FALSE(outcome.picture) << c.name;
        EXPECT_EQ(outcome.difference, -1) << c.name;
        // A refused call reports through the difference and the error code; its count is expected
        // to be kUnwritten, not a number of pixels.
        EXPECT_EQ(outcome.changedPixelCount, CompareOutcome::kUnwritten) << c.name;
        EXPECT_EQ(comparer.errorCode(), 4) << c.name;
    }
    // Pictures Compare would not compare: the same report.
    ComparerCall comparer(registry());
    // Three columns against four, with height and depth equal, so the width is the one thing that
    // differs.
    const auto narrower = newPicture(3, 3, 32);
    const CompareOutcome sizes =
        comparer.compareOverlaid(pair.first, narrower, kMagenta, 0, 0.12, 0.25);
    EXPECT_FALSE(sizes.picture);
    // The expected value comes from Compare itself on the same pictures rather than from a fixed
    // number, so the two calls have to agree on whatever it reports.
    EXPECT_EQ(sizes.difference, comparer.compare(pair.first, narrower, kMagenta, 0).difference);
}

} // namespace
