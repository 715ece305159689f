// Page boxes: defaults, clipping, the media box origin and /Rotate, inheritance through the
// page tree, and the stored test documents.
#include "PdfLayerTestSupport.h"
#include "pdf/DrawCGPDFDocumentMBS.h"
#include "pdf/PageGeometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace pdflayertest;
using pdftest::Box;
using pdftest::PageSpec;

namespace {

constexpr double kTolerance = 0.01; // boxes pass through MuPDF's single-precision numbers

void expectRect(const CGRectMBS& actual, const CGRectMBS& expected, const char* what)
{
    EXPECT_NEAR(actual.Left, expected.Left, kTolerance) << what << " " << actual;
    EXPECT_NEAR(actual.Top, expected.Top, kTolerance) << what << " " << actual;
    EXPECT_NEAR(actual.Width, expected.Width, kTolerance) << what << " " << actual;
    EXPECT_NEAR(actual.Height, expected.Height, kTolerance) << what << " " << actual;
}

struct Boxes {
    CGRectMBS media, crop, bleed, trim, art;
};

void expectBoxes(const CGPDFPageMBS& page, const Boxes& b)
{
    expectRect(page.MediaBox(), b.media, "MediaBox");
    expectRect(page.CropBox(), b.crop, "CropBox");
    expectRect(page.BleedBox(), b.bleed, "BleedBox");
    expectRect(page.TrimBox(), b.trim, "TrimBox");
    expectRect(page.ArtBox(), b.art, "ArtBox");
}

struct BoxCase {
    const char* name;
    PageSpec page;
    Boxes expected;
    int rotation;
};

const CGRectMBS kLetter{0, 0, 612, 792};

std::vector<BoxCase> boxCases()
{
    std::vector<BoxCase> cases;
    {
        PageSpec p; // nothing but the media box: everything defaults to it
        cases.push_back({"defaults", p, {kLetter, kLetter, kLetter, kLetter, kLetter}, 0});
    }
    {
        PageSpec p; // bleed, trim and art default to the crop box, not the media box
        p.crop = Box{36, 36, 540, 720};
        const CGRectMBS c{36, 36, 540, 720};
        cases.push_back({"crop default", p, {kLetter, c, c, c, c}, 0});
    }
    {
        PageSpec p; // each box given
        p.crop = Box{10, 10, 592, 772};
        p.bleed = Box{27, 27, 558, 738};
        p.trim = Box{36, 46, 540, 720};
        p.art = Box{72, 72, 468, 648};
        // clang-format off
        cases.push_back({"all given",
                         p,
                         {kLetter, {10, 10, 592, 772}, {27, 27, 558, 738}, {36, 46, 540, 720},
                          {72, 72, 468, 648}},
                         0});
        // clang-format on
    }
    {
        PageSpec p; // boxes reaching past the media box are cut at it, not at the crop box
        p.crop = Box{-50, -50, 400, 400};
        p.bleed = Box{500, 700, 200, 200};
        p.trim = Box{-10, -10, 700, 900};
        // clang-format off
        cases.push_back({"clipped to media",
                         p,
                         {kLetter, {0, 0, 350, 350}, {500, 700, 112, 92}, kLetter, {0, 0, 350, 350}},
                         0});
        // clang-format on
    }
    {
        PageSpec p; // a box entirely off the page has no area left: it counts as missing
        p.crop = Box{1000, 1000, 50, 50};
        p.trim = Box{-300, 0, 100, 100};
        cases.push_back({"off the page", p, {kLetter, kLetter, kLetter, kLetter, kLetter}, 0});
    }
    {
        PageSpec p; // media box away from the origin: everything is measured from its corner
        p.media = Box{100, 200, 400, 600};
        p.crop = Box{105, 205, 390, 590};
        p.trim = Box{110, 230, 300, 500};
        // clang-format off
        cases.push_back({"media origin",
                         p,
                         {{0, 0, 400, 600}, {5, 5, 390, 590}, {5, 5, 390, 590}, {10, 30, 300, 500},
                          {5, 5, 390, 590}},
                         0});
        // clang-format on
    }
    {
        PageSpec p; // negative media origin
        p.media = Box{-300, -400, 600, 800};
        p.trim = Box{-290, -380, 500, 700};
        const CGRectMBS m{0, 0, 600, 800};
        cases.push_back({"negative origin", p, {m, m, m, {10, 20, 500, 700}, m}, 0});
    }
    // Rotations of a page whose trim box has the margins left 10, bottom 30, right 90,
    // top 70: a clockwise quarter turn makes the old bottom the left, the old right the
    // bottom, and so on.
    const auto rotated = [](int rotate) {
        PageSpec p;
        p.media = Box{100, 200, 400, 600};
        p.trim = Box{110, 230, 300, 500};
        p.rotate = rotate;
        return p;
    };
    const CGRectMBS upright{0, 0, 400, 600}, sideways{0, 0, 600, 400};
    // clang-format off
    cases.push_back({"rotate 90", rotated(90),
                     {sideways, sideways, sideways, {30, 90, 500, 300}, sideways}, 90});
    cases.push_back({"rotate 180", rotated(180),
                     {upright, upright, upright, {90, 70, 300, 500}, upright}, 180});
    cases.push_back({"rotate 270", rotated(270),
                     {sideways, sideways, sideways, {70, 10, 500, 300}, sideways}, 270});
    cases.push_back({"rotate -90", rotated(-90),
                     {sideways, sideways, sideways, {70, 10, 500, 300}, sideways}, 270});
    cases.push_back({"rotate -180", rotated(-180),
                     {upright, upright, upright, {90, 70, 300, 500}, upright}, 180});
    cases.push_back({"rotate 450", rotated(450),
                     {sideways, sideways, sideways, {30, 90, 500, 300}, sideways}, 90});
    cases.push_back({"rotate 360", rotated(360),
                     {upright, upright, upright, {10, 30, 300, 500}, upright}, 0});
    // clang-format on
    return cases;
}

} // namespace

