// A page whose media box has no area renders as a US Letter page and is compared like any
// other, through the engine and its real render thread.

#include "RenderTestSupport.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/files/FolderItem.h"

using namespace rendertest;

TEST_F(RenderTest, APageWhoseMediaBoxHasNoAreaRendersAsLetterAndIsCompared)
{
    // PDF 1's page is Letter by default, PDF 2's by a media box of zero width; PDF 2 has an
    // extra black square of 10 × 10 points at (300, 300): 100 pixels at factor 1.
    pdftest::PageSpec letter;
    letter.rects = {{{100, 100, 50, 50}, 0, 0, 0}};
    pdftest::PageSpec flat = letter;
    flat.media = {0, 0, 0, 792};
    flat.rects.push_back({{300, 300, 10, 10}, 0, 0, 0});
    const auto file = [](const QString& name, const pdftest::PageSpec& page) {
        return fw::FolderItem::FromPath(pdftest::writeTempFile(name, pdftest::makePdf({page})));
    };

    engine().setRasterParams(exactParams());
    engine().setPDF1(file(QStringLiteral("letter.pdf"), letter));
    engine().setPDF2(file(QStringLiteral("media-without-area.pdf"), flat));
    ASSERT_TRUE(engine().getPDFsValid());
    ASSERT_FALSE(rasterThreads.empty());
    ASSERT_TRUE(pumpUntil(
        [this] { return rasterThreads.back()->state() == fw::Thread::State::NotRunning; }));

    EXPECT_TRUE(rasterThreads.back()->handBacks.back().failure.isEmpty());
    ASSERT_TRUE(engine().getP2());
    EXPECT_EQ(engine().getP2()->width(), 612);
    EXPECT_EQ(engine().getP2()->height(), 792);
    // The square lands where a Letter page puts it: rows 792 − 310 up to 792 − 300.
    EXPECT_EQ(rgbAt(*engine().getP2(), 305, 486), (Rgb{0, 0, 0}));
    EXPECT_EQ(rgbAt(*engine().getP2(), 305, 480), (Rgb{255, 255, 255}));
    ASSERT_TRUE(engine().getPDiff());
    EXPECT_EQ(engine().getNumDiffPixels(), 100);
    EXPECT_TRUE(dialogs.empty());
}
