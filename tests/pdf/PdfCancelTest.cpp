// Cancelling a drawing: MuPDF stops where it stands, and the parts not yet drawn stay as
// they were.
#include "PdfLayerTestSupport.h"

#include "framework/base/Cancellation.h"
#include "pdf/DrawCGPDFDocumentMBS.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

std::uint8_t byteAt(const fw::Picture& picture, int x, int y)
{
    auto* byte = const_cast<std::uint8_t*>(picture.bits()) + std::ptrdiff_t(y) * picture.rowBytes()
                 + std::ptrdiff_t(x) * 4 + 1;
    return std::atomic_ref<std::uint8_t>(*byte).load(std::memory_order_relaxed);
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

} // namespace
