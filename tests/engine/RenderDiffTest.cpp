// The difference picture: offsets, grey values, ignored bands, size equalising, tolerance, the
// comparison and the overlay, called on a thread's pages as a run leaves them.

#include "RenderTestSupport.h"
#include "core/PluginTable.h"
#include "engine/DiffPictureBuilder.h"
#include "engine/fx/GrayscaleEffect.h"
#include "engine/fx/ImageComparer.h"

#include <cstring>
#include <numeric>

using namespace rendertest;

namespace {

void setPixel(fw::Picture& picture, int x, int y, Rgb c)
{
    picture.graphics().setForeColor(fw::Color::rgb(static_cast<std::uint8_t>(c.red),
                                                   static_cast<std::uint8_t>(c.green),
                                                   static_cast<std::uint8_t>(c.blue)));
    picture.graphics().FillRect(x, y, 1, 1);
}

// A fingerprint of every colour byte, to see that a picture was not changed.
std::uint64_t checksum(const fw::Picture& picture)
{
    std::uint64_t sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            sum = sum * 1099511628211ull + picture.pixel(x, y).value();
    }
    return sum;
}

class DiffPicTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bundlesLoaded()); }

    // Compares as the render thread does, with the thread's pages set as a full run leaves
    // them.
    std::shared_ptr<fw::Picture> compare(const modGlobals::pdfRasterizationParams& params,
                                         qint32& count)
    {
        thread.theParams = params;
        return thread.diffPic(thread.p1, thread.p2, count);
    }

    RasterProbe thread;
};

} // namespace

// The proxies call only members that start-up binds and checks.
TEST(FxProxyTest, EveryMemberCalledIsInThePluginTable)
{
    QStringList bound;
    for (const auto& requirement : PluginTable::requirements())
        bound += requirement.declarations;
    for (const QString& declaration :
         {fx::ImageComparer::kCompareDeclaration, fx::ImageComparer::kCompareOverlaidDeclaration,
          fx::ImageComparer::kCompareOverlaidGreyingDeclaration,
          fx::ImageComparer::kMaskSetDeclaration, fx::GrayscaleEffect::kIgnoreAlphaSetDeclaration,
          fx::GrayscaleEffect::kApplyDeclaration, fx::GrayscaleEffect::kApplySizedDeclaration,
          fx::PluginFilter::kCancelDeclaration}) {
        EXPECT_TRUE(bound.contains(declaration)) << declaration.toStdString();
    }
}

TEST(DiffPicGeometryTest, BandEdgesCarryTheMinusOneOnlyOnTheLeftAndTop)
{
    const struct {
        const char* name;
        float left, right, top, bottom;
        double factor;
        int l, r, t, b;
        bool leftOn, rightOn, topOn, bottomOn;
    } cases[] = {
        {"none", 0, 0, 0, 0, 1, -1, 1000, -1, 800, false, false, false, false},
        {"10 points each", 10, 10, 10, 10, 1, 9, 990, 9, 790, true, true, true, true},
        {"10 points at factor 2", 10, 10, 10, 10, 2, 19, 980, 19, 780, true, true, true, true},
        {"1 point left is no band", 1, 0, 1, 0, 1, 0, 1000, 0, 800, false, false, false, false},
        {"2 points left is one column", 2, 0, 2, 0, 1, 1, 1000, 1, 800, true, false, true, false},
        {"half a point right is one column", 0, 0.5f, 0, 0.5f, 1, -1, 999, -1, 799, false, true,
         false, true},
    };
    for (const auto& c : cases) {
        auto params = exactParams();
        params.ignoreLeft = c.left;
        params.ignoreRight = c.right;
        params.ignoreTop = c.top;
        params.ignoreBottom = c.bottom;
        params.rasterFactor = c.factor;
        const auto e = DiffPictureBuilder::bandEdges(1000, 800, params);
        EXPECT_EQ(e.left, c.l) << c.name;
        EXPECT_EQ(e.right, c.r) << c.name;
        EXPECT_EQ(e.top, c.t) << c.name;
        EXPECT_EQ(e.bottom, c.b) << c.name;
        EXPECT_EQ(e.leftActive(), c.leftOn) << c.name;
        EXPECT_EQ(e.rightActive(), c.rightOn) << c.name;
        EXPECT_EQ(e.topActive(), c.topOn) << c.name;
        EXPECT_EQ(e.bottomActive(), c.bottomOn) << c.name;
    }
}

