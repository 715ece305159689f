#include "framework/controls/ScrollCanvas.h"

#include "framework/controls/SCScrollBar.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A canvas and its two bars in a holder, opened, with every scroll request and repaint
// request recorded.
class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        holder.resize(800, 600);
        hBar = new fw::SCScrollBar(Qt::Horizontal, &holder);
        hBar->setObjectName("hBar");
        vBar = new fw::SCScrollBar(Qt::Vertical, &holder);
        vBar->setObjectName("vBar");
        canvas = new fw::ScrollCanvas(&holder);
        canvas->HScrollBarName = "hBar";
        canvas->VScrollBarName = "vBar";
        canvas->setGeometry(0, 0, 703, 491);
        QObject::connect(canvas, &fw::ScrollCanvas::scrollEvent,
                         [this](int h, int v) { requests.emplace_back(h, v); });
        seams->invalidate = [this](QWidget*, const QRect& r) { invalidated.push_back(r); };
        seams->keyDown = [this](fw::AsyncKey key) { return key == fw::AsyncKey::Shift && shift; };
        canvas->openControl();
    }

    QPoint position() const { return {-canvas->xOrigin, -canvas->yOrigin}; }

    fw::SeamOverride seams;
    QWidget holder;
    fw::SCScrollBar* hBar = nullptr;
    fw::SCScrollBar* vBar = nullptr;
    fw::ScrollCanvas* canvas = nullptr;
    std::vector<std::pair<int, int>> requests;
    std::vector<QRect> invalidated;
    bool shift = false;
};

} // namespace

TEST_F(CanvasFixture, ScrollToClampsIntoTheExtentAndSetsTheBarsSilently)
{
    struct Case {
        QSize extent;
        QPoint asked;
        QPoint expected;
    };
    const Case cases[] = {
        {{2000, 1500}, {-50, -50}, {0, 0}},
        {{2000, 1500}, {300, 200}, {300, 200}},
        {{2000, 1500}, {5000, 5000}, {2000 - 703, 1500 - 491}},
        {{1, 1}, {300, 200}, {0, 0}},     // smaller than the canvas: always the origin
        {{703, 2000}, {10, 10}, {0, 10}}, // exactly as wide as the canvas
    };
    for (const Case& c : cases) {
        canvas->SetExtent(c.extent.width(), c.extent.height());
        canvas->ScrollTo(c.asked.x(), c.asked.y());
        EXPECT_EQ(position(), c.expected) << c.extent.width() << "x" << c.extent.height();
        EXPECT_EQ(hBar->maximum(), std::max(0, c.extent.width() - 703));
        EXPECT_EQ(vBar->maximum(), std::max(0, c.extent.height() - 491));
        EXPECT_EQ(QPoint(hBar->value(), vBar->value()), c.expected);
    }
    EXPECT_TRUE(requests.empty()) << "moves made by code came back as scroll requests";

    // A smaller extent while scrolled to the end moves back to the new end.
    canvas->SetExtent(2000, 1500);
    canvas->ScrollTo(5000, 5000);
    canvas->SetExtent(1000, 800);
    EXPECT_EQ(position(), QPoint(1000 - 703, 800 - 491));
    EXPECT_EQ(hBar->value(), 1000 - 703);
}

TEST_F(CanvasFixture, AScrollRepaintsOnlyTheUncoveredStrips)
{
    struct Case {
        QPoint by;
        QRect columns;
        QRect rows;
    };
    const Case cases[] = {
        {{10, 0}, {693, 0, 10, 491}, {0, 490, 693, 2}}, // right: 10 columns, 2 spare rows
        {{-10, 0}, {0, 0, 10, 491}, {10, 490, 693, 2}},
        {{0, -7}, {703, 0, 0, 491}, {0, -1, 703, 9}}, // up: rows -1 to 7
        {{0, 7}, {703, 0, 0, 491}, {0, 483, 703, 9}},
        {{-20, 30}, {0, 0, 20, 491}, {20, 460, 683, 32}}, // the rows skip the columns
    };
    canvas->SetExtent(3000, 3000);
    for (const Case& c : cases) {
        canvas->ScrollTo(500, 500);
        invalidated.clear();
        canvas->ScrollBy(c.by.x(), c.by.y());
        ASSERT_EQ(invalidated.size(), 2u);
        EXPECT_EQ(invalidated[0], c.columns) << c.by.x() << "," << c.by.y();
        EXPECT_EQ(invalidated[1], c.rows) << c.by.x() << "," << c.by.y();
    }
}

TEST_F(CanvasFixture, BarsReportOnlyChangesThatDoNotComeFromSetValues)
{
    canvas->SetExtent(3000, 3000);
    hBar->SetValues(120, 2297);
    EXPECT_TRUE(requests.empty());

    vBar->SetValueAndDisplay(40, 2509);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), std::make_pair(120, 40));
    EXPECT_EQ(position(), QPoint(0, 0)) << "the canvas must leave moving to its owner";

    requests.clear();
    vBar->SetValueAndDisplay(40, 2509);
    EXPECT_TRUE(requests.empty()) << "an unchanged bar reports nothing";
}

