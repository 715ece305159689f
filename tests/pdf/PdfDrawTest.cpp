// Drawing a page: where a known filled rectangle lands for every origin, rotation, scale and
// placement of the target rectangle, in both picture depths.
#include "PdfLayerTestSupport.h"
#include "pdf/DrawCGPDFDocumentMBS.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace pdflayertest;
using pdftest::Box;
using pdftest::PageSpec;

namespace {

const fw::Color kRed = fw::Color::rgb(255, 0, 0);
const fw::Color kWhite = fw::Color::rgb(255, 255, 255);
const fw::Color kBlue = fw::Color::rgb(0, 0, 255);

// A page whose TrimBox is exactly the red rectangle, so the boxes tell where it must land.
PageSpec markedPage(Box media, Box mark, int rotate)
{
    PageSpec p;
    p.media = media;
    p.trim = mark;
    p.rotate = rotate;
    p.rects.push_back({mark, 1, 0, 0});
    return p;
}

struct DrawCase {
    const char* name;
    Box media;
    Box mark;
    int rotate;
};

const DrawCase kCases[] = {
    {"plain", {0, 0, 200, 100}, {20, 10, 40, 30}, 0},
    {"media origin", {100, 200, 200, 100}, {120, 210, 40, 30}, 0},
    {"negative origin", {-50, -70, 200, 100}, {-30, -60, 40, 30}, 0},
    {"rotate 90", {0, 0, 200, 100}, {20, 10, 40, 30}, 90},
    {"rotate 180", {0, 0, 200, 100}, {20, 10, 40, 30}, 180},
    {"rotate 270", {0, 0, 200, 100}, {20, 10, 40, 30}, 270},
    {"rotate -90 with origin", {100, 200, 200, 100}, {120, 210, 40, 30}, -90},
};

std::shared_ptr<CGPDFDocumentMBS> markedDocument()
{
    std::vector<PageSpec> pages;
    for (const DrawCase& c : kCases)
        pages.push_back(markedPage(c.media, c.mark, c.rotate));
    return openPages("marked.pdf", pages);
}

// Where the callers cut a box out of the drawn page: column Left, row (media Height − box
// Height) − box Top, all scaled, plus the placement of the media rectangle.
PixelRect expectedMark(const CGPDFPageMBS& page, double scale, int dx, int dy)
{
    const CGRectMBS m = page.MediaBox(), t = page.TrimBox();
    const double row = (m.Height - t.Height - t.Top) * scale + dy;
    const double col = t.Left * scale + dx;
    return {static_cast<int>(std::lround(col)), static_cast<int>(std::lround(row)),
            static_cast<int>(std::lround(col + t.Width * scale)),
            static_cast<int>(std::lround(row + t.Height * scale))};
}

} // namespace

