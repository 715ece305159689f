/*
 * Checks drawing into fw::Picture by turning small pictures into text and comparing them with the
 * expected shapes. Tables cover filled rectangles, lines, pictures copied at a point and pictures
 * scaled between rectangles, with clipping and extreme coordinates. Single tests then cover the
 * lasting fore colour, masks, transparency and drawing a picture onto itself. The expected texts
 * rely on a new picture being white and its graphics starting with black.
 */
#include "framework/graphics/Picture.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

using fw::Color;
using fw::Picture;

namespace {

constexpr Color kWhite = Color::rgb(255, 255, 255);
constexpr Color kBlack = Color::rgb(0, 0, 0);
constexpr Color kRed = Color::rgb(255, 0, 0);
constexpr Color kBlue = Color::rgb(0, 0, 255);

// A small picture as text, one line per row: '.' white, '#' black, 'r' red, 'b' blue,
// '?' anything else. Makes the expected shapes readable in the tables below.
std::string sketch(const Picture& p)
{
    // Rows run from top to bottom and the last one ends with a newline too, so an expected text
    // needs one newline per row.
    std::string out;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const Color c = p.pixel(x, y);
            out += c == kWhite ? '.' : c == kBlack ? '#' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
        }
        out += '\n';
    }
    return out;
}

// Every byte of a 24-bit picture's row padding is still what create() put there.
void expectPaddingUntouched(const Picture& p)
{
    // Five 24-bit pixels use 15 bytes of a row. Whatever rowBytes() holds beyond that must still
    // be 0xFF; a fill that ran over the right edge would leave black zero bytes there.
    const int used = p.width() * 3;
    for (int y = 0; y < p.height(); ++y)
        for (int i = used; i < p.rowBytes(); ++i)
            ASSERT_EQ(p.bits()[y * p.rowBytes() + i], 0xFF) << "row " << y << " byte " << i;
}

struct RectCase {
    const char* what;
    int x, y, w, h;
    const char* expected; // 5 × 3 picture
};

class FillRectClipping : public testing::TestWithParam<RectCase> {};

TEST_P(FillRectClipping, FillsOnlyThePartInsideThePicture)
{
    const RectCase& c = GetParam();
    for (int depth : {32, 24}) {
        SCOPED_TRACE(depth);
        // A fresh picture for each depth, so nothing drawn in the first round can hide a mistake
        // in the second.
        auto p = Picture::create(5, 3, depth);
        p->graphics().FillRect(c.x, c.y, c.w, c.h);
        EXPECT_EQ(sketch(*p), c.expected) << c.what;
        if (depth == 24)
            expectPaddingUntouched(*p);
    }
}

// A rectangle covers x up to but not including x + w. For "over the top left" that is columns -2
// to 1 and rows -1 to 0, of which columns 0 and 1 of row 0 are visible. In "extreme corner"
// INT_MIN + INT_MAX is -1, so the rectangle ends before the picture. In "extreme size" 4 + INT_MAX
// does not fit an int, so the right edge cannot be computed by plain int addition. Zero and
// negative sizes draw nothing.
INSTANTIATE_TEST_SUITE_P(
    Rects, FillRectClipping,
    testing::Values(
        RectCase{"inside", 1, 1, 2, 1, ".....\n.##..\n.....\n"},
        RectCase{"whole", 0, 0, 5, 3, "#####\n#####\n#####\n"},
        RectCase{"over the top left", -2, -1, 4, 2, "##...\n.....\n.....\n"},
        RectCase{"over the bottom right", 3, 2, 10, 10, ".....\n.....\n...##\n"},
        RectCase{"larger on every side", -100, -100, 1000, 1000, "#####\n#####\n#####\n"},
        RectCase{"right of it", 5, 0, 3, 3, ".....\n.....\n.....\n"},
        RectCase{"below it", 0, 3, 5, 1, ".....\n.....\n.....\n"},
        RectCase{"zero width", 1, 1, 0, 2, ".....\n.....\n.....\n"},
        RectCase{"negative size", 3, 2, -2, -1, ".....\n.....\n.....\n"},
        RectCase{"extreme corner", INT_MIN, INT_MIN, INT_MAX, INT_MAX, ".....\n.....\n.....\n"},
        RectCase{"extreme size", 4, 2, INT_MAX, INT_MAX, ".....\n.....\n....#\n"}));

