// ImageComparer through the real comparer and image-effects bundles, called by declaration
// text as the program calls it.

#include "ComparerCall.h"
#include "LoadedBundles.h"
#include "framework/plugins/PluginHandle.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace pluginstest;

namespace {

// Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so this gives the pixel {255, 0,
// 0}.
constexpr std::uint32_t kRed = 0xFF0000;

// GoogleTest builds a new fixture for each test, so a mask, task hint or error code left in the
// comparer cannot reach the next test. Within one test they do carry over from call to call.
class ImageComparerTest : public ::testing::Test {
protected:
    ComparerCall comparer{registry()};
};

// Every pixel of the picture has the colour.
bool allPixelsAre(const fw::Picture& picture, Rgb colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!(rgbAt(picture, x, y) == colour))
                return false;
        }
    }
    // Also true for a picture without pixels, so the size has to be checked separately.
    return true;
}

TEST_F(ImageComparerTest, IdenticalPicturesGiveAWhiteResultAndNoDifference)
{
    const auto p1 = newPicture(37, 23, 32, 10, 20, 30);
    const auto p2 = newPicture(37, 23, 32, 10, 20, 30);
    // Equal pixels have a squared distance of 0, below both thresholds: (0 + 1)² = 1 and (1 + 1)²
    // = 4.
    for (const std::int32_t tolerance : {0, 1}) {
        const CompareOutcome outcome = comparer.compare(p1, p2, kRed, tolerance);
        ASSERT_TRUE(outcome.picture);
        const auto result = pictureOf(outcome.picture);
        // The result has its own 32-bit format and takes only its size from the inputs.
        EXPECT_EQ(result->depth(), 32);
        EXPECT_EQ(result->width(), 37);
        EXPECT_EQ(result->height(), 23);
        EXPECT_TRUE(allPixelsAre(*result, {255, 255, 255}));
        EXPECT_EQ(outcome.changedPixelCount, 0);
        EXPECT_EQ(outcome.difference, 0);
    }
    EXPECT_FALSE(comparer.differs(p1, p2));
}

// The pictures differ in every pixel, so a refused tolerance cannot be mistaken for a comparison
// that found nothing. -1 and 443 are the nearest values outside the accepted range.
TEST_F(ImageComparerTest, ToleranceOutsideZeroTo442IsRefusedAndCountStaysUnwritten)
{
    const auto p1 = newPicture(4, 4, 32, 0, 0, 0);
    const auto p2 = newPicture(4, 4, 32, 255, 255, 255);
    for (const std::int32_t tolerance : {-1, 443}) {
        const CompareOutcome outcome = comparer.compare(p1, p2, kRed, tolerance);
        EXPECT_FALSE(outcome.picture) << tolerance;
        EXPECT_EQ(outcome.difference, -1) << tolerance;
        EXPECT_EQ(outcome.changedPixelCount, CompareOutcome::kUnwritten) << tolerance;
        EXPECT_EQ(comparer.errorCode(), 4) << tolerance;
    }
}

// Black against white is the largest distance, sqrt(3) × 255 ≈ 441.67.
TEST_F(ImageComparerTest, ToleranceNearTheLargestDistance)
{
    const auto black = newPicture(3, 2, 32, 0, 0, 0);
    const auto white = newPicture(3, 2, 32, 255, 255, 255);
    // S is 3 × 255² = 195075. Tolerance 440 needs S ≥ 441² = 194481, so all 6 pixels change; 441
    // needs 442² = 195364, so none does. 442 is still accepted although no pair of colours can
    // exceed it.
    const struct {
        std::int32_t tolerance;
        std::int32_t changed;
    } cases[] = {{440, 6}, {441, 0}, {442, 0}};
    for (const auto& c : cases) {
        const CompareOutcome outcome = comparer.compare(black, white, kRed, c.tolerance);
        ASSERT_TRUE(outcome.picture) << c.tolerance;
        EXPECT_EQ(outcome.changedPixelCount, c.changed) << c.tolerance;
        // A completed comparison reports difference 3 when at least one pixel changed and 0 when
        // none did.
        EXPECT_EQ(outcome.difference, c.changed > 0 ? 3 : 0) << c.tolerance;
    }
}

