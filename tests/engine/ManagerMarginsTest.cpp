// Ignored bands taken from the page boxes of the current page.

#include "ManagerTestSupport.h"

#include <algorithm>
#include <iterator>

using namespace enginetest;

namespace {

// The two numberings overlap but aren't interchangeable: these go in as the second argument of
// applyBoxToIgnoreMargins, the ones below into pdfBoxIndex. Index 3 is valid only as a rendered
// box.
constexpr qint32 kTrim = 0, kCrop = 1, kBleed = 2;                    // reference box kinds
constexpr qint32 kRenderTrim = 0, kRenderBleed = 2, kRenderMedia = 3; // page box index

// Boxes are given as left, bottom, width, height in points. On a 612 by 792 page, {36, 36, 540,
// 720} ends at 576 and 756, which leaves 36 points on each side.
pdftest::PageSpec letterPage(pdftest::Box trim, std::optional<pdftest::Box> bleed = {})
{
    pdftest::PageSpec page;
    page.trim = trim;
    page.bleed = bleed;
    return page;
}

} // namespace

class ManagerMargins : public ManagerTest {
protected:
    // Changes the box index in a copy of the current settings, so the other settings survive, and
    // settles so that the render this causes isn't counted with what a test does next.
    void useBox(qint32 boxIndex)
    {
        auto p = engine().getRasterParams();
        p.pdfBoxIndex = boxIndex;
        engine().setRasterParams(p);
        settle();
    }
};

// Each band is the distance from an edge of the rendered box inwards to the same edge of the
// reference box, and is 0 where the reference edge lies on or outside it. With bleed rendered and
// trim as reference, left is 36 - 27 = 9; the other way round it would be -9 and becomes 0.
TEST_F(ManagerMargins, BandTable)
{
    struct Case {
        const char* what;
        pdftest::PageSpec page;
        qint32 rendered;
        qint32 reference;
        // The order differs from that of a Box: bottom and top come before left and right. A trim
        // box at {36, 46, 540, 720} ends at 766, so bottom is 46 and top is 792 - 766 = 26.
        float bottom, top, left, right;
    };
    const Case cases[] = {
        {"media box rendered, trim box inside it", letterPage({36, 36, 540, 720}), kRenderMedia,
         kTrim, 36, 36, 36, 36},
        {"bleed box rendered, trim box inside it",
         letterPage({36, 36, 540, 720}, pdftest::Box{27, 27, 558, 738}), kRenderBleed, kTrim, 9, 9,
         9, 9},
        {"trim box rendered, bleed box around it",
         letterPage({36, 36, 540, 720}, pdftest::Box{27, 27, 558, 738}), kRenderTrim, kBleed, 0, 0,
         0, 0},
        {"reference equal to the rendered box", letterPage({36, 36, 540, 720}), kRenderTrim, kTrim,
         0, 0, 0, 0},
        {"trim box 10 points above the centre", letterPage({36, 46, 540, 720}), kRenderMedia, kTrim,
         46, 26, 36, 36},
        {"crop box defaults to the media box", letterPage({36, 36, 540, 720}), kRenderTrim, kCrop,
         0, 0, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("margins%1.pdf").arg(n++);
        engine().setPDF1(pdfFile(name, {c.page}));
        engine().setPDF2(pdfFile(name, {c.page}));
        useBox(c.rendered);
        engine().applyBoxToIgnoreMargins(1, c.reference);
        const auto p = engine().getRasterParams();
        EXPECT_FLOAT_EQ(p.ignoreBottom, c.bottom);
        EXPECT_FLOAT_EQ(p.ignoreTop, c.top);
        EXPECT_FLOAT_EQ(p.ignoreLeft, c.left);
        EXPECT_FLOAT_EQ(p.ignoreRight, c.right);
        // Taking the bands from another box must not switch the box that is rendered.
        EXPECT_EQ(p.pdfBoxIndex, c.rendered);
        // Back to no bands for the next case.
        auto cleared = p;
        cleared.ignoreBottom = cleared.ignoreTop = cleared.ignoreLeft = cleared.ignoreRight = 0;
        engine().setRasterParams(cleared);
        settle();
    }
}

// The notices must come as two full walks over the listeners, A B A B, and still lead to a single
// render run.
TEST_F(ManagerMargins, NotifiesTwiceAndRecomputesOnlyTheDifferenceEachTime)
{
    const auto page = letterPage({36, 36, 540, 720});
    engine().setPDF1(pdfFile(QStringLiteral("twice.pdf"), {page, page}));
    engine().setPDF2(pdfFile(QStringLiteral("twice.pdf"), {page, page}));
    useBox(kRenderMedia);
    auto before = engine().getRasterParams();
    // Settings unrelated to the bands get distinctive values, so the comparison with the expected
    // settings fails if applying a box drops or resets them.
    before.toleranceVal = 0.35;
    before.pdf2OffsetX = 4;
    engine().setRasterParams(before);
    settle();
    RecordingListener a("A", log), b("B", log);
    engine().subscribe(&a);
    engine().subscribe(&b);
    // In the second round the bands are already 36, yet the same notices and another run are
    // expected: applying unchanged bands is not skipped.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine().applyBoxToIgnoreMargins(2, kTrim);
        ASSERT_TRUE(pumpUntilIdle());
        // The render may report between two listeners: only the settings news count here.
        std::vector<std::string> told;
        std::copy_if(log.begin(), log.end(), std::back_inserter(told),
                     [](const std::string& line) { return line.ends_with("paramsChanged"); });
        EXPECT_EQ(told, (std::vector<std::string>{"A:paramsChanged", "B:paramsChanged",
                                                  "A:paramsChanged", "B:paramsChanged"}));
        ASSERT_EQ(script().renderRuns.size(), 1u);
        EXPECT_TRUE(script().renderRuns[0].diffOnly);
        // The run already has the new bands; nothing else changed.
        auto expected = before;
        expected.ignoreBottom = expected.ignoreTop = expected.ignoreLeft = expected.ignoreRight =
            36;
        EXPECT_EQ(script().renderRuns[0].params, expected);
        EXPECT_EQ(engine().getRasterParams(), expected);
        // The next round again expects exactly four notices and one run, so it relies on log and
        // renderRuns starting empty.
        settle();
    }
    engine().unsubscribe(&a);
    engine().unsubscribe(&b);
}