// Unlike a rectangle's far edge, the second end point belongs to the line: from 1 to 3 in a row
// covers three pixels.
struct LineCase {
    const char* what;
    int x1, y1, x2, y2;
    const char* expected; // 5 × 4 picture
};

class DrawLineShape : public testing::TestWithParam<LineCase> {};

TEST_P(DrawLineShape, CoversTheNearestPixelsInsideThePicture)
{
    const LineCase& c = GetParam();
    for (int depth : {32, 24}) {
        SCOPED_TRACE(depth);
        auto p = Picture::create(5, 4, depth);
        p->graphics().DrawLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(sketch(*p), c.expected) << c.what;
        if (depth == 24)
            expectPaddingUntouched(*p);
    }
}

// "shallow" has y = x / 2, so x = 1 gives 0.5 and goes to row 1, and x = 3 gives 1.5 and goes to
// row 2. "steep" steps along y, with x = 4 - y / 3 rounded to 4, 4, 3, 3. "crossing a corner"
// touches the picture at 0,0 alone. A line cut at the edges must keep its original slope. In the
// extreme cases the distance from INT_MIN to INT_MAX does not fit an int, and walking it pixel by
// pixel would take billions of steps.
INSTANTIATE_TEST_SUITE_P(
    Lines, DrawLineShape,
    testing::Values(
        LineCase{"one point", 2, 1, 2, 1, ".....\n..#..\n.....\n.....\n"},
        LineCase{"horizontal", 1, 2, 3, 2, ".....\n.....\n.###.\n.....\n"},
        LineCase{"backwards", 3, 2, 1, 2, ".....\n.....\n.###.\n.....\n"},
        // A band line runs from row 0 to the row just past the last one.
        LineCase{"column to the height", 1, 0, 1, 4, ".#...\n.#...\n.#...\n.#...\n"},
        LineCase{"row to the width", 0, 3, 5, 3, ".....\n.....\n.....\n#####\n"},
        LineCase{"diagonal", 0, 0, 3, 3, "#....\n.#...\n..#..\n...#.\n"},
        LineCase{"shallow, halves round up", 0, 0, 4, 2, "#....\n.##..\n...##\n.....\n"},
        LineCase{"steep", 4, 0, 3, 3, "....#\n....#\n...#.\n...#.\n"},
        LineCase{"entering from outside", -3, 1, 10, 1, ".....\n#####\n.....\n.....\n"},
        LineCase{"crossing a corner", -2, 2, 2, -2, "#....\n.....\n.....\n.....\n"},
        LineCase{"beside it", -1, 0, -1, 3, ".....\n.....\n.....\n.....\n"},
        LineCase{"far away", 1000000, -5, 2000000, 7, ".....\n.....\n.....\n.....\n"},
        LineCase{"extreme diagonal", INT_MIN, INT_MIN, INT_MAX, INT_MAX,
                 "#....\n.#...\n..#..\n...#.\n"},
        LineCase{"extreme vertical", 2, INT_MIN, 2, INT_MAX, "..#..\n..#..\n..#..\n..#..\n"}));

TEST(GraphicsColour, StaysSetOnThePicturesGraphics)
{
    auto p = Picture::create(2, 1);
    EXPECT_EQ(p->graphics().ForeColor(), kBlack);
    p->graphics().setForeColor(kRed);
    // graphics() returns the same object on repeated calls. If it made a new one, the red set
    // above would be lost before the line is drawn.
    EXPECT_EQ(&p->graphics(), &p->graphics());
    p->graphics().DrawLine(0, 0, 1, 0);
    EXPECT_EQ(sketch(*p), "rr\n");
    EXPECT_EQ(p->graphics().width(), 2);
    EXPECT_EQ(p->graphics().height(), 1);
}