// A pixel changed when the truncated distance exceeds T, i.e. S = dr² + dg² + db² ≥ (T + 1)².
TEST_F(ImageComparerTest, ToleranceFormula)
{
    const struct {
        std::int32_t tolerance;
        int dr, dg, db;
        bool changed;
    } cases[] = {
        {0, 0, 0, 1, true},   {0, 0, 0, 0, false},      {1, 1, 1, 1, false}, // S = 3 < 4
        {1, 2, 0, 0, true},                                                  // S = 4
        {1, -2, 0, 0, true},  {4, 3, 4, 0, true},                            // S = 25: √ = 5
        {4, 4, 2, 2, false},                                                 // S = 24: √ ≈ 4.9
        {4, -3, 0, -4, true}, {100, 58, 58, 57, false},                      // S = 9977 < 101²
    };
    for (const auto& c : cases) {
        // Starting from 128 leaves room for the offsets in both directions: the largest, 58, gives
        // 186 and the lowest, -4, gives 124, so no channel leaves 0 to 255.
        const int base = 128;
        const auto p1 = newPicture(2, 2, 32, base, base, base);
        const auto p2 = newPicture(2, 2, 32, base, base, base);
        // Just the pixel at (1, 1) differs, so the count can be 0 or 1 and the colour is checked
        // at that spot.
        setRgb(*pictureOf(p2), 1, 1, base + c.dr, base + c.dg, base + c.db);
        const CompareOutcome outcome = comparer.compare(p1, p2, kRed, c.tolerance);
        // The expectation is worked out again from the formula and held against the table first,
        // so a mistyped row stops the test before it can look like a comparer error.
        const int s = c.dr * c.dr + c.dg * c.dg + c.db * c.db;
        const bool expected = s >= (c.tolerance + 1) * (c.tolerance + 1);
        ASSERT_EQ(expected, c.changed) << "case table itself: T " << c.tolerance << " S " << s;
        EXPECT_EQ(outcome.changedPixelCount, c.changed ? 1 : 0)
            << "T " << c.tolerance << " d " << c.dr << "," << c.dg << "," << c.db;
        const Rgb expectedColour = c.changed ? Rgb{255, 0, 0} : Rgb{255, 255, 255};
        EXPECT_EQ(rgbAt(*pictureOf(outcome.picture), 1, 1), expectedColour);
    }
}

TEST_F(ImageComparerTest, ChangedPixelsTakeTheColourBytesAndBits24To31PlayNoPart)
{
    const auto p1 = newPicture(3, 1, 32, 0, 0, 0);
    const auto p2 = newPicture(3, 1, 32, 0, 0, 0);
    setRgb(*pictureOf(p2), 1, 0, 9, 9, 9);
    // In 0xAB123456 the top byte 0xAB is dropped and 12, 34, 56 become red, green and blue. Colour
    // 0 is a valid black, not a request for some default.
    const struct {
        std::uint32_t colour;
        Rgb bytes;
    } cases[] = {{0xFF0000, {255, 0, 0}}, {0xAB123456, {0x12, 0x34, 0x56}}, {0, {0, 0, 0}}};
    for (const auto& c : cases) {
        const CompareOutcome outcome = comparer.compare(p1, p2, c.colour, 0);
        const auto result = pictureOf(outcome.picture);
        EXPECT_EQ(rgbAt(*result, 1, 0), c.bytes);
        EXPECT_EQ(rgbAt(*result, 0, 0), (Rgb{255, 255, 255}));
        // Pixels take 4 bytes with alpha first, so byte 4 is the alpha of the pixel at x = 1, the
        // changed one.
        EXPECT_EQ(result->bits()[4], 255) << "alpha of a changed pixel as in a new picture";
        EXPECT_EQ(outcome.changedPixelCount, 1);
        EXPECT_EQ(outcome.difference, 3);
    }
}