TEST_F(ManagerMargins, MeasuresThePageTheStartPageShows)
{
    const auto plain = letterPage({0, 0, 612, 792});
    const auto inset = letterPage({50, 60, 500, 700});
    engine().setPDF1(pdfFile(QStringLiteral("plain3.pdf"), {plain, plain, plain}));
    engine().setPDF2(pdfFile(QStringLiteral("third-inset.pdf"), {plain, plain, inset}));
    // With start page 3, page 1 of the comparison shows page 3 of PDF 2, the only inset one.
    // Measuring page 1 of that file instead would give bands of 0.
    engine().setPDF2Start(3);
    ASSERT_EQ(engine().getCurrentPage(), 1);
    useBox(kRenderMedia);
    engine().applyBoxToIgnoreMargins(2, kTrim);
    const auto p = engine().getRasterParams();
    // The inset box ends at 50 + 500 = 550 across and 60 + 700 = 760 up, hence 612 - 550 = 62 on
    // the right and 792 - 760 = 32 at the top.
    EXPECT_FLOAT_EQ(p.ignoreLeft, 50);
    EXPECT_FLOAT_EQ(p.ignoreRight, 62);
    EXPECT_FLOAT_EQ(p.ignoreBottom, 60);
    EXPECT_FLOAT_EQ(p.ignoreTop, 32);

    // PDF 1's page 1 has its trim box on the media box.
    engine().applyBoxToIgnoreMargins(1, kTrim);
    // The 50 left by the previous call is replaced: bands are neither added up nor kept at their
    // largest.
    EXPECT_FLOAT_EQ(engine().getRasterParams().ignoreLeft, 0);
}

TEST_F(ManagerMargins, RealDocumentBoxes)
{
    // bash-boxes.pdf: bleed box 9 points inside the media box, trim box 18.
    const auto boxes =
        fw::FolderItem::FromPath(pdftest::testData(QStringLiteral("bash-boxes.pdf")));
    engine().setPDF1(boxes);
    engine().setPDF2(boxes);
    // Measured from the bleed box the bands are 18 - 9 = 9; from the media box they would be 18.
    useBox(kRenderBleed);
    engine().applyBoxToIgnoreMargins(1, kTrim);
    const auto p = engine().getRasterParams();
    EXPECT_NEAR(p.ignoreBottom, 9, 0.01);
    EXPECT_NEAR(p.ignoreTop, 9, 0.01);
    EXPECT_NEAR(p.ignoreLeft, 9, 0.01);
    EXPECT_NEAR(p.ignoreRight, 9, 0.01);
}

TEST_F(ManagerMargins, OutsideItsPreconditionsNothingChanges)
{
    const auto page = letterPage({36, 36, 540, 720});
    engine().setPDF1(pdfFile(QStringLiteral("pre.pdf"), {page}));
    useBox(kRenderMedia);
    const auto before = engine().getRasterParams();
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().applyBoxToIgnoreMargins(2, kTrim); // PDF 2 not open
    engine().applyBoxToIgnoreMargins(3, kTrim); // no such document
    engine().applyBoxToIgnoreMargins(0, kTrim);
    engine().applyBoxToIgnoreMargins(1, 3); // not a reference box
    engine().applyBoxToIgnoreMargins(1, -1);
    auto badBox = before;
    // The index lies past the last page box, 3. The setter stores it as it is, which the final
    // comparison with badBox relies on.
    badBox.pdfBoxIndex = 7;
    engine().setRasterParams(badBox);
    // Drops whatever was logged up to here, so the empty log checked below speaks for the next
    // call alone.
    log.clear();
    engine().applyBoxToIgnoreMargins(1, kTrim); // rendered box out of range
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine().getRasterParams(), badBox);
    engine().unsubscribe(&a);
}