// 3 × 2: r b .
//        # r b
std::shared_ptr<Picture> pattern(int depth = 32)
{
    auto p = Picture::create(3, 2, depth);
    auto& g = p->graphics();
    g.setForeColor(kRed);
    g.FillRect(0, 0, 1, 1);
    g.FillRect(1, 1, 1, 1);
    g.setForeColor(kBlue);
    g.FillRect(1, 0, 1, 1);
    g.FillRect(2, 1, 1, 1);
    // The fore colour is still blue from the fills above, so black has to be chosen again.
    g.setForeColor(kBlack);
    g.FillRect(0, 1, 1, 1);
    return p;
}

struct PlaceCase {
    const char* what;
    int x, y;
    const char* expected; // 4 × 3 picture
};

class DrawPictureAtPoint : public testing::TestWithParam<PlaceCase> {};

TEST_P(DrawPictureAtPoint, CopiesAtItsOwnSizeAndCutsOffWhatFallsOutside)
{
    const PlaceCase& c = GetParam();
    // Source and target depths are combined in four ways and must give the same sketch, so pixels
    // have to be converted between the two layouts.
    for (int sourceDepth : {32, 24}) {
        for (int targetDepth : {32, 24}) {
            SCOPED_TRACE(testing::Message() << sourceDepth << " onto " << targetDepth);
            auto target = Picture::create(4, 3, targetDepth);
            target->graphics().DrawPicture(pattern(sourceDepth), c.x, c.y);
            EXPECT_EQ(sketch(*target), c.expected) << c.what;
            if (targetDepth == 24)
                expectPaddingUntouched(*target);
        }
    }
}

// At -1,1 the source's first column falls off, leaving "b." and "rb" in rows 1 and 2. At 2,-1 the
// first row is lost and the second is cut after "#r". At -2,2 one source pixel still lands inside,
// at 0,2, but it is white, so the sketch looks empty.
INSTANTIATE_TEST_SUITE_P(
    Places, DrawPictureAtPoint,
    testing::Values(PlaceCase{"origin", 0, 0, "rb..\n#rb.\n....\n"},
                    PlaceCase{"inside", 1, 1, "....\n.rb.\n.#rb\n"},
                    PlaceCase{"shifted right and up", 2, -1, "..#r\n....\n....\n"},
                    PlaceCase{"shifted left and down", -2, 2, "....\n....\n....\n"},
                    PlaceCase{"left edge", -1, 1, "....\nb...\nrb..\n"},
                    PlaceCase{"outside", 4, 0, "....\n....\n....\n"},
                    PlaceCase{"extreme", INT_MIN, INT_MAX, "....\n....\n....\n"}));

TEST(DrawPictureAtPoint, NilPictureDrawsNothing)
{
    auto target = Picture::create(2, 2);
    target->graphics().DrawPicture(nullptr, 0, 0);
    // Both overloads accept a null picture, the one with a point and the one with two rectangles.
    target->graphics().DrawPicture(nullptr, 0, 0, 2, 2, 0, 0, 2, 2);
    EXPECT_EQ(sketch(*target), "..\n..\n");
}

