/*
 * Pins down how a Picture is created and refused, how its bytes are laid out, how masks and the
 * transparent mode hide pixels, and how it is mapped, copied and converted to and from QImage. The
 * cases build small pictures, draw into them through graphics() with the current fore colour, and
 * read the result back. pixel() gives colours, while bits() and bytesAt() expose what it leaves
 * out, namely alpha and row padding. opacityAt() joins mask and transparent mode into one value,
 * which toQImage() turns into alpha.
 */
#include "framework/graphics/Picture.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

using fw::Color;
using fw::Picture;

namespace {

// Copies the stored bytes of one pixel. Rows are rowBytes() apart, padding included: with 3 pixels
// of 24 bits and 12-byte rows, pixel (2, 1) starts at 12 + 6 = 18. Nothing checks the range, so x
// and y must lie inside the picture.
std::vector<std::uint8_t> bytesAt(const Picture& p, int x, int y)
{
    const std::uint8_t* at = p.bits() + y * p.rowBytes() + x * p.bytesPerPixel();
    return {at, at + p.bytesPerPixel()};
}

// The result of create is used unchecked, so the size and depth passed in must be ones it accepts.
std::shared_ptr<Picture> filled(int w, int h, Color c, int depth = 32)
{
    auto p = Picture::create(w, h, depth);
    p->graphics().setForeColor(c);
    p->graphics().FillRect(0, 0, w, h);
    return p;
}

} // namespace

TEST(PictureCreate, NewPicturesAreOpaqueWhiteWithWordAlignedRows)
{
    for (int depth : {32, 24}) {
        SCOPED_TRACE(depth);
        auto p = Picture::create(5, 3, depth);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width(), 5);
        EXPECT_EQ(p->height(), 3);
        EXPECT_EQ(p->depth(), depth);
        EXPECT_EQ(p->bytesPerPixel(), depth / 8);
        // At 24 bits, 15 bytes of pixels need at least one byte of padding to reach a multiple of
        // 4; at 32 bits, the 20 bytes need none.
        EXPECT_GE(p->rowBytes(), 5 * depth / 8);
        EXPECT_EQ(p->rowBytes() % 4, 0);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(bytesAt(*p, x, y), std::vector<std::uint8_t>(depth / 8, 0xFF));
        EXPECT_TRUE(p->isOpaque());
    }
}

// One request that create must turn down; what is printed when it does not.
struct RefusedCase {
    const char* what;
    int width, height, depth;
};

class PictureRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(PictureRefused, GivesNoPicture)
{
    const RefusedCase& c = GetParam();
    EXPECT_EQ(Picture::create(c.width, c.height, c.depth), nullptr) << c.what;
}

// The last entries aim at the size arithmetic. INT_MAX × 4 does not fit an int, so a byte count
// worked out before the limits are checked could wrap to something harmless-looking. In the final
// case each side is allowed by itself, and only the product is too large.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureRefused,
    testing::Values(RefusedCase{"zero width", 0, 10, 32}, RefusedCase{"zero height", 10, 0, 32},
                    RefusedCase{"negative width", -1, 10, 32},
                    RefusedCase{"negative height", 10, -7, 24},
                    RefusedCase{"both minimal ints", INT_MIN, INT_MIN, 32},
                    RefusedCase{"16 bits", 10, 10, 16}, RefusedCase{"8 bits", 10, 10, 8},
                    RefusedCase{"1 bit", 10, 10, 1}, RefusedCase{"depth 0", 10, 10, 0},
                    RefusedCase{"depth 64", 10, 10, 64},
                    RefusedCase{"side beyond the cap", Picture::kMaxSide + 1, 1, 32},
                    RefusedCase{"maximal ints", INT_MAX, INT_MAX, 32},
                    RefusedCase{"bytes beyond the cap", Picture::kMaxSide, Picture::kMaxSide, 32}));