TEST(PdfDraw, MarkLandsWhereTheBoxesSay)
{
    const auto doc = markedDocument();
    ASSERT_TRUE(doc) << lastOpenError().text().toStdString();
    struct Placement {
        double scale;
        int dx, dy;
        int depth;
    };
    const Placement placements[] = {{1, 0, 0, 32},  {2, 0, 0, 32}, {1, 13, 7, 32},
                                    {2, 5, 11, 32}, {1, 0, 0, 24}, {2, 3, 4, 24}};
    for (int n = 1; n <= doc->PageCount(); ++n) {
        const DrawCase& c = kCases[n - 1];
        const auto page = doc->Page(n);
        ASSERT_TRUE(page);
        for (const Placement& at : placements) {
            SCOPED_TRACE(testing::Message() << c.name << " scale " << at.scale << " at " << at.dx
                                            << "," << at.dy << " depth " << at.depth);
            const Drawn drawn = drawPage(*doc, n, at.scale, at.dx, at.dy, at.depth, kBlue, 6, 5);
            ASSERT_TRUE(drawn.ok);
            const fw::Picture& pic = *drawn.picture;
            const PixelRect mark = expectedMark(*page, at.scale, at.dx, at.dy);
            EXPECT_EQ(boundsOfColour(pic, kRed), mark);
            // Inside the rectangle: red on the mark, white elsewhere; outside: untouched.
            const CGRectMBS media = page->MediaBox();
            const PixelRect r{at.dx, at.dy, at.dx + static_cast<int>(media.Width * at.scale),
                              at.dy + static_cast<int>(media.Height * at.scale)};
            EXPECT_EQ(boundsOfColour(pic, kWhite), r);
            int wrong = 0;
            for (int y = 0; y < pic.height(); ++y) {
                for (int x = 0; x < pic.width(); ++x) {
                    const bool inR = x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                    const bool inMark = x >= mark.x0 && x < mark.x1 && y >= mark.y0 && y < mark.y1;
                    const fw::Color want = !inR ? kBlue : inMark ? kRed : kWhite;
                    wrong += pic.pixel(x, y) == want ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(PdfDraw, ExpectedPixelsOfARotatedPage)
{
    // Spelled out once without the boxes: a quarter turn clockwise puts the page's
    // lower-left corner at the top left, so the mark at x 20..60, y 10..40 of a 200 × 100
    // page lands on columns 10..40 and rows 20..60 of the 100 × 200 picture.
    const auto doc = openPages("rot90.pdf", {markedPage({0, 0, 200, 100}, {20, 10, 40, 30}, 90)});
    ASSERT_TRUE(doc);
    const Drawn drawn = drawPage(*doc, 1, 1);
    ASSERT_TRUE(drawn.ok);
    EXPECT_EQ(drawn.picture->width(), 100);
    EXPECT_EQ(drawn.picture->height(), 200);
    EXPECT_EQ(boundsOfColour(*drawn.picture, kRed), (PixelRect{10, 20, 40, 60}));
}

TEST(PdfDraw, RectanglePartlyOutsideThePictureIsClipped)
{
    const auto doc = openPages("clip.pdf", {markedPage({0, 0, 200, 100}, {20, 10, 40, 30}, 0)});
    ASSERT_TRUE(doc);
    const auto pic = fw::Picture::create(150, 60);
    ASSERT_TRUE(pic);
    // The media box starts 30 columns left of and 50 rows above the picture.
    EXPECT_TRUE(DrawCGPDFDocumentMBS(pic->graphics(), *doc, CGRectMBS{-30, -50, 200, 100}, 1));
    // Mark at columns 20..60, rows 60..90 of the page: columns -10..30, rows 10..40 here.
    EXPECT_EQ(boundsOfColour(*pic, kRed), (PixelRect{0, 10, 30, 40}));
    // A rectangle wholly outside draws nothing and is no failure.
    const auto untouched = pic->copy();
    EXPECT_TRUE(DrawCGPDFDocumentMBS(pic->graphics(), *doc, CGRectMBS{1e6, -1e9, 200, 100}, 1));
    EXPECT_EQ(pixelBytes(*pic), pixelBytes(*untouched));
}

TEST(PdfDraw, RefusesMissingPagesAndEmptyRectangles)
{
    const auto doc = openPages("refuse.pdf", {PageSpec{}});
    ASSERT_TRUE(doc);
    const auto pic = fw::Picture::create(20, 20);
    ASSERT_TRUE(pic);
    fw::Graphics& g = pic->graphics();
    EXPECT_FALSE(DrawCGPDFDocumentMBS(g, *doc, CGRectMBS{0, 0, 20, 20}, 0));
    EXPECT_FALSE(DrawCGPDFDocumentMBS(g, *doc, CGRectMBS{0, 0, 20, 20}, 2));
    EXPECT_FALSE(DrawCGPDFDocumentMBS(g, *doc, CGRectMBS{0, 0, 0, 20}, 1));
    EXPECT_FALSE(DrawCGPDFDocumentMBS(g, *doc, CGRectMBS{0, 0, 20, -5}, 1));
    EXPECT_FALSE(DrawCGPDFDocumentMBS(g, *doc, CGRectMBS{0, 0, std::nan(""), 20}, 1));
    EXPECT_TRUE(DrawCGPDFDocumentMBS(g, *doc, CGRectMBS{0, 0, 20, 20}, 1));
}

TEST(PdfDraw, StoredDocumentStampLandsOnItsPixels)
{
    // bash-stamped-p3.pdf has a red 80 × 20 pt rectangle at (100, 700) on page 3 of an A4
    // page: columns 100..180, rows 842 − 720 = 122..142 at one pixel per point.
    const auto stamped = openPath(pdftest::testData("bash-stamped-p3.pdf"));
    const auto plain = openPath(pdftest::testData("bash.pdf"));
    ASSERT_TRUE(stamped && plain);
    const Drawn a = drawPage(*stamped, 3, 1);
    const Drawn b = drawPage(*plain, 3, 1);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(boundsOfColour(*a.picture, kRed), (PixelRect{100, 122, 180, 142}));
    EXPECT_EQ(boundsOfColour(*b.picture, kRed), PixelRect{});
    // Text is drawn: the page is far from blank.
    EXPECT_NE(pixelBytes(*b.picture), pixelBytes(*fw::Picture::create(595, 842)));
}

TEST(PdfDraw, WholeMediaBoxIsDrawnBeyondTheCropBox)
{
    // The callers crop themselves; content outside the CropBox must still be on the picture.
    PageSpec p;
    p.media = {0, 0, 200, 200};
    p.crop = Box{50, 50, 100, 100};
    p.rects.push_back({{10, 10, 20, 20}, 1, 0, 0});
    const auto doc = openPages("outside-crop.pdf", {p});
    ASSERT_TRUE(doc);
    const Drawn drawn = drawPage(*doc, 1, 1);
    ASSERT_TRUE(drawn.ok);
    EXPECT_EQ(boundsOfColour(*drawn.picture, kRed), (PixelRect{10, 170, 30, 190}));

    // The stored example has text outside its CropBox, in the margin band.
    const auto stored = openPath(pdftest::testData("cropbox-inset.pdf"));
    ASSERT_TRUE(stored);
    const Drawn page = drawPage(*stored, 1, 1);
    ASSERT_TRUE(page.ok);
    int inked = 0;
    for (int y = 0; y < page.picture->height(); ++y)
        for (int x = 0; x < page.picture->width(); ++x)
            if ((x < 51 || x >= 544 || y < 51 || y >= 791) && page.picture->pixel(x, y) != kWhite)
                ++inked;
    EXPECT_GT(inked, 0);
}

TEST(PdfDraw, LeavesEveryByteOutsideTheRectangleAloneAndMakesInsideOpaque)
{
    // 32-bit pages are drawn through MuPDF's red, green, blue, alpha order one byte off, which
    // writes one byte past each row of the rectangle: that byte must come back, also when the
    // rectangle ends at the picture's last pixel or spans several bands.
    const auto doc = openPages("bytes.pdf", {markedPage({0, 0, 200, 100}, {20, 10, 40, 30}, 0)});
    ASSERT_TRUE(doc);
    struct Case {
        const char* name;
        int pictureWidth, pictureHeight;
        CGRectMBS r;
    };
    const Case cases[] = {
        {"inside", 230, 130, {7, 5, 200, 100}},
        {"whole picture", 200, 100, {0, 0, 200, 100}},
        {"right edge", 210, 120, {10, 3, 200, 100}},
        {"left edge, short of the right", 230, 100, {0, 0, 200, 100}},
        {"several bands", 2100, 1100, {50, 40, 2000, 1000}},
    };
    constexpr std::uint8_t kOld = 0x11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pic = fw::Picture::create(c.pictureWidth, c.pictureHeight, 32,
                                             fw::Picture::Content::Uninitialised);
        ASSERT_TRUE(pic);
        std::memset(pic->bits(), kOld, pic->bufferBytes());
        ASSERT_TRUE(DrawCGPDFDocumentMBS(pic->graphics(), *doc, c.r, 1));
        const int x0 = int(c.r.Left), y0 = int(c.r.Top);
        const int x1 = x0 + int(c.r.Width), y1 = y0 + int(c.r.Height);
        int changedOutside = 0, seeThroughInside = 0;
        for (int y = 0; y < pic->height(); ++y) {
            const std::uint8_t* row = pic->bits() + std::ptrdiff_t{y} * pic->rowBytes();
            for (int x = 0; x < pic->width(); ++x) {
                const std::uint8_t* px = row + 4 * x;
                if (x >= x0 && x < x1 && y >= y0 && y < y1)
                    seeThroughInside += px[0] == 255 ? 0 : 1;
                else
                    changedOutside +=
                        px[0] == kOld && px[1] == kOld && px[2] == kOld && px[3] == kOld ? 0 : 1;
            }
        }
        EXPECT_EQ(changedOutside, 0);
        EXPECT_EQ(seeThroughInside, 0);
        const std::size_t pixelEnd = std::size_t(pic->rowBytes()) * pic->height();
        for (std::size_t i = pixelEnd; i < pic->bufferBytes(); ++i)
            ASSERT_EQ(pic->bits()[i], kOld) << "spare byte " << i - pixelEnd;
    }
}