TEST(DrawPictureAtPoint, CopiesTheAlphaBytesOfAWholePageExactly)
{
    // The engine shifts and crops whole pages this way; every byte must come across.
    auto source = Picture::create(64, 48, 32, Picture::Content::Uninitialised);
    // The picture was created without defined content, so the loop sets each byte before it is
    // used. As 7 is odd, the values run through all 256 bytes before they repeat, so the fourth
    // byte of a pixel varies as well and a copy that forced it to one value would be noticed.
    for (int i = 0; i < source->rowBytes() * source->height(); ++i)
        source->bits()[i] = static_cast<std::uint8_t>(i * 7 + 3);
    auto target = Picture::create(64, 48);
    target->graphics().DrawPicture(source, 0, 0);
    // The length counts on rows of 64 * 4 = 256 bytes that follow each other without a gap.
    EXPECT_EQ(0, std::memcmp(source->bits(), target->bits(), 64 * 48 * 4));
}

struct ScaleCase {
    const char* what;
    int dx, dy, dw, dh, sx, sy, sw, sh;
    const char* expected; // 6 × 4 picture
};

class DrawPictureScaled : public testing::TestWithParam<ScaleCase> {};

TEST_P(DrawPictureScaled, TakesTheSourcePixelUnderEachCentre)
{
    const ScaleCase& c = GetParam();
    auto target = Picture::create(6, 4);
    target->graphics().DrawPicture(pattern(), c.dx, c.dy, c.dw, c.dh, c.sx, c.sy, c.sw, c.sh);
    EXPECT_EQ(sketch(*target), c.expected) << c.what;
}

// A target pixel takes the source pixel under its own centre. In "halved" three columns go onto
// two, so the centres lie at 0.75 and 2.25 and pick columns 0 and 2; the single row has its centre
// at 1.0 and picks row 1, which gives "#b". Where the centre falls outside the source, the target
// stays as it was. Cutting the destination must not change the scale: in "destination partly
// outside" target pixel 0,0 is pixel 3,2 of the full rectangle and shows source pixel 1,1.
INSTANTIATE_TEST_SUITE_P(
    Rects, DrawPictureScaled,
    testing::Values(
        ScaleCase{"same size", 1, 1, 3, 2, 0, 0, 3, 2, "......\n.rb...\n.#rb..\n......\n"},
        ScaleCase{"doubled", 0, 0, 6, 4, 0, 0, 3, 2, "rrbb..\nrrbb..\n##rrbb\n##rrbb\n"},
        ScaleCase{"crop", 0, 0, 2, 1, 1, 1, 2, 1, "rb....\n......\n......\n......\n"},
        ScaleCase{"halved", 0, 0, 2, 1, 0, 0, 3, 2, "#b....\n......\n......\n......\n"},
        ScaleCase{"stretched row", 0, 3, 6, 1, 0, 0, 3, 1, "......\n......\n......\nrrbb..\n"},
        ScaleCase{"source partly outside", 0, 0, 3, 2, 1, 1, 3, 2,
                  "rb....\n......\n......\n......\n"},
        ScaleCase{"source before the picture", 0, 0, 3, 2, -2, -1, 3, 2,
                  "......\n..r...\n......\n......\n"},
        ScaleCase{"destination partly outside", -3, -2, 6, 4, 0, 0, 3, 2,
                  "rbb...\nrbb...\n......\n......\n"},
        ScaleCase{"empty destination", 0, 0, 0, 4, 0, 0, 3, 2, "......\n......\n......\n......\n"},
        ScaleCase{"empty source", 0, 0, 6, 4, 0, 0, 3, -2, "......\n......\n......\n......\n"},
        ScaleCase{"extreme source", 0, 0, 6, 4, INT_MIN, INT_MIN, INT_MAX, INT_MAX,
                  "......\n......\n......\n......\n"},
        ScaleCase{"extreme destination", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 3, 2,
                  "......\n......\n......\n......\n"}));