TEST(PictureCreate, LongestSideIsAccepted)
{
    auto p = Picture::create(Picture::kMaxSide, 1, 24);
    ASSERT_TRUE(p);
    // The integer division rounds the row up to a multiple of 4, as in (9 + 3) / 4 * 4 = 12 for
    // three pixels.
    EXPECT_EQ(p->rowBytes(), (Picture::kMaxSide * 3 + 3) / 4 * 4);
}

TEST(PictureLayout, FillWritesAlphaRedGreenBlueAt32BitsAndRedGreenBlueAt24Bits)
{
    // The top byte of the colour is not part of the pixel.
    const Color colour(0xAB123456u);
    auto deep = filled(3, 2, colour, 32);
    // Alpha comes first in memory. A QRgb on a little-endian machine has blue first, so the two
    // layouts cannot simply be copied onto each other.
    EXPECT_EQ(bytesAt(*deep, 2, 1), (std::vector<std::uint8_t>{0xFF, 0x12, 0x34, 0x56}));

    auto shallow = filled(3, 2, colour, 24);
    EXPECT_EQ(bytesAt(*shallow, 2, 1), (std::vector<std::uint8_t>{0x12, 0x34, 0x56}));
    // 3 pixels of 3 bytes leave 3 bytes of padding per row, which are not pixels.
    ASSERT_EQ(shallow->rowBytes(), 12);
    // The padding still holds the 0xFF it got at creation: a fill writes bytes 0 to 8 of each row
    // and stops there.
    for (int y = 0; y < 2; ++y)
        for (int i = 9; i < 12; ++i)
            EXPECT_EQ(shallow->bits()[y * 12 + i], 0xFF);

    EXPECT_EQ(deep->pixel(1, 1), Color::rgb(0x12, 0x34, 0x56));
    EXPECT_EQ(shallow->pixel(0, 0), Color::rgb(0x12, 0x34, 0x56));
}

TEST(PictureLayout, PixelOutsideIsBlack)
{
    auto p = Picture::create(2, 2);
    // Stored pixels are white here, so the black below can only come from the range check. The
    // extreme pair would expose an offset computed before that check.
    EXPECT_EQ(p->pixel(1, 1), Color::rgb(255, 255, 255));
    for (auto [x, y] : std::initializer_list<std::pair<int, int>>{
             {-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT_MIN, INT_MAX}})
        EXPECT_EQ(p->pixel(x, y), Color()) << x << "," << y;
}

TEST(PictureMask, IsMadeBlackOnFirstUseAndThenKept)
{
    auto p = Picture::create(4, 3);
    // Passing false only asks for the mask; the call without an argument makes one if there is
    // none.
    EXPECT_EQ(p->Mask(false), nullptr);
    EXPECT_TRUE(p->isOpaque());
    auto mask = p->Mask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->width(), 4);
    EXPECT_EQ(mask->height(), 3);
    EXPECT_EQ(mask->depth(), 32);
    EXPECT_EQ(mask->pixel(3, 2), Color::rgb(0, 0, 0));
    // Compares pointers: the same mask object must come back, not an equal new one.
    EXPECT_EQ(p->Mask(), mask);
    EXPECT_EQ(p->Mask(false), mask);
    // A fresh mask hides nothing.
    EXPECT_EQ(p->opacityAt(3, 2), 255);
    p->setMask(nullptr);
    EXPECT_EQ(p->Mask(false), nullptr);
}