TEST(PdfBoxes, GeneratedPagesFollowTheBoxRules)
{
    const std::vector<BoxCase> cases = boxCases();
    std::vector<PageSpec> pages;
    for (const BoxCase& c : cases)
        pages.push_back(c.page);
    const auto doc = openPages("box-cases.pdf", pages);
    ASSERT_TRUE(doc) << lastOpenError().text().toStdString();
    ASSERT_EQ(doc->PageCount(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto page = doc->Page(static_cast<int>(i) + 1);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->number(), static_cast<int>(i) + 1);
        EXPECT_EQ(page->rotation(), cases[i].rotation);
        expectBoxes(*page, cases[i].expected);
    }
}

TEST(PdfBoxes, EveryCallGivesANewRectangle)
{
    PageSpec p;
    p.trim = Box{36, 36, 540, 720};
    const auto doc = openPages("new-rect.pdf", {p});
    ASSERT_TRUE(doc);
    const auto page = doc->Page(1);
    ASSERT_TRUE(page);
    // The render threads scale one media box in place and read it again for the crop.
    CGRectMBS first = page->MediaBox();
    CGRectMBS second = page->MediaBox();
    first.Width *= 2;
    first.Left = 5;
    EXPECT_EQ(second, (CGRectMBS{0, 0, 612, 792}));
    EXPECT_EQ(page->MediaBox(), (CGRectMBS{0, 0, 612, 792}));
    CGRectMBS trim = page->TrimBox();
    trim.Top = -1;
    EXPECT_NE(trim, page->TrimBox());
    EXPECT_EQ(page->TrimBox(), (CGRectMBS{36, 36, 540, 720}));
    // A page taken again measures the same, independent of earlier pages.
    EXPECT_EQ(doc->Page(1)->TrimBox(), (CGRectMBS{36, 36, 540, 720}));
}

TEST(PdfBoxes, MediaCropAndRotateAreInheritedTheOthersAreNot)
{
    // The page tree node carries every box; the page itself only its own ArtBox.
    const QByteArray pdf = pdfFromObjects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [100 100 500 700]"
        " /CropBox [110 120 490 680] /Rotate 90 /TrimBox [200 200 300 300]"
        " /BleedBox [150 150 450 650] >>",
        "<< /Type /Page /Parent 2 0 R /ArtBox [130 140 330 640] /Contents 4 0 R >>",
        "<< /Length 0 >>\nstream\n\nendstream",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Rotate 0 /Contents 4 0 R >>",
    });
    const auto doc = openBytes("inherited.pdf", pdf);
    ASSERT_TRUE(doc) << lastOpenError().text().toStdString();
    ASSERT_EQ(doc->PageCount(), 2);

    const auto first = doc->Page(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rotation(), 90);
    // Media 400 x 600 at (100, 100) turned a quarter: 600 x 400. Crop margins left 10,
    // bottom 20, right 10, top 20 become left 20, bottom 10, right 20, top 10.
    const CGRectMBS crop{20, 10, 560, 380};
    expectBoxes(*first, {{0, 0, 600, 400}, crop, crop, crop, {40, 170, 500, 200}});

    // The second page overrides MediaBox and Rotate; the inherited CropBox lies partly
    // outside its media box and is cut at it.
    const auto second = doc->Page(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->rotation(), 0);
    const CGRectMBS crop2{110, 120, 190, 80};
    expectBoxes(*second, {{0, 0, 300, 200}, crop2, crop2, crop2, crop2});
}

