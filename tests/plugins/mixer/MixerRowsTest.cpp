// The mixer's row work on raw buffers whose rows carry padding: every function must write
// exactly bytes 1 to 3 of the pixels of its row and nothing else, and read each source at
// its own row bytes.

#include "mixer/MixerRows.h"

#include "mixer/ChannelSubstitution.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Width and height differ, so code that swaps rows and columns reads the wrong samples.
constexpr std::int32_t kWidth = 3;
constexpr std::int32_t kHeight = 2;
// No sample used in these tests reaches this value, 238: the largest is 90 + 120 + 14 + 3 = 227. A
// sample written to an alpha or padding byte therefore shows.
constexpr std::uint8_t kUntouched = 0xEE;

// A 32-bit picture in memory with `padding` bytes after each row, every byte kUntouched.
struct Rows {
    // The size of bytes is computed from rowBytes, so rowBytes has to be declared first. With a
    // padding of 8 a row takes 3 * 4 + 8 = 20 bytes and the picture 40.
    explicit Rows(std::int32_t padding)
        : rowBytes(kWidth * 4 + padding),
          bytes(static_cast<std::size_t>(rowBytes * kHeight), kUntouched)
    {
    }
    std::uint8_t* pixel(std::int32_t x, std::int32_t y) { return &bytes[y * rowBytes + x * 4]; }
    // Distinct red, green and blue per pixel; alpha left as it is.
    void fillPattern(std::uint8_t seed)
    {
        // With seed 1, blue of pixel (2, 1) is 1 + 120 + 14 + 3 = 138. Position adds at most 17,
        // less than the step of 40 between channels, so two channels of one picture never share a
        // value.
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; ++x)
                for (int c = 1; c <= 3; ++c)
                    pixel(x, y)[c] = static_cast<std::uint8_t>(seed + 40 * c + 7 * x + 3 * y);
    }
    // Every byte that is not red, green or blue of a pixel still holds kUntouched.
    bool onlyColourBytesWritten() const
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // With rows of 20 bytes, index 26 is byte 6 of row 1: inside the 12 pixel bytes and no
            // multiple of 4, so a colour byte. Index 33 is byte 13, which is padding and must be
            // untouched.
            const auto inRow = static_cast<std::int32_t>(i) % rowBytes;
            const bool colour = inRow < kWidth * 4 && inRow % 4 != 0;
            if (!colour && bytes[i] != kUntouched)
                return false;
        }
        return true;
    }
    std::int32_t rowBytes;
    std::vector<std::uint8_t> bytes;
};

// The values step by 11, more than the seeds 1 to 4 differ, so no two of the arrays share a value.
std::vector<std::uint8_t> array(std::uint8_t seed)
{
    std::vector<std::uint8_t> values(kWidth * kHeight);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::uint8_t>(seed + 11 * i);
    return values;
}

// Each call gets only the width and a row number, so a row function has to find its place in every
// buffer from the row alone.
void runAllRows(void (*rowFunction)(const MixerFields&, std::int32_t, std::int32_t),
                const MixerFields& fields)
{
    for (std::int32_t row = 0; row < kHeight; ++row)
        rowFunction(fields, kWidth, row);
}

std::uint8_t at(const std::vector<std::uint8_t>& values, std::int32_t x, std::int32_t y)
{
    return values[static_cast<std::size_t>(y * kWidth + x)];
}

} // namespace