TEST(DiffPicGeometryTest, ToleranceIsTheCubeOfTheSensitivityTimes420)
{
    const struct {
        double value;
        qint32 tolerance;
    } cases[] = {{0, 0},    {0.05, 0},   {0.1, 0},   {0.15, 1}, {0.25, 6},
                 {0.5, 52}, {0.75, 177}, {1.0, 420}, {-1, 0},   {2, 442}};
    for (const auto& c : cases)
        EXPECT_EQ(DiffPictureBuilder::tolerance(c.value), c.tolerance) << c.value;
}

TEST(DiffPicGeometryTest, TheMaskIsWhiteBandsOnBlack)
{
    DiffPictureBuilder::BandEdges e;
    e.width = 100;
    e.height = 50;
    e.left = 9;
    e.right = 90;
    e.top = -1;
    e.bottom = 45;
    const auto mask = DiffPictureBuilder::mask(e);
    ASSERT_TRUE(mask);
    EXPECT_EQ(rgbAt(*mask, 8, 20), kWhite);
    EXPECT_EQ(rgbAt(*mask, 9, 20), kBlack);
    EXPECT_EQ(rgbAt(*mask, 89, 20), kBlack);
    EXPECT_EQ(rgbAt(*mask, 90, 20), kWhite);
    EXPECT_EQ(rgbAt(*mask, 50, 0), kBlack);
    EXPECT_EQ(rgbAt(*mask, 50, 44), kBlack);
    EXPECT_EQ(rgbAt(*mask, 50, 45), kWhite);
}

TEST_F(DiffPicTest, WithoutPicturesThereIsNoDifferenceAndNothingChanges)
{
    thread.setPages(solid(10, 10, kWhite), solid(10, 10, kWhite));
    const auto p1 = thread.p1;
    qint32 count = 7;
    EXPECT_FALSE(thread.diffPic(nullptr, thread.p2, count));
    EXPECT_FALSE(thread.diffPic(thread.p1, nullptr, count));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(thread.p1, p1);
}

TEST_F(DiffPicTest, Pdf2IsShiftedByItsOffsetsFromTheUnshiftedPageEveryTime)
{
    auto page2 = solid(100, 80, kWhite);
    setPixel(*page2, 30, 40, kBlack);
    thread.setPages(solid(100, 80, kWhite), page2);
    auto params = exactParams();
    params.rasterFactor = 2;
    params.pdf2OffsetX = 10;
    params.pdf2OffsetY = -5;
    for (int run = 0; run < 2; ++run) {
        qint32 count = -1;
        ASSERT_TRUE(compare(params, count));
        EXPECT_EQ(count, 1) << run;
        ASSERT_EQ(thread.p2->width(), 100);
        ASSERT_EQ(thread.p2->height(), 80);
        EXPECT_EQ(rgbAt(*thread.p2, 50, 30), kBlack) << "drawn at (20, -10), run " << run;
        EXPECT_EQ(rgbAt(*thread.p2, 30, 40), kWhite) << run;
        EXPECT_EQ(thread.p2ZeroOffsets, page2);
        EXPECT_EQ(rgbAt(*page2, 30, 40), kBlack);
    }
    params.pdf2OffsetX = 0;
    params.pdf2OffsetY = 0;
    qint32 count = -1;
    ASSERT_TRUE(compare(params, count));
    EXPECT_EQ(thread.p2, page2) << "no offset: the page as rendered";
    EXPECT_EQ(count, 1);
}

TEST_F(DiffPicTest, PagesOfDifferentSizesAreComparedAtTheLargestWidthAndSmallestHeight)
{
    auto page1 = solid(600, 800, kWhite);
    setPixel(*page1, 10, 790, kBlack); // in a row that is cut off
    thread.setPages(page1, solid(620, 780, kWhite));
    qint32 count = -1;
    ASSERT_TRUE(compare(exactParams(), count));
    EXPECT_EQ(thread.p1->width(), 620);
    EXPECT_EQ(thread.p1->height(), 780);
    EXPECT_EQ(thread.p2->width(), 620);
    EXPECT_EQ(thread.p2->height(), 780);
    EXPECT_EQ(count, 0) << "the added columns are white like the wider page";
    EXPECT_EQ(page1->width(), 600) << "the page as rendered stays";
    EXPECT_EQ(thread.p1Rendered, page1);
}