TEST(PdfBoxes, StoredDocuments)
{
    {
        const auto doc = openPath(pdftest::testData("bash-boxes.pdf"));
        ASSERT_TRUE(doc) << lastOpenError().text().toStdString();
        ASSERT_EQ(doc->PageCount(), 87);
        const CGRectMBS media{0, 0, 595, 842};
        for (const int n : {1, 44, 87}) {
            SCOPED_TRACE(n);
            const auto page = doc->Page(n);
            ASSERT_TRUE(page);
            expectBoxes(*page,
                        {media, media, {9, 9, 577, 824}, {18, 18, 559, 806}, {36, 54, 523, 734}});
        }
    }
    {
        const auto doc = openPath(pdftest::testData("cropbox-inset.pdf"));
        ASSERT_TRUE(doc) << lastOpenError().text().toStdString();
        ASSERT_EQ(doc->PageCount(), 1);
        const auto page = doc->Page(1);
        ASSERT_TRUE(page);
        const CGRectMBS crop{51.02, 51.02, 544.25 - 51.02, 790.87 - 51.02};
        expectBoxes(*page, {{0, 0, 595.28, 841.89}, crop, crop, crop, crop});
    }
    {
        const auto doc = openPath(pdftest::testData("mixed-page-sizes.pdf"));
        ASSERT_TRUE(doc) << lastOpenError().text().toStdString();
        ASSERT_EQ(doc->PageCount(), 3);
        const CGRectMBS sizes[] = {{0, 0, 864, 216}, {0, 0, 432, 432}, {0, 0, 216, 864}};
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            const auto page = doc->Page(n);
            ASSERT_TRUE(page);
            const CGRectMBS& m = sizes[n - 1];
            expectBoxes(*page, {m, m, m, m, m});
        }
    }
    {
        const auto doc = openPath(pdftest::testData("bash.pdf"));
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->PageCount(), 87);
        EXPECT_EQ(doc->path(), pdftest::testData("bash.pdf"));
    }
}

TEST(PdfBoxes, PagesOutsideTheDocumentAreNull)
{
    const auto doc = openPages("two-pages.pdf", {PageSpec{}, PageSpec{}});
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->PageCount(), 2);
    for (const int n :
         {0, -1, 3, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_FALSE(doc->Page(n)) << n;
    EXPECT_TRUE(doc->Page(2));
}

// A media box without area is drawn by PDF readers, MuPDF included, as if it were missing:
// US Letter at the origin. The other boxes default to and are clipped by that page, and the
// ink lands where the boxes say, so the layer and MuPDF agree on the page. Sizes no page has
// stay refused.
TEST(PdfBoxes, AMediaBoxWithoutAreaMeansLetter)
{
    const Box mark{60, 80, 40, 30}; // the red TrimBox of every page
    struct Case {
        const char* name;
        Box media;
        std::optional<Box> crop;
        std::optional<CGRectMBS> expectedMedia; // none: the page is refused
        CGRectMBS expectedCrop;
    };
    // clang-format off
    const Case cases[] = {
        {"zero width", {0, 0, 0, 792}, {}, kLetter, kLetter},
        {"zero height", {0, 0, 612, 0}, {}, kLetter, kLetter},
        {"both zero", {0, 0, 0, 0}, {}, kLetter, kLetter},
        {"zero width away from the origin", {100, 200, 0, 700}, {}, kLetter, kLetter},
        {"with a crop box", {0, 0, 0, 0}, Box{50, 60, 300, 400}, kLetter, {50, 60, 300, 400}},
        {"crop box reaching past Letter", {0, 0, 612, 0}, Box{500, 700, 300, 300}, kLetter,
         {500, 700, 112, 92}},
        {"a box with area is kept", {0, 0, 300, 400}, {}, CGRectMBS{0, 0, 300, 400},
         {0, 0, 300, 400}},
        {"a box beyond any page is refused", {0, 0, 1e11, 1e11}, {}, std::nullopt, {}},
    };
    // clang-format on
    std::vector<PageSpec> pages;
    for (const Case& c : cases) {
        PageSpec p;
        p.media = c.media;
        p.crop = c.crop;
        p.trim = mark;
        p.rects.push_back({mark, 1, 0, 0});
        pages.push_back(p);
    }
    const auto doc = openPages("media-without-area.pdf", pages);
    ASSERT_TRUE(doc) << lastOpenError().text().toStdString();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(i) + 1;
        const auto page = doc->Page(n);
        ASSERT_EQ(page != nullptr, c.expectedMedia.has_value());
        if (!page) {
            const auto pic = fw::Picture::create(50, 50);
            ASSERT_TRUE(pic);
            EXPECT_FALSE(DrawCGPDFDocumentMBS(pic->graphics(), *doc, {0, 0, 50, 50}, n));
            continue;
        }
        const CGRectMBS media = *c.expectedMedia;
        expectBoxes(*page, {media,
                            c.expectedCrop,
                            c.expectedCrop,
                            {mark.x, mark.y, mark.width, mark.height},
                            c.expectedCrop});
        const Drawn drawn = drawPage(*doc, n, 1);
        ASSERT_TRUE(drawn.ok);
        EXPECT_EQ(drawn.picture->width(), static_cast<int>(media.Width));
        EXPECT_EQ(drawn.picture->height(), static_cast<int>(media.Height));
        const int top = static_cast<int>(media.Height - mark.y - mark.height);
        EXPECT_EQ(boundsOfColour(*drawn.picture, fw::Color::rgb(255, 0, 0)),
                  (PixelRect{60, top, 100, top + 30}));
    }
}