TEST(MixerRows, ExtractChannelsReadsEachByteAtItsRowAndColumn)
{
    // Source rows take 20 bytes and mask rows 16. Using one row size for the other would go
    // unnoticed in row 0 but not in row 1.
    Rows source(8);
    source.fillPattern(1);
    Rows mask(4);
    mask.fillPattern(90);
    std::vector<std::uint8_t> red(kWidth * kHeight), blue(kWidth * kHeight),
        alpha(kWidth * kHeight);

    MixerFields fields;
    fields.sourceBase = source.bytes.data();
    fields.sourceRowBytes = source.rowBytes;
    fields.alphaBase = mask.bytes.data();
    // The meaning of secondRowBytes depends on the function: here the mask's rows, for
    // extractChannelPictures those of the output pictures, for combining those of the alpha
    // picture.
    fields.secondRowBytes = mask.rowBytes;
    fields.redArray = red.data();
    fields.blueArray = blue.data(); // green not asked for
    fields.alphaArray = alpha.data();
    runAllRows(MixerRows::extractChannels, fields);

    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x) {
            EXPECT_EQ(at(red, x, y), source.pixel(x, y)[1]);
            EXPECT_EQ(at(blue, x, y), source.pixel(x, y)[3]);
            // Alpha is read from byte 1 of the mask, its red, not from byte 0.
            EXPECT_EQ(at(alpha, x, y), mask.pixel(x, y)[1]);
        }
}

TEST(MixerRows, ExtractChannelPicturesMakeGreyPicturesAndLeaveAlphaAndPaddingAlone)
{
    Rows source(8);
    source.fillPattern(5);
    // Both outputs need the same padding, because the single secondRowBytes serves them all.
    Rows red(4), blue(4);
    MixerFields fields;
    fields.sourceBase = source.bytes.data();
    fields.sourceRowBytes = source.rowBytes;
    fields.secondRowBytes = red.rowBytes;
    fields.redPictureBase = red.pixel(0, 0);
    fields.bluePictureBase = blue.pixel(0, 0);
    runAllRows(MixerRows::extractChannelPictures, fields);

    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            for (int c = 1; c <= 3; ++c) {
                // One source byte lands in all three colour bytes, which makes the picture grey.
                EXPECT_EQ(red.pixel(x, y)[c], source.pixel(x, y)[1]);
                EXPECT_EQ(blue.pixel(x, y)[c], source.pixel(x, y)[3]);
            }
    EXPECT_TRUE(red.onlyColourBytesWritten());
    EXPECT_TRUE(blue.onlyColourBytesWritten());
}

TEST(MixerRows, CombineFunctionsWriteOnlyColourBytesOfTheirOutput)
{
    const auto red = array(1), green = array(2), blue = array(3), alpha = array(4);
    // The three sources have rows of 12, 16 and 24 bytes and the output 20, so a function that
    // mixes up any two of them fails in row 1.
    Rows redSource(0), greenSource(4), blueSource(12);
    redSource.fillPattern(10);
    greenSource.fillPattern(20);
    blueSource.fillPattern(30);

    struct Case {
        const char* name;
        void (*rowFunction)(const MixerFields&, std::int32_t, std::int32_t);
        bool fromPictures;
        bool withAlpha;
    };
    const Case cases[] = {
        {"arrays", MixerRows::combineChannels, false, false},
        {"pictures", MixerRows::combineChannelPictures, true, false},
        {"arrays with alpha", MixerRows::combineChannelsWithAlpha, false, true},
    };
    // Arrays and source pictures are filled in for each case, with different samples. A function
    // that reads the wrong kind of input therefore gives wrong bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rows output(8), alphaPicture(4);
        MixerFields fields;
        fields.outputBase = output.bytes.data();
        fields.outputRowBytes = output.rowBytes;
        // The cast is needed because the fields hold writable pointers: extractChannels writes
        // through the same ones that combining only reads.
        fields.redArray = const_cast<std::uint8_t*>(red.data());
        fields.greenArray = const_cast<std::uint8_t*>(green.data());
        fields.blueArray = const_cast<std::uint8_t*>(blue.data());
        fields.alphaArray = const_cast<std::uint8_t*>(alpha.data());
        // Null here stands for no alpha output; the picture still exists, so the last check can
        // show that it was left alone.
        fields.alphaBase = c.withAlpha ? alphaPicture.bytes.data() : nullptr;
        fields.secondRowBytes = alphaPicture.rowBytes;
        fields.redPictureBase = redSource.bytes.data();
        // Red has no row size field of its own: its rows are measured by sourceRowBytes, while
        // green and blue have separate ones.
        fields.sourceRowBytes = redSource.rowBytes;
        fields.greenPictureBase = greenSource.bytes.data();
        fields.greenSourceRowBytes = greenSource.rowBytes;
        fields.bluePictureBase = blueSource.bytes.data();
        fields.blueSourceRowBytes = blueSource.rowBytes;
        runAllRows(c.rowFunction, fields);

        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; ++x) {
                const std::uint8_t* pixel = output.pixel(x, y);
                if (c.fromPictures) {
                    // Each source picture gives its byte 1, whichever colour it supplies: output
                    // blue comes from the red byte of blueSource.
                    EXPECT_EQ(pixel[1], redSource.pixel(x, y)[1]);
                    EXPECT_EQ(pixel[2], greenSource.pixel(x, y)[1]);
                    EXPECT_EQ(pixel[3], blueSource.pixel(x, y)[1]);
                } else {
                    EXPECT_EQ(pixel[1], at(red, x, y));
                    EXPECT_EQ(pixel[2], at(green, x, y));
                    EXPECT_EQ(pixel[3], at(blue, x, y));
                }
                if (c.withAlpha) {
                    // Alpha goes into the colour bytes of a separate picture, as grey, and not
                    // into byte 0 of the output.
                    for (int k = 1; k <= 3; ++k)
                        EXPECT_EQ(alphaPicture.pixel(x, y)[k], at(alpha, x, y));
                }
            }
        EXPECT_TRUE(output.onlyColourBytesWritten());
        EXPECT_TRUE(alphaPicture.onlyColourBytesWritten());
        if (!c.withAlpha) {
            // Comparing with a fresh Rows of the same padding covers the colour bytes too, which
            // the check above lets pass.
            EXPECT_EQ(alphaPicture.bytes, Rows(4).bytes);
        }
    }
}