TEST(PictureMask, BlackShowsWhiteHidesGreyShowsPartly)
{
    auto p = Picture::create(4, 1);
    auto mask = Picture::create(3, 1, 24); // smaller than the picture and 24 bits deep
    mask->graphics().setForeColor(Color::rgb(0, 0, 0));
    mask->graphics().FillRect(0, 0, 1, 1);
    mask->graphics().setForeColor(Color::rgb(128, 128, 128));
    mask->graphics().FillRect(2, 0, 1, 1);
    p->setMask(mask); // pixel 1 stays white
    EXPECT_FALSE(p->isOpaque());
    EXPECT_EQ(p->opacityAt(0, 0), 255);
    EXPECT_EQ(p->opacityAt(1, 0), 0);
    // Opacity is the mask's grey subtracted from 255, here 255 - 128 = 127.
    EXPECT_EQ(p->opacityAt(2, 0), 127);
    EXPECT_EQ(p->opacityAt(3, 0), 255) << "beyond the mask the picture shows";
}

TEST(PictureMask, TransparentModeOneHidesOnlyPureWhite)
{
    auto p = Picture::create(3, 1);
    // One step short of white in blue alone, which shows that the match is exact and has no
    // tolerance.
    p->graphics().setForeColor(Color::rgb(255, 255, 254));
    p->graphics().FillRect(1, 0, 1, 1);
    p->graphics().setForeColor(Color::rgb(0, 0, 0));
    p->graphics().FillRect(2, 0, 1, 1);
    p->setTransparent(1);
    EXPECT_FALSE(p->isOpaque());
    EXPECT_EQ(p->opacityAt(0, 0), 0);
    EXPECT_EQ(p->opacityAt(1, 0), 255);
    EXPECT_EQ(p->opacityAt(2, 0), 255);
    // With a mask as well, the mask still hides what it hides.
    p->Mask()->graphics().setForeColor(Color::rgb(255, 255, 255));
    // Pixel 2 is black, which the transparent mode shows, so an opacity of 0 must come from the
    // mask.
    p->Mask()->graphics().FillRect(2, 0, 1, 1);
    EXPECT_EQ(p->opacityAt(2, 0), 0);
    // The mode changes no pixels. Switching it off brings pixel 0 back without redrawing, since
    // the fresh mask is black there.
    p->setTransparent(0);
    EXPECT_EQ(p->opacityAt(0, 0), 255);
}

TEST(PictureTransform, MapsRedGreenBlueAndLeavesAlphaAndPaddingAlone)
{
    // Nine tenths in integer arithmetic: 10 becomes 9, 200 becomes 180, and 255 becomes 2295 / 10
    // = 229. No entry gives 255, so an alpha or padding byte that went through the table would no
    // longer be 0xFF.
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(9 * i / 10);
    for (int depth : {32, 24}) {
        SCOPED_TRACE(depth);
        auto p = filled(3, 2, Color::rgb(10, 200, 255), depth);
        p->transformRGB(table);
        EXPECT_EQ(p->pixel(2, 1), Color::rgb(9, 180, 229));
        // Byte 0 of a 32-bit pixel is alpha. At 24 bits, byte 9 is the first padding byte after 3
        // × 3 bytes of pixels.
        if (depth == 32)
            EXPECT_EQ(bytesAt(*p, 0, 0)[0], 0xFF);
        else
            EXPECT_EQ(p->bits()[9], 0xFF);
    }
}

TEST(PictureCopy, HasItsOwnPixelsAndSharesTheMask)
{
    auto p = filled(2, 2, Color::rgb(1, 2, 3), 24);
    p->Mask();
    p->setTransparent(1);
    auto twin = p->copy();
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->depth(), 24);
    EXPECT_EQ(twin->pixel(1, 1), Color::rgb(1, 2, 3));
    // Both pictures point to the same mask object, so painting on it through one of them changes
    // what the other shows.
    EXPECT_EQ(twin->Mask(false), p->Mask(false));
    EXPECT_EQ(twin->Transparent(), 1);
    twin->graphics().FillRect(0, 0, 2, 2);
    EXPECT_EQ(p->pixel(1, 1), Color::rgb(1, 2, 3));
}