// The box rules on raw numbers, including values no PDF file can spell (NaN, infinity).
TEST(PdfBoxes, GeometryFromRawValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        RawPdfBox media;
        bool usable;
        CGRectMBS expectedMedia;
    };
    const Case cases[] = {
        {"missing means Letter", {}, true, {0, 0, 612, 792}},
        {"corners in any order", {true, 612, 792, 0, 0}, true, {0, 0, 612, 792}},
        {"huge but finite", {true, 0, 0, 1e6, 1e6}, true, {0, 0, 1e6, 1e6}},
        {"zero area means Letter", {true, 0, 0, 0, 0}, true, {0, 0, 612, 792}},
        {"zero width means Letter", {true, 10, 0, 10, 792}, true, {0, 0, 612, 792}},
        {"zero height means Letter", {true, 0, 50, 300, 50}, true, {0, 0, 612, 792}},
        {"under a point", {true, 0, 0, 0.5, 792}, false, {}},
        {"beyond the largest side", {true, 0, 0, 2e7, 10}, false, {}},
        {"NaN", {true, 0, 0, nan, 792}, false, {}},
        {"infinite", {true, -inf, 0, 612, 792}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawPageBoxes raw;
        raw.media = c.media;
        const auto g = PageGeometry::fromRaw(raw);
        ASSERT_EQ(g.has_value(), c.usable);
        if (g) {
            EXPECT_EQ(g->media(), c.expectedMedia);
        }
    }

    // Unusable other boxes fall back to their defaults; NaN rotation means none.
    RawPageBoxes raw;
    raw.media = {true, 0, 0, 100, 200};
    raw.crop = {true, 10, 10, 90, nan};
    raw.trim = {true, 20, 20, 20, 80}; // no width
    raw.art = {true, 0, 0, inf, 100};
    raw.bleed = {true, 5, 5, 95, 195};
    raw.rotate = nan;
    const auto g = PageGeometry::fromRaw(raw);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->rotation(), 0);
    EXPECT_EQ(g->crop(), (CGRectMBS{0, 0, 100, 200}));
    EXPECT_EQ(g->trim(), (CGRectMBS{0, 0, 100, 200}));
    EXPECT_EQ(g->art(), (CGRectMBS{0, 0, 100, 200}));
    EXPECT_EQ(g->bleed(), (CGRectMBS{5, 5, 90, 190}));

    // Between quarter turns the nearest one wins; far multiples wrap.
    for (const auto& [rotate, expected] :
         std::vector<std::pair<double, int>>{{89, 90}, {-1, 0}, {3690, 90}, {-630, 90}, {inf, 0}}) {
        raw.rotate = rotate;
        EXPECT_EQ(PageGeometry::fromRaw(raw)->rotation(), expected) << rotate;
    }
}