TEST(ChannelSubstitution, EachMissingChannelTakesTheFirstPresentInRedGreenBlueOrder)
{
    int r = 1, g = 2, b = 3;
    struct Case {
        int* red;
        int* green;
        int* blue;
        // The numbers are the values the three pointers lead to after filling, so 2, 2, 3 means
        // that red now points to green's value.
        int expected[3]; // 0: all missing, refused
    };
    // clang-format off
    const Case cases[] = {
        {nullptr, nullptr, nullptr, {0, 0, 0}},
        {&r, nullptr, nullptr, {1, 1, 1}},
        {nullptr, &g, nullptr, {2, 2, 2}},
        {nullptr, nullptr, &b, {3, 3, 3}},
        {&r, &g, nullptr, {1, 2, 1}},
        {&r, nullptr, &b, {1, 1, 3}},
        {nullptr, &g, &b, {2, 2, 3}},
        {&r, &g, &b, {1, 2, 3}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // fill changes the pointers it is given, so it gets copies and the table stays as written.
        int* red = c.red;
        int* green = c.green;
        int* blue = c.blue;
        // With red missing and green and blue present, the first present is green: red takes 2 and
        // the result is 2, 2, 3. With only green missing it takes red, giving 1, 1, 3.
        const bool filled = ChannelSubstitution<int>::fill(red, green, blue);
        SCOPED_TRACE(testing::Message() << c.expected[0] << c.expected[1] << c.expected[2]);
        // With nothing to copy from, fill returns false and the pointers stay null, so they must
        // not be followed.
        if (c.expected[0] == 0) {
            EXPECT_FALSE(filled);
            EXPECT_EQ(red, nullptr);
            EXPECT_EQ(green, nullptr);
            EXPECT_EQ(blue, nullptr);
            continue;
        }
        ASSERT_TRUE(filled);
        EXPECT_EQ(*red, c.expected[0]);
        EXPECT_EQ(*green, c.expected[1]);
        EXPECT_EQ(*blue, c.expected[2]);
    }
}