TEST_F(DiffPicTest, GreyModeHandsBackGreyPagesAndColourModeTheColours)
{
    thread.setPages(solid(20, 10, kRed), solid(20, 10, kBlue));
    auto params = exactParams();
    params.comparisonMode = 0;
    qint32 count = -1;
    ASSERT_TRUE(compare(params, count));
    EXPECT_EQ(rgbAt(*thread.p1, 5, 5), (Rgb{76, 76, 76}));
    EXPECT_EQ(rgbAt(*thread.p2, 5, 5), (Rgb{29, 29, 29}));
    EXPECT_EQ(count, 200);

    params.comparisonMode = 1;
    ASSERT_TRUE(compare(params, count));
    EXPECT_EQ(rgbAt(*thread.p1, 5, 5), kRed);
    EXPECT_EQ(rgbAt(*thread.p2, 5, 5), kBlue);
    EXPECT_EQ(count, 200);
}

// A change of mode without a new rendering: PDF 1 must come back in colour, not stay grey
// while PDF 2 is in colour (which would differ everywhere).
TEST_F(DiffPicTest, AModeChangeRebuildsBothPagesFromTheRenderedOnes)
{
    thread.setPages(solid(20, 10, kRed), solid(20, 10, kRed));
    auto params = exactParams();
    params.comparisonMode = 0;
    qint32 count = -1;
    ASSERT_TRUE(compare(params, count));
    ASSERT_EQ(rgbAt(*thread.p1, 0, 0), (Rgb{76, 76, 76}));
    params.comparisonMode = 1;
    ASSERT_TRUE(compare(params, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rgbAt(*thread.p1, 0, 0), kRed);
    EXPECT_EQ(rgbAt(*thread.p2, 0, 0), kRed);
}

TEST_F(DiffPicTest, TheToleranceDecidesWhatCountsAsChanged)
{
    auto page2 = solid(10, 10, kWhite);
    setPixel(*page2, 1, 1, {254, 254, 254}); // distance 1.7: within tolerance 1
    setPixel(*page2, 2, 2, {253, 255, 255}); // distance 2: beyond it
    thread.setPages(solid(10, 10, kWhite), page2);
    auto params = exactParams();
    params.toleranceVal = 0.15;
    qint32 count = -1;
    ASSERT_TRUE(compare(params, count));
    EXPECT_EQ(count, 1);
    params.toleranceVal = 0;
    ASSERT_TRUE(compare(params, count));
    EXPECT_EQ(count, 2);
}

TEST_F(DiffPicTest, TheOverlayShowsBothPagesFaintlyOverTheDifference)
{
    auto page2 = solid(100, 50, kWhite);
    setPixel(*page2, 50, 25, kBlack);
    thread.setPages(solid(100, 50, kWhite), page2);
    qint32 count = -1;
    const auto diff = compare(exactParams(), count);
    ASSERT_TRUE(diff);
    EXPECT_EQ(count, 1);
    // Red, then white at 0.12, then black at 0.12.
    EXPECT_EQ(rgbAt(*diff, 50, 25), (Rgb{224, 27, 27}));
    EXPECT_EQ(rgbAt(*diff, 10, 10), kWhite);
    EXPECT_NE(diff, thread.p1);
}

TEST_F(DiffPicTest, IgnoredBandsAreLeftOutDarkenedAndLinedInRed)
{
    auto page2 = solid(100, 50, kBlack);
    thread.setPages(solid(100, 50, kBlack), page2);
    setPixel(*page2, 5, 25, kWhite);  // inside the left band
    setPixel(*page2, 50, 25, kWhite); // outside
    auto params = exactParams();
    params.ignoreLeft = 10; // left edge 9
    qint32 count = -1;
    const auto diff = compare(params, count);
    ASSERT_TRUE(diff);
    EXPECT_EQ(count, 1);
    // Left out although it differs: white, then both black pages at 0.12 each, then the
    // band, black after the inversion, at 0.25.
    EXPECT_EQ(rgbAt(*diff, 5, 10), (Rgb{148, 148, 148}));
    EXPECT_EQ(rgbAt(*diff, 5, 25), (Rgb{171, 171, 171})) << "PDF 2's white shows through";
    EXPECT_EQ(rgbAt(*diff, 9, 10), kRed) << "the line on the left edge";
    // Unchanged outside the band: the mask is white there after the inversion.
    EXPECT_EQ(rgbAt(*diff, 20, 10), (Rgb{212, 212, 212}));
    EXPECT_EQ(rgbAt(*diff, 50, 25), (Rgb{235, 87, 87})) << "the difference";
}

// PDF 2's page wider than PDF 1's with a band: a mask of PDF 1's width would be refused by the
// comparer, which then reports no difference at all.
TEST_F(DiffPicTest, TheMaskAndTheLinesFollowTheEqualisedSize)
{
    auto page2 = solid(620, 400, kWhite);
    setPixel(*page2, 610, 200, kBlack); // in the columns only PDF 2 has
    setPixel(*page2, 100, 200, kBlack);
    thread.setPages(solid(600, 400, kWhite), page2);
    auto params = exactParams();
    params.ignoreTop = 10;  // top edge 9
    params.ignoreRight = 5; // right edge 615
    qint32 count = -1;
    const auto diff = compare(params, count);
    ASSERT_TRUE(diff);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(rgbAt(*diff, 615, 200), kRed) << "right line at the equalised width";
    EXPECT_EQ(rgbAt(*diff, 612, 9), kRed) << "top line across the equalised width";
}

// The comparer refuses pictures of different depths: no difference picture, a count of 0,
// and a line in the log, never a crash in the overlay.
TEST_F(DiffPicTest, ARefusedComparisonGivesNoDifferencePictureAndCountZero)
{
    auto page1 = fw::Picture::create(20, 10, 24);
    ASSERT_TRUE(page1);
    thread.setPages(page1, solid(20, 10, kWhite));
    LogRecorder log;
    qint32 count = 5;
    EXPECT_FALSE(compare(exactParams(), count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(thread.failureText().isEmpty());
}

TEST_F(DiffPicTest, PicturesAlreadyHandedOverAreNeverChanged)
{
    thread.setPages(solid(60, 40, kRed), solid(60, 40, kBlue));
    auto params = exactParams();
    params.comparisonMode = 0;
    params.ignoreLeft = 5;
    params.ignoreBottom = 5;
    qint32 count = 0;
    const auto firstDiff = compare(params, count);
    ASSERT_TRUE(firstDiff);
    const std::vector<std::shared_ptr<fw::Picture>> handed = {
        thread.p1, thread.p2, firstDiff, thread.p1Rendered, thread.p2ZeroOffsets};
    std::vector<std::uint64_t> before;
    for (const auto& p : handed)
        before.push_back(checksum(*p));
    params.comparisonMode = 1;
    params.pdf2OffsetX = 3;
    params.ignoreTop = 4;
    ASSERT_TRUE(compare(params, count));
    for (std::size_t i = 0; i < handed.size(); ++i)
        EXPECT_EQ(checksum(*handed[i]), before[i]) << i;
}

TEST_F(DiffPicTest, TheCheckThreadComparesAlikeWithoutTheOverlay)
{
    NiceProbe check;
    auto page2 = solid(100, 50, kWhite);
    setPixel(*page2, 50, 25, kBlack);
    check.setPages(solid(100, 50, kWhite), page2);
    check.theParams = exactParams();
    check.theParams.ignoreLeft = 10;
    qint32 count = -1;
    const auto diff = check.diffPic(check.p1, check.p2, count);
    ASSERT_TRUE(diff);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(rgbAt(*diff, 50, 25), kRed);
    EXPECT_EQ(rgbAt(*diff, 9, 10), kWhite) << "no band line";
    EXPECT_EQ(rgbAt(*diff, 5, 10), kWhite) << "no darkened band";
}

// The page workers hand in their pages already grey; the comparison must take those as they
// are, except PDF 2's when it is shifted (the grey page is of the unshifted one).
TEST(DiffPicInputTest, GreyPagesHandedInAreComparedUnlessPdf2IsShifted)
{
    ASSERT_TRUE(bundlesLoaded());
    DiffPictureBuilder::Input input;
    input.page1 = solid(20, 10, kRed);
    input.page2 = solid(20, 10, kRed);
    // Not the grey of the pages on purpose, so that the test sees which pictures were used.
    input.page1Grey = solid(20, 10, Rgb{10, 10, 10});
    input.page2Grey = solid(20, 10, Rgb{10, 10, 10});
    setPixel(*input.page2Grey, 3, 3, kBlack);
    input.params = exactParams();
    input.params.comparisonMode = 0;
    input.overlay = false;

    DiffPictureBuilder::Output out = DiffPictureBuilder::build(input);
    EXPECT_EQ(out.p1, input.page1Grey);
    EXPECT_EQ(out.p2, input.page2Grey);
    EXPECT_EQ(out.count, 1);

    input.params.pdf2OffsetX = 1;
    out = DiffPictureBuilder::build(input);
    EXPECT_EQ(out.p1, input.page1Grey);
    EXPECT_NE(out.p2, input.page2Grey);
    EXPECT_EQ(rgbAt(*out.p2, 5, 5), (Rgb{76, 76, 76})) << "the shifted page greyed anew";

    input.params.pdf2OffsetX = 0;
    input.params.comparisonMode = 1;
    out = DiffPictureBuilder::build(input);
    EXPECT_EQ(out.p1, input.page1);
    EXPECT_EQ(out.count, 0) << "colour mode compares the pages as rendered";
}

// A grey page handed in is used as it is at the compared size, copied to it when it has its
// page's own size, and not used at any other size (made for another comparison).
TEST(DiffPicInputTest, AGreyPageHandedInIsUsedOnlyAtItsOwnOrTheComparedSize)
{
    ASSERT_TRUE(bundlesLoaded());
    // Compared at 21 x 9: PDF 1 is widened, PDF 2 cut.
    DiffPictureBuilder::Input input;
    input.page1 = solid(20, 9, kRed);
    input.page2 = solid(21, 10, kRed);
    input.params = exactParams();
    input.params.comparisonMode = 0;
    input.overlay = false;
    const Rgb marker{10, 10, 10};
    const Rgb greyRed{76, 76, 76};
    const struct {
        const char* name;
        int width, height;
        bool usedAsItIs;
        Rgb atOrigin;
    } cases[] = {
        {"at the compared size", 21, 9, true, marker},
        {"at the page's own size", 20, 9, false, marker},
        {"at another size", 22, 9, false, greyRed},
    };
    for (const auto& c : cases) {
        input.page1Grey = solid(c.width, c.height, marker);
        const DiffPictureBuilder::Output out = DiffPictureBuilder::build(input);
        ASSERT_TRUE(out.p1 && out.p2) << c.name;
        EXPECT_EQ(out.p1 == input.page1Grey, c.usedAsItIs) << c.name;
        EXPECT_EQ(out.p1->width(), 21) << c.name;
        EXPECT_EQ(out.p1->height(), 9) << c.name;
        EXPECT_EQ(rgbAt(*out.p1, 0, 0), c.atOrigin) << c.name;
        EXPECT_EQ(rgbAt(*out.p1, 20, 8), c.usedAsItIs ? marker : kWhite) << c.name;
        EXPECT_EQ(rgbAt(*out.p2, 20, 8), greyRed) << c.name << ": PDF 2 greyed at the size";
    }
}

// With the overlay, a page that comes without its grey picture is greyed by the comparer in
// its own pass: the pages as compared, the difference picture and the count are those of
// greying it first.
TEST(DiffPicInputTest, APageWithoutItsGreyIsGreyedInTheComparisonWithTheSameResult)
{
    ASSERT_TRUE(bundlesLoaded());
    // Compared at 21 x 9; colours whose greys differ, at places both pages have.
    const auto page1 = solid(20, 9, Rgb{200, 40, 90});
    const auto page2 = solid(21, 10, Rgb{200, 40, 90});
    setPixel(*page1, 3, 2, kRed);
    setPixel(*page2, 7, 5, Rgb{0, 90, 200});
    setPixel(*page2, 20, 4, kBlack); // in the column only PDF 2 has
    const QSize size(21, 9);
    const struct {
        const char* name;
        bool grey1, grey2; // handed in
        float band;        // the ignored band at the left, in points
    } cases[] = {
        {"PDF 1 without", false, true, 0},
        {"PDF 2 without", true, false, 0},
        {"neither with", false, false, 0},
        {"PDF 1 without, with a band", false, true, 2},
    };
    for (const auto& c : cases) {
        DiffPictureBuilder::Input input;
        input.page1 = page1;
        input.page2 = page2;
        input.params = exactParams();
        input.params.comparisonMode = 0;
        input.params.ignoreLeft = c.band;
        input.page1Grey = c.grey1 ? DiffPictureBuilder::greyed(page1, size) : nullptr;
        input.page2Grey = c.grey2 ? DiffPictureBuilder::greyed(page2, size) : nullptr;
        const DiffPictureBuilder::Output got = DiffPictureBuilder::build(input);
        input.page1Grey = DiffPictureBuilder::greyed(page1, size);
        input.page2Grey = DiffPictureBuilder::greyed(page2, size);
        const DiffPictureBuilder::Output want = DiffPictureBuilder::build(input);
        ASSERT_TRUE(got.difference && want.difference) << c.name;
        EXPECT_EQ(got.count, want.count) << c.name;
        // Two pixels, and the widened column against PDF 2's own.
        EXPECT_EQ(want.count, 2 + 9) << c.name;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                ASSERT_EQ(rgbAt(*got.p1, x, y), rgbAt(*want.p1, x, y)) << c.name;
                ASSERT_EQ(rgbAt(*got.p2, x, y), rgbAt(*want.p2, x, y)) << c.name;
                ASSERT_EQ(rgbAt(*got.difference, x, y), rgbAt(*want.difference, x, y))
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(DiffPicInputTest, AWiderSizeIsFilledWhiteWhateverTheBufferHeld)
{
    // Page-sized buffers are recycled with their old pixels: the widened part must be
    // whitened, the copied part must be the page's.
    const int w = 1200, h = 1000; // large enough for the recycled buffers
    for (int round = 0; round < 2; ++round) {
        auto dirty = fw::Picture::create(w + 10, h, 32, fw::Picture::Content::Uninitialised);
        ASSERT_TRUE(dirty);
        std::memset(dirty->bits(), 0x40, std::size_t(dirty->rowBytes()) * h);
        dirty.reset(); // back into the pool
        const auto page = solid(w, h, kRed);
        setPixel(*page, w - 1, h - 1, kBlack);
        const auto wide = DiffPictureBuilder::resized(page, w + 10, h - 5);
        ASSERT_TRUE(wide);
        EXPECT_EQ(rgbAt(*wide, 0, 0), kRed);
        EXPECT_EQ(rgbAt(*wide, w - 1, h - 6), kRed);
        EXPECT_EQ(rgbAt(*wide, w, 0), kWhite);
        EXPECT_EQ(rgbAt(*wide, w + 9, h - 6), kWhite);
        int notWhite = 0;
        for (int y = 0; y < h - 5; ++y)
            for (int x = w; x < w + 10; ++x)
                notWhite += rgbAt(*wide, x, y) == kWhite ? 0 : 1;
        EXPECT_EQ(notWhite, 0);
    }
}

// ---- Cancelling ----

// A request cancelled before a pass of the plug-ins, or while it runs (the plug-in tests cut
// passes short mid-way), gets nothing from it: the pass stops and hands back no picture.
TEST(DiffPicCancelTest, PassesForACancelledRequestHandBackNothing)
{
    ASSERT_TRUE(bundlesLoaded());
    const auto page = solid(300, 200, kBlue);
    const auto other = solid(300, 200, kRed);
    fw::Cancellation request;
    qint32 count = -1, kind = -9;
    {
        fx::GrayscaleEffect grey(&request);
        fx::ImageComparer comparer(&request);
        EXPECT_TRUE(grey.Apply(page, 2, nullptr)) << "not yet cancelled";
        EXPECT_TRUE(comparer.Compare(page, other, fw::Color::rgb(255, 0, 0), 0, count, kind));
        request.cancel();
        EXPECT_FALSE(grey.Apply(page, 2, nullptr));
        EXPECT_FALSE(grey.ApplySized(page, 2, 320, 200));
        count = kind = -9;
        EXPECT_FALSE(comparer.CompareOverlaid(page, other, fw::Color::rgb(255, 0, 0), 0, count,
                                              kind, 0.12, 0.25));
        EXPECT_EQ(count, -9) << "no count for a comparison given up";
    }
    // Made for a request that is cancelled already.
    fx::ImageComparer comparer(&request);
    EXPECT_FALSE(comparer.CompareOverlaidGreying(page, solid(300, 200, kWhite), 2, other,
                                                 fw::Color::rgb(255, 0, 0), 0, count, kind, 0.12,
                                                 0.25));
    EXPECT_FALSE(DiffPictureBuilder::greyed(page, QSize(300, 200), &request));
    // Unfollowed objects are not touched by it.
    EXPECT_TRUE(DiffPictureBuilder::greyed(page, QSize(300, 200)));
}
