// Cancelling a drawing: MuPDF stops where it stands, and the parts not yet drawn stay as
// they were.
#include "PdfLayerTestSupport.h"
#include "framework/base/Cancellation.h"
#include "pdf/DrawCGPDFDocumentMBS.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace pdflayertest;

namespace {

// A map page of the stored book, drawn large: several bands, each long to draw.
constexpr int kMapPage = 94;
constexpr double kScale = 4;

struct Canvas {
    std::shared_ptr<fw::Picture> picture;
    CGRectMBS rect;
};

Canvas blackCanvas(const CGPDFDocumentMBS& doc)
{
    CGRectMBS r = doc.Page(kMapPage)->MediaBox();
    r.Left = 0;
    r.Top = 0;
    r.Width *= kScale;
    r.Height *= kScale;
    auto picture = fw::Picture::create(int(r.Width), int(r.Height), 32);
    picture->graphics().setForeColor(fw::Color::rgb(0, 0, 0));
    picture->graphics().FillRect(0, 0, picture->width(), picture->height());
    return {picture, r};
}

// Red of one pixel. It is also read while MuPDF draws into the picture, to see the drawing
// begin: MuPDF writes its pixels plainly, so that read is a race by design, of one byte that
// goes from 0 to 255 once, and is kept out of the thread checker's view.
__attribute__((no_sanitize("thread"))) std::uint8_t byteAt(const fw::Picture& picture, int x, int y)
{
    const volatile std::uint8_t* byte =
        picture.bits() + std::ptrdiff_t(y) * picture.rowBytes() + std::ptrdiff_t(x) * 4 + 1;
    return *byte;
}

TEST(PdfCancel, ADrawingCancelledBeforeItBeginsDrawsNothing)
{
    const auto doc = openPath(pdftest::testData(QStringLiteral("thbook.pdf")));
    ASSERT_TRUE(doc);
    const Canvas c = blackCanvas(*doc);
    fw::Cancellation cancel;
    cancel.cancel();
    EXPECT_FALSE(DrawCGPDFDocumentMBS(c.picture->graphics(), *doc, c.rect, kMapPage, &cancel));
    EXPECT_EQ(byteAt(*c.picture, 0, 0), 0);
}

TEST(PdfCancel, ADrawingCancelledWhileItRunsStopsAndLeavesTheRestUndrawn)
{
    const auto doc = openPath(pdftest::testData(QStringLiteral("thbook.pdf")));
    ASSERT_TRUE(doc);
    const Canvas c = blackCanvas(*doc);
    fw::Cancellation cancel;
    std::atomic<bool> drawn{true};
    std::thread drawing([&] {
        drawn = DrawCGPDFDocumentMBS(c.picture->graphics(), *doc, c.rect, kMapPage, &cancel);
    });
    // The first band is whitened before MuPDF draws into it.
    for (int i = 0; i < 20000 && byteAt(*c.picture, 0, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    cancel.cancel();
    drawing.join();
    EXPECT_NE(byteAt(*c.picture, 0, 0), 0) << "the drawing had begun";
    EXPECT_FALSE(drawn.load());
    EXPECT_EQ(byteAt(*c.picture, 0, c.picture->height() - 1), 0) << "the last band was not drawn";
    // The document is free for the next drawing.
    EXPECT_TRUE(DrawCGPDFDocumentMBS(c.picture->graphics(), *doc, c.rect, kMapPage));
}

TEST(PdfCancel, ADrawingCancelledWhileMuPdfReadsAPageOfManyPathsEndsAndFreesTheDocumentAtOnce)
{
    using Clock = std::chrono::steady_clock;
    // Page 2 holds many small paths: MuPDF reads it (holding the document) for far longer
    // than it takes to draw page 1, which is blank.
    const auto doc = openPages(QStringLiteral("many-paths.pdf"), pdftest::manyPathPages(2, 2));
    ASSERT_TRUE(doc);
    // What the whole page costs, as the measure of what follows.
    const auto fullStart = Clock::now();
    ASSERT_TRUE(drawPage(*doc, 2, 1).ok);
    const auto full = Clock::now() - fullStart;

    const auto canvas = fw::Picture::create(612, 792, 32);
    CGRectMBS r{0, 0, 612, 792};
    fw::Cancellation cancel;
    std::atomic<bool> drawn{true};
    std::thread drawing(
        [&] { drawn = DrawCGPDFDocumentMBS(canvas->graphics(), *doc, r, 2, &cancel); });
    // MuPDF holds the document while it reads the page.
    const auto waitStart = Clock::now();
    while (!pdftest::isLocked(doc->lock()) && Clock::now() - waitStart < full)
        std::this_thread::yield();
    const auto cancelledAt = Clock::now();
    cancel.cancel();
    // Another drawing of the document does not wait for the page given up.
    const bool secondDrawn = drawPage(*doc, 1, 1).ok;
    const auto secondDone = Clock::now();
    drawing.join();
    const auto stopped = Clock::now();
    EXPECT_FALSE(drawn.load());
    EXPECT_TRUE(secondDrawn);
    EXPECT_LT(secondDone - cancelledAt, full / 4) << "the document was given back at once";
    EXPECT_LT(stopped - cancelledAt, full / 4) << "MuPDF stopped where it stood";
}

} // namespace