TEST(DrawPictureMasked, BlackMaskShowsWhiteHidesGreyBlends)
{
    // A red picture with a mask that is black, white and mid-grey from left to right,
    // drawn onto blue, at a point and scaled.
    auto red = Picture::create(3, 1);
    red->graphics().setForeColor(kRed);
    red->graphics().FillRect(0, 0, 3, 1);
    // Pixel 0 of the mask is left unpainted: a mask starts out black, unlike a new picture, so the
    // red shows there.
    auto& mask = red->Mask()->graphics();
    mask.setForeColor(kWhite);
    mask.FillRect(1, 0, 1, 1);
    // The mask value is what is taken away: grey 128 leaves 255 - 128 = 127 parts of 255 for the
    // picture and 128 for the background.
    mask.setForeColor(Color::rgb(128, 128, 128));
    mask.FillRect(2, 0, 1, 1);

    for (int depth : {32, 24}) {
        SCOPED_TRACE(depth);
        auto target = Picture::create(6, 2, depth);
        target->graphics().setForeColor(kBlue);
        target->graphics().FillRect(0, 0, 6, 2);
        target->graphics().DrawPicture(red, 0, 0);
        target->graphics().DrawPicture(red, 0, 1, 6, 1, 0, 0, 3, 1);
        // 127 of 255 red over blue.
        const Color blended = Color::rgb(127, 0, 128);
        EXPECT_EQ(target->pixel(0, 0), kRed);
        EXPECT_EQ(target->pixel(1, 0), kBlue);
        EXPECT_EQ(target->pixel(2, 0), blended);
        EXPECT_EQ(target->pixel(3, 0), kBlue) << "beyond the picture";
        // Three source columns spread over six, so each covers two: 0 and 1 are shown, 2 and 3
        // hidden, 4 and 5 blended. The mask has to be scaled together with the picture.
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target->pixel(x, 1), x < 2 ? kRed : x < 4 ? kBlue : blended) << x;
    }
}

TEST(DrawPictureMasked, DrawingIntoANewPicturesMaskMasksIt)
{
    // The way masked icons are put together: a new picture, the image drawn into it, the
    // mask picture drawn into its mask.
    auto image = pattern();
    auto maskPicture = Picture::create(3, 2);     // white: hides
    maskPicture->graphics().FillRect(0, 0, 1, 2); // black column: shows
    auto icon = Picture::create(3, 2);
    icon->graphics().DrawPicture(image, 0, 0);
    // The mask is drawn to through its own graphics, like a picture, and the white columns 1 and 2
    // now hide the icon there. The mask belongs to icon; image was copied into it and keeps none.
    icon->Mask()->graphics().DrawPicture(maskPicture, 0, 0);

    auto target = Picture::create(3, 2);
    target->graphics().DrawPicture(icon, 0, 0);
    EXPECT_EQ(sketch(*target), "r..\n#..\n");
    EXPECT_EQ(sketch(*image), "rb.\n#rb\n") << "the image itself stays unmasked";
}

TEST(DrawPictureMasked, TransparentWhiteLetsTheBackgroundThrough)
{
    auto icon = pattern();
    icon->setTransparent(1);
    auto target = Picture::create(3, 2);
    target->graphics().setForeColor(kBlue);
    target->graphics().FillRect(0, 0, 3, 2);
    target->graphics().DrawPicture(icon, 0, 0);
    // The pattern's one white pixel, at 2,0, lets the blue through; the other five are drawn as
    // usual.
    EXPECT_EQ(sketch(*target), "rbb\n#rb\n");
}

TEST(DrawPictureSelf, ShiftingAPictureOntoItselfDoesNotSmear)
{
    auto p = Picture::create(4, 1);
    auto& g = p->graphics();
    g.setForeColor(kRed);
    g.FillRect(0, 0, 1, 1);
    g.setForeColor(kBlue);
    g.FillRect(1, 0, 1, 1);
    // Source and target overlap. Copied in place from left to right, pixel 0 would go to 1, then
    // the new pixel 1 to 2, and so on, giving "rrrr". The old values must be read before they are
    // overwritten, so "rb.." moves right by one and pixel 0 keeps its red.
    g.DrawPicture(p, 1, 0);
    EXPECT_EQ(sketch(*p), "rrb.\n");
}

} // namespace