TEST_F(CanvasFixture, TheWheelAsksForFourPixelsPerUnitAndWithShiftOnlySideways)
{
    canvas->SetExtent(3000, 3000);
    canvas->ScrollTo(100, 200);
    const int notch = 120;
    const int unitsPerNotch = QApplication::wheelScrollLines() * 20 / 4;
    auto wheel = [this](QPoint pixels, QPoint angle) {
        QWheelEvent event(QPointF(50, 50), canvas->mapToGlobal(QPointF(50, 50)), pixels, angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &event);
        EXPECT_TRUE(event.isAccepted());
    };
    // Three units down by a touchpad (pixel deltas are negative when scrolling down).
    wheel(QPoint(0, -12), QPoint(0, -notch));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back(), std::make_pair(100, 212));
    wheel(QPoint(), QPoint(0, notch));
    EXPECT_EQ(requests.back(), std::make_pair(100, 200 - 4 * unitsPerNotch));

    shift = true;
    wheel(QPoint(-8, -12), QPoint()); // both axes: the vertical one is not used
    EXPECT_EQ(requests.back(), std::make_pair(108, 200));
    // A wheel without a horizontal delta scrolls sideways with its vertical one: X11 and
    // Wayland do not turn Shift and a plain wheel into a horizontal delta themselves.
    wheel(QPoint(0, -12), QPoint());
    EXPECT_EQ(requests.back(), std::make_pair(112, 200));
    wheel(QPoint(), QPoint(0, notch));
    EXPECT_EQ(requests.back(), std::make_pair(100 - 4 * unitsPerNotch, 200));
    EXPECT_EQ(position(), QPoint(100, 200)) << "the wheel only asks";
}

TEST(ScrollCanvasBinding, ANameOfAnotherKindOfControlBindsNoBar)
{
    QWidget holder;
    auto* button = new QPushButton(&holder);
    button->setObjectName("hBar");
    auto* vBar = new fw::SCScrollBar(Qt::Vertical, &holder);
    vBar->setObjectName("vBar");
    auto* canvas = new fw::ScrollCanvas(&holder);
    canvas->HScrollBarName = "hBar";
    canvas->VScrollBarName = "vBar";
    canvas->resize(100, 100);
    std::vector<std::pair<int, int>> requests;
    QObject::connect(canvas, &fw::ScrollCanvas::scrollEvent,
                     [&](int h, int v) { requests.emplace_back(h, v); });
    canvas->openControl();
    EXPECT_EQ(canvas->hScrollBar, nullptr);
    ASSERT_EQ(canvas->vScrollBar, vBar);
    EXPECT_EQ(vBar->client, canvas);

    canvas->SetExtent(500, 500);
    vBar->SetValueAndDisplay(30, 400);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), std::make_pair(0, 30));

    // Either side may go first; the other forgets it.
    delete vBar;
    EXPECT_EQ(canvas->vScrollBar, nullptr);
}

// Scrolling keeps the pixels on screen and paints only the strips: after any sequence of
// moves the screen must show exactly what a full repaint shows.
TEST(ScrollCanvasPixels, MovedPixelsAndRepaintedStripsEqualAFullRepaint)
{
    QWidget window;
    window.resize(300, 200);
    auto* canvas = new fw::ScrollCanvas(&window);
    canvas->setGeometry(0, 0, 300, 200);
    // A pattern of the virtual area that changes on every pixel in both directions.
    QObject::connect(canvas, &fw::ScrollCanvas::Paint, [canvas](QPainter* g, const QRect& area) {
        QImage part(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                const int vx = area.left() + x - canvas->xOrigin;
                const int vy = area.top() + y - canvas->yOrigin;
                part.setPixel(x, y, qRgb(vx % 251, vy % 241, (vx * 7 + vy * 13) % 256));
            }
        g->drawImage(area.topLeft(), part);
    });
    window.show();
    canvas->openControl();
    canvas->SetExtent(2000, 1500);
    QCoreApplication::processEvents();

    QRandomGenerator random(20261217);
    for (int step = 0; step < 40; ++step) {
        canvas->ScrollBy(random.bounded(-60, 61), random.bounded(-60, 61));
        if (step % 3 == 0)
            QCoreApplication::processEvents(); // sometimes several moves before a paint
    }
    QCoreApplication::processEvents();

    const QImage onScreen = QGuiApplication::primaryScreen()
                                ->grabWindow(window.winId(), 0, 0, 300, 200)
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    const QImage full = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), full.size());
    EXPECT_TRUE(onScreen == full);
}