// Only red, green and blue are compared: the alpha byte of a 32-bit pixel plays no part.
TEST_F(ImageComparerTest, AlphaBytesAreNotCompared)
{
    const auto p1 = newPicture(2, 1, 32, 5, 5, 5);
    const auto p2 = newPicture(2, 1, 32, 5, 5, 5);
    // Byte 0 is the alpha of the pixel at (0, 0); its colour bytes stay 5, 5, 5 in both pictures.
    pictureOf(p2)->bits()[0] = 0;
    EXPECT_EQ(comparer.compare(p1, p2, kRed, 0).changedPixelCount, 0);
    EXPECT_FALSE(comparer.differs(p1, p2));
}

TEST_F(ImageComparerTest, DepthAndSizeMismatchesReportTheirDifferenceAndKeepErrorCode)
{
    // A failure that sets ErrorCode 4 first: these mismatches must leave it alone.
    comparer.compare({}, {}, kRed, 0);
    // Without a known code in place, the checks in the loop could not tell "left alone" from
    // "never set".
    ASSERT_EQ(comparer.errorCode(), 4);
    const struct {
        int w1, h1, d1, w2, h2, d2;
        std::int32_t difference;
    } cases[] = {
        {10, 10, 24, 10, 10, 32, 1},
        {10, 10, 32, 12, 11, 24, 1}, // depth is tested before size
        {100, 50, 32, 100, 51, 32, 2},
        {100, 50, 24, 99, 50, 24, 2},
    };
    for (const auto& c : cases) {
        const auto p1 = newPicture(c.w1, c.h1, c.d1);
        const auto p2 = newPicture(c.w2, c.h2, c.d2);
        const CompareOutcome outcome = comparer.compare(p1, p2, kRed, 0);
        EXPECT_FALSE(outcome.picture);
        EXPECT_EQ(outcome.difference, c.difference);
        EXPECT_EQ(outcome.changedPixelCount, CompareOutcome::kUnwritten);
        // The Boolean form answers false for pictures of different depth or size too, so false
        // does not prove that they are equal. ErrorCode does not reveal this case either.
        EXPECT_FALSE(comparer.differs(p1, p2));
        EXPECT_EQ(comparer.errorCode(), 4);
    }
}

TEST_F(ImageComparerTest, MissingPicturesAndObjectsThatAreNoPictures)
{
    const auto picture = newPicture(3, 3, 32);
    const auto notAPicture = fw::PluginHandle::newByteArray(9);
    // The table stores addresses, with nullptr for a missing picture, so it holds no references of
    // its own that would disturb the reference count checked at the end.
    const struct {
        const fw::PluginRef* p1;
        const fw::PluginRef* p2;
        std::int32_t errorCode;
    } cases[] = {
        {nullptr, &picture, 4},
        {&picture, nullptr, 4},
        {&notAPicture, &picture, 2},
        {&picture, &notAPicture, 2},
    };
    const fw::PluginRef none;
    for (const auto& c : cases) {
        const auto& p1 = c.p1 != nullptr ? *c.p1 : none;
        const auto& p2 = c.p2 != nullptr ? *c.p2 : none;
        const CompareOutcome outcome = comparer.compare(p1, p2, kRed, 0);
        EXPECT_FALSE(outcome.picture);
        EXPECT_EQ(outcome.difference, -1);
        // A missing picture gives code 4 and an object that is no picture gives 2. The later cases
        // also show that a new failure overwrites the code of an earlier one.
        EXPECT_EQ(comparer.errorCode(), c.errorCode);
        EXPECT_FALSE(comparer.differs(p1, p2));
        EXPECT_EQ(comparer.errorCode(), c.errorCode);
    }
    // The valid picture was paired with a bad partner in each case, on either side; whichever step
    // failed, no lock and no extra reference may remain on it.
    EXPECT_EQ(fw::PluginHandle::pixelLocks(picture.get()), 0);
    EXPECT_EQ(fw::PluginHandle::references(picture.get()), 1);
}