TEST(PictureQImage, OpaquePictureBecomesRgb32WithItsColours)
{
    for (int depth : {32, 24}) {
        SCOPED_TRACE(depth);
        auto p = Picture::create(3, 2, depth);
        p->graphics().setForeColor(Color::rgb(0x12, 0x34, 0x56));
        p->graphics().FillRect(1, 1, 1, 1);
        const QImage image = p->toQImage();
        // Format_RGB32 carries no alpha, and 24-bit pictures are widened to it as well.
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.size(), QSize(3, 2));
        EXPECT_EQ(image.pixel(1, 1), qRgb(0x12, 0x34, 0x56));
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    }
}

TEST(PictureQImage, MaskAndTransparencyBecomeAlpha)
{
    auto p = filled(3, 1, Color::rgb(10, 20, 30));
    p->Mask()->graphics().setForeColor(Color::rgb(255, 255, 255));
    p->Mask()->graphics().FillRect(1, 0, 1, 1);
    const QImage image = p->toQImage();
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), qRgba(10, 20, 30, 255));
    // Only alpha is compared, since the colour under a fully hidden pixel is left open.
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);

    // Pixel 0 keeps the white of a new picture, which is what mode 1 hides.
    auto icon = Picture::create(2, 1);
    icon->graphics().FillRect(1, 0, 1, 1); // black
    icon->setTransparent(1);
    const QImage shown = icon->toQImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(1, 0), qRgba(0, 0, 0, 255));
}

TEST(PictureQImage, RoundTripKeepsEveryPixel)
{
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 50, (x * y * 7) % 256));
    auto p = Picture::fromQImage(image);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->depth(), 32);
    EXPECT_TRUE(p->isOpaque());
    // The last pixel traced by hand: 6 × 30 = 180, 4 × 50 = 200 and 6 × 4 × 7 = 168, behind an
    // opaque alpha byte.
    EXPECT_EQ(bytesAt(*p, 6, 4), (std::vector<std::uint8_t>{0xFF, 180, 200, 168}));
    EXPECT_EQ(p->toQImage(), image);
}

TEST(PictureQImage, OtherFormatsConvertAndAlphaBecomesAMask)
{
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.setPixel(0, 0, qRgb(0, 0, 0));
    grey.setPixel(1, 0, qRgb(200, 200, 200));
    auto fromGrey = Picture::fromQImage(grey);
    ASSERT_TRUE(fromGrey);
    EXPECT_EQ(fromGrey->pixel(1, 0), Color::rgb(200, 200, 200));
    // A source without alpha must not gain a mask, or the picture would no longer count as a plain
    // opaque one.
    EXPECT_EQ(fromGrey->Mask(false), nullptr);

    QImage alpha(3, 1, QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(255, 0, 0, 255));
    alpha.setPixel(1, 0, qRgba(0, 255, 0, 0));
    alpha.setPixel(2, 0, qRgba(0, 0, 255, 100));
    auto fromAlpha = Picture::fromQImage(alpha);
    ASSERT_TRUE(fromAlpha);
    ASSERT_TRUE(fromAlpha->Mask(false));
    // The mask is alpha inverted: alpha 0 becomes white. Alpha 100 calls for a grey of 155, which
    // opacityAt turns back into 100.
    EXPECT_EQ(fromAlpha->Mask(false)->pixel(1, 0), Color::rgb(255, 255, 255));
    EXPECT_EQ(fromAlpha->opacityAt(0, 0), 255);
    EXPECT_EQ(fromAlpha->opacityAt(1, 0), 0);
    EXPECT_EQ(fromAlpha->opacityAt(2, 0), 100);
    // Blue stays at 255 rather than being scaled down by alpha, so the colours are not
    // premultiplied.
    EXPECT_EQ(fromAlpha->pixel(2, 0), Color::rgb(0, 0, 255));
    EXPECT_EQ(fromAlpha->toQImage().pixel(2, 0), qRgba(0, 0, 255, 100));

    EXPECT_EQ(Picture::fromQImage(QImage()), nullptr);
}