TEST_F(ImageComparerTest, TwentyFourBitPicturesAreComparedAtBytesZeroToTwo)
{
    // Width 5 at 3 bytes: 15 bytes of pixels in 16-byte rows, one byte of padding each.
    const auto p1 = newPicture(5, 3, 24, 50, 60, 70);
    const auto p2 = newPicture(5, 3, 24, 50, 60, 70);
    auto first = pictureOf(p1);
    auto second = pictureOf(p2);
    // The loop below writes to byte 15 of each row, which is padding only if the rows are longer
    // than the 15 pixel bytes. Otherwise it would hit the next row or run past the end.
    ASSERT_GT(first->rowBytes(), 15);
    for (int y = 0; y < 3; ++y) {
        // The padding is 1 in one picture and 2 in the other, so comparing whole rows as raw bytes
        // would report a difference in every row.
        first->bits()[y * first->rowBytes() + 15] = 1;
        second->bits()[y * second->rowBytes() + 15] = 2;
    }
    // The one real difference, blue 70 against 71, is in the last pixel of the last row. Its bytes
    // 12 to 14 lie right before the padding, so stopping a pixel early would miss it.
    setRgb(*second, 4, 2, 50, 60, 71);
    const CompareOutcome outcome = comparer.compare(p1, p2, kRed, 0);
    const auto result = pictureOf(outcome.picture);
    EXPECT_EQ(result->depth(), 32);
    EXPECT_EQ(outcome.changedPixelCount, 1) << "padding differs but is no pixel";
    EXPECT_EQ(rgbAt(*result, 4, 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(rgbAt(*result, 3, 2), (Rgb{255, 255, 255}));
    // The inputs must come back unchanged, padding included.
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(first->bits()[y * first->rowBytes() + 15], 1);
        EXPECT_EQ(second->bits()[y * second->rowBytes() + 15], 2);
    }
    EXPECT_TRUE(comparer.differs(p1, p2));
}

TEST_F(ImageComparerTest, ADifferenceOnlyInTheLastRowIsFound)
{
    const auto p1 = newPicture(64, 97, 32, 1, 2, 3);
    const auto p2 = newPicture(64, 97, 32, 1, 2, 3);
    // (63, 96) is the very last pixel. 97 rows do not split evenly into 5 parts (19 each leaves 2
    // over), so a split that lost the remainder would skip this row.
    setRgb(*pictureOf(p2), 63, 96, 1, 2, 4);
    for (const std::int32_t tasks : {1, 0, 5}) {
        // The hint stays set on the shared comparer until the next round replaces it, so both
        // calls below run with it.
        comparer.setTasks(tasks);
        EXPECT_TRUE(comparer.differs(p1, p2)) << tasks;
        EXPECT_EQ(comparer.compare(p1, p2, kRed, 0).changedPixelCount, 1) << tasks;
    }
}

// Mask pixels with red 255, green 255 and blue not 0 leave the pixel out.
TEST_F(ImageComparerTest, MaskEdgeValues)
{
    const struct {
        Rgb maskPixel;
        bool leftOut;
    } cases[] = {
        {{255, 255, 255}, true}, {{255, 255, 1}, true}, {{255, 254, 255}, false},
        {{255, 255, 0}, false},  {{0, 0, 0}, false},
    };
    const auto p1 = newPicture(2, 2, 32, 0, 0, 0);
    const auto p2 = newPicture(2, 2, 32, 0, 0, 0);
    // One pixel differs, and the masks below are black everywhere but at this same spot, so the
    // count depends on that single mask pixel.
    setRgb(*pictureOf(p2), 1, 0, 200, 0, 0);
    for (const int maskDepth : {24, 32}) {
        for (const auto& c : cases) {
            const auto mask = newPicture(2, 2, maskDepth, 0, 0, 0);
            setRgb(*pictureOf(mask), 1, 0, c.maskPixel.red, c.maskPixel.green, c.maskPixel.blue);
            // Replaces the mask of the previous round, which lets one comparer serve all the
            // cases.
            comparer.setMask(mask);
            // The red difference of 200 gives S = 40000, far above both thresholds, 1 and 36, so
            // only the mask can keep the pixel from counting.
            for (const std::int32_t tolerance : {0, 5}) {
                const CompareOutcome outcome = comparer.compare(p1, p2, kRed, tolerance);
                ASSERT_TRUE(outcome.picture);
                EXPECT_EQ(outcome.changedPixelCount, c.leftOut ? 0 : 1)
                    << maskDepth << " " << c.maskPixel.green << " " << c.maskPixel.blue;
                // A pixel that is left out looks the same in the result as an unchanged one:
                // white.
                const Rgb expected = c.leftOut ? Rgb{255, 255, 255} : Rgb{255, 0, 0};
                EXPECT_EQ(rgbAt(*pictureOf(outcome.picture), 1, 0), expected);
            }
            EXPECT_EQ(comparer.differs(p1, p2), !c.leftOut);
            EXPECT_EQ(fw::PluginHandle::pixelLocks(mask.get()), 0);
        }
    }
}

TEST_F(ImageComparerTest, ALargerMaskIsReadInItsTopLeftArea)
{
    const auto p1 = newPicture(3, 2, 32, 0, 0, 0);
    const auto p2 = newPicture(3, 2, 32, 9, 9, 9);
    const auto mask = newPicture(10, 10, 32, 255, 255, 255);
    // The black pixel opens the last spot of the 3 × 2 area, so 1 of 6 differing pixels counts.
    // The mask must be stepped by its own row length: with rows of 3, index 1 × 3 + 2 = 5 would
    // land on the white mask pixel (5, 0).
    setRgb(*pictureOf(mask), 2, 1, 0, 0, 0);
    comparer.setMask(mask);
    const CompareOutcome outcome = comparer.compare(p1, p2, kRed, 0);
    EXPECT_EQ(outcome.changedPixelCount, 1);
    EXPECT_EQ(rgbAt(*pictureOf(outcome.picture), 2, 1), (Rgb{255, 0, 0}));
}

// A set Mask that cannot be used fails the comparison like every other failure, instead of
// returning an unwritten picture that claims no difference.
TEST_F(ImageComparerTest, AnUnusableMaskFailsBothOperationsWithErrorCode1)
{
    const auto p1 = newPicture(6, 4, 32, 0, 0, 0);
    const auto p2 = newPicture(6, 4, 32, 1, 1, 1);
    // The compared pictures are 6 × 4, so each of the first two masks is too small by the least
    // possible amount, in one direction only.
    const fw::PluginRef masks[] = {
        newPicture(6, 3, 32),                // one row short
        newPicture(5, 4, 24),                // one column short
        fw::PluginHandle::newByteArray(100), // cannot be locked
    };
    for (const auto& mask : masks) {
        // A new comparer for each mask, and another for the Boolean call, because ErrorCode
        // persists: on a shared object a 1 from an earlier failure would satisfy the later checks.
        ComparerCall fresh(registry());
        fresh.setMask(mask);
        const CompareOutcome outcome = fresh.compare(p1, p2, kRed, 0);
        EXPECT_FALSE(outcome.picture);
        EXPECT_EQ(outcome.difference, -1);
        EXPECT_EQ(outcome.changedPixelCount, CompareOutcome::kUnwritten);
        EXPECT_EQ(fresh.errorCode(), 1);

        ComparerCall boolean(registry());
        boolean.setMask(mask);
        EXPECT_FALSE(boolean.differs(p1, p2));
        EXPECT_EQ(boolean.errorCode(), 1);
        // A mask that could be locked but proved too small must be unlocked again on the failure
        // path.
        EXPECT_EQ(fw::PluginHandle::pixelLocks(mask.get()), 0);
    }
    EXPECT_EQ(fw::PluginHandle::pixelLocks(p1.get()), 0);
    EXPECT_EQ(fw::PluginHandle::pixelLocks(p2.get()), 0);
}

TEST_F(ImageComparerTest, SuccessLeavesAnEarlierErrorCodeAlone)
{
    // Tolerance 500 lies above the limit of 442 and leaves code 4 behind.
    comparer.compare(newPicture(2, 2, 32), newPicture(2, 2, 32), kRed, 500);
    ASSERT_EQ(comparer.errorCode(), 4);
    const CompareOutcome outcome =
        comparer.compare(newPicture(2, 2, 32), newPicture(2, 2, 32, 1, 1, 1), kRed, 0);
    // The second comparison did its work, yet the old 4 remains. Success has to be judged by the
    // picture or by difference, not by ErrorCode.
    EXPECT_EQ(outcome.difference, 3);
    EXPECT_EQ(comparer.errorCode(), 4);
}

TEST_F(ImageComparerTest, MaskPropertyHoldsAReferenceUntilReplacedOrDestroyed)
{
    const auto first = newPicture(2, 2, 32);
    const auto second = newPicture(2, 2, 32);
    {
        ComparerCall holder(registry());
        EXPECT_EQ(holder.mask(), nullptr);
        holder.setMask(first);
        EXPECT_EQ(holder.mask(), first.get());
        // One reference is the local variable's, the other the Mask property's. The mask() call
        // just before added none, so the getter lends its pointer.
        EXPECT_EQ(fw::PluginHandle::references(first.get()), 2);
        // Setting a new mask must release the old one, or first would stay at 2 references.
        holder.setMask(second);
        EXPECT_EQ(fw::PluginHandle::references(first.get()), 1);
        EXPECT_EQ(fw::PluginHandle::references(second.get()), 2);
    }
    // The holder went out of scope with second still set, so destroying the object has to drop the
    // property's reference.
    EXPECT_EQ(fw::PluginHandle::references(second.get()), 1);
}

// The split of the rows over tasks must not change anything: the same count and the same
// result bytes from one task and from many, for every part function.
TEST_F(ImageComparerTest, OneTaskAndManyTasksGiveTheSameCountAndBytes)
{
    // The fixed seed makes a failure repeatable: the same library draws the same pictures on each
    // run.
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> byte(0, 255);
    // Red and blue each move by up to 6, so S reaches at most 72. Tolerance 3 needs S ≥ 16: moves
    // of 2 and 2 give 8 and stay unchanged, 4 and 0 give 16 and count. Both outcomes therefore
    // occur.
    std::uniform_int_distribution<int> nudge(-6, 6);
    for (const int depth : {24, 32}) {
        const int width = 173;
        // 211 rows divide evenly neither by 3 (70 each, 1 over) nor by 64 (3 each, 19 over), so
        // uneven parts are covered.
        const int height = 211;
        const auto p1 = newPicture(width, height, depth);
        const auto p2 = newPicture(width, height, depth);
        const auto mask = newPicture(width, height, 32, 0, 0, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int r = byte(random), g = byte(random), b = byte(random);
                setRgb(*pictureOf(p1), x, y, r, g, b);
                // Clamping keeps each channel a valid byte; near the ends it shortens the move, as
                // when red 2 moved by -6 becomes 0.
                setRgb(*pictureOf(p2), x, y, std::clamp(r + nudge(random), 0, 255), g,
                       std::clamp(b + nudge(random), 0, 255));
                // True for 40 of the 256 byte values, so about 16 % of the pixels are masked out,
                // scattered over the whole picture.
                if (byte(random) < 40)
                    setRgb(*pictureOf(mask), x, y, 255, 255, 255);
            }
        }
        for (const bool masked : {false, true}) {
            for (const std::int32_t tolerance : {0, 3}) {
                std::vector<std::vector<std::uint8_t>> bytes;
                std::vector<std::int32_t> counts;
                // The single-task run comes first because the others are compared with entry 0.
                for (const std::int32_t tasks : {1, 0, 3, 64}) {
                    ComparerCall call(registry());
                    call.setTasks(tasks);
                    if (masked)
                        call.setMask(mask);
                    const CompareOutcome outcome = call.compare(p1, p2, 0x123456, tolerance);
                    const auto result = pictureOf(outcome.picture);
                    // The bytes are copied because the outcome, and with it the picture reference,
                    // ends with this round. Whole rows are taken, rowBytes() × height().
                    bytes.emplace_back(result->bits(),
                                       result->bits() + result->rowBytes() * result->height());
                    counts.push_back(outcome.changedPixelCount);
                }
                for (std::size_t i = 1; i < counts.size(); ++i) {
                    EXPECT_EQ(counts[i], counts[0]) << depth << masked << tolerance;
                    EXPECT_TRUE(bytes[i] == bytes[0]) << depth << masked << tolerance;
                }
                // If no pixel or every pixel had changed, equal results would prove little; the
                // count must lie strictly between.
                EXPECT_GT(counts[0], 0);
                EXPECT_LT(counts[0], width * height);
            }
        }
    }
}

} // namespace
