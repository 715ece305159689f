/*
 * Drives one view through scale changes, scroll requests and mouse events sent straight to its
 * canvas, then checks its public fields and the signals it raised. The fixture replaces the seams,
 * so the keys held come from two flags and the cursors set are recorded. Its scroll handler notes
 * each request before passing it to doScroll: scrolls therefore holds what the view asked for,
 * while position() tells where it ended up after clamping. The recordings add up over a test, so
 * steps that count signals clear them first.
 */
#include "controls/PictureViewContainer.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/controls/SCScrollBar.h"
#include "framework/controls/ScrollCanvas.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace {

// One view in a host widget over an engine that renders at 2 pixels per point, with the
// view's signals, the cursors and the keys held under the test's control.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The raster factor turns picture pixels into points, so it has to be set before a test
        // shows a picture: 1224 pixels at factor 2 are 612 points.
        auto params = modGlobals::thePDFManager()->getRasterParams();
        params.rasterFactor = 2;
        modGlobals::thePDFManager()->setRasterParams(params);

        // The flags are read at the time of the call, so a test changes the tool in mid-course
        // just by setting space or option.
        seams->keyDown = [this](fw::AsyncKey key) {
            return (key == fw::AsyncKey::Space && space) || (key == fw::AsyncKey::Option && option);
        };
        seams->setCursor = [this](fw::CursorKind kind) { cursors.push_back(kind); };
        seams->setWidgetCursor = [](QWidget*, fw::CursorKind) {};
        seams->invalidate = [](QWidget*, const QRect&) {};

        // The host is the Qt parent and deletes the view, so the fixture keeps a plain pointer and
        // does not delete it.
        view = new PictureViewContainer(&host);
        // A canvas of 700 × 500.
        view->resize(700 + 34, 500 + 49);
        host.resize(800, 600);
        host.show(); // a hidden widget hears of its new size only when it is shown
        QObject::connect(view, &PictureViewContainer::containerScrollEvent, [this](int h, int v) {
            // Recorded before doScroll clamps it, so a request outside the scroll range, even a
            // negative one, can still be checked.
            scrolls.emplace_back(h, v);
            view->doScroll(h, v); // as every owner answers
        });
        QObject::connect(view, &PictureViewContainer::userDraggedMarqueeEvent,
                         [this](double s) { scalesAnnounced.push_back(s); });
        QObject::connect(view, &PictureViewContainer::mouseMoved,
                         [this](double x, double y) { pointerPoints.emplace_back(x, y); });
        QObject::connect(view, &PictureViewContainer::mouseExitedPage, [this] { ++exits; });
        // Scaling looks at the real pointer. Parking it off the canvas makes the canvas centre the
        // anchor unless a test moves the pointer in.
        pointerOutside();
    }

    void TearDown() override
    {
        // The query is static and so shared by all views; left in place it would reach the next
        // test, with a lambda that holds a pointer to a widget of this one.
        PictureViewContainer::setActiveViewerQuery({});
        clsPDFRasterizationManager::releaseSingletonInstance();
    }

    // A page of 612 × 792 points at 2 pixels per point.
    void showPage() { view->setDisplayPic(fw::Picture::create(1224, 1584)); }
    void pointerAt(QPoint canvasPoint) { QCursor::setPos(view->Canvas1->mapToGlobal(canvasPoint)); }
    void pointerOutside() { pointerAt(QPoint(-500, -500)); }
    // The canvas origin is the negated scroll position: scrolled to (300, 400), the origins are
    // -300 and -400.
    QPoint position() const { return {-view->Canvas1->xOrigin, -view->Canvas1->yOrigin}; }
    QSize extent() const { return {view->Canvas1->extentWidth, view->Canvas1->extentHeight}; }

    void mouse(QEvent::Type type, QPoint at)
    {
        // Qt lists the buttons still down after the event, so a release carries none. A move
        // carries the left button whether or not a press came before it.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), view->Canvas1->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        // sendEvent returns only after the canvas has handled the event, so the results can be
        // checked on the next line.
        QApplication::sendEvent(view->Canvas1, &event);
    }
    void press(QPoint at) { mouse(QEvent::MouseButtonPress, at); }
    void drag(QPoint to) { mouse(QEvent::MouseMove, to); }
    void release(QPoint at) { mouse(QEvent::MouseButtonRelease, at); }
    void click(QPoint at)
    {
        press(at);
        release(at);
    }

    fw::SeamOverride seams;
    QWidget host;
    PictureViewContainer* view = nullptr;
    bool space = false;
    bool option = false;
    std::vector<fw::CursorKind> cursors;
    std::vector<std::pair<int, int>> scrolls;
    std::vector<double> scalesAnnounced;
    std::vector<std::pair<double, double>> pointerPoints;
    int exits = 0;
};

} // namespace

TEST_F(ViewFixture, TheExtentIsThePictureAtTheScaleOverTheRasterFactor)
{
    EXPECT_EQ(view->getDisplayWidth(), 700);
    EXPECT_EQ(view->getDisplayHeight(), 500);
    showPage();
    EXPECT_EQ(extent(), QSize(612, 792));
    view->setScaleFactor(2, false);
    EXPECT_EQ(extent(), QSize(1224, 1584));
    EXPECT_TRUE(scrolls.empty()) << "without notify nothing is asked";

    // Clearing the picture goes back to the origin with empty bars and keeps the scale.
    view->doScroll(300, 400);
    view->setDisplayPic(nullptr);
    EXPECT_EQ(position(), QPoint(0, 0));
    EXPECT_EQ(view->hSCScrollBar->maximum(), 0);
    EXPECT_EQ(view->vSCScrollBar->maximum(), 0);
    EXPECT_EQ(view->mScaleFactor, 2);
}

TEST_F(ViewFixture, ZoomStepsGoToTheNeighbouringStepAndStopAtTheEnds)
{
    struct Case {
        double from;
        bool higher;
        std::optional<double> to;
    };
    // An empty third value means there is no step left in that direction and nothing may be
    // announced. Scales between the steps, such as 1.1, go to the nearest step on the chosen side,
    // and 7, above the top step, comes down to 6.
    const Case cases[] = {
        {1.1, true, 1.25}, {1.1, false, 1.0}, {0.6, true, 0.75}, {0.6, false, 0.5},
        {2, true, 3},      {6, true, {}},     {0.25, false, {}}, {7, false, 6},
    };
    for (const Case& c : cases) {
        // Written directly, because the start must be set without raising a signal and may be a
        // scale that is not a step.
        view->mScaleFactor = c.from;
        scalesAnnounced.clear();
        scrolls.clear();
        c.higher ? view->setNextHigherScaleFactor(10, 10) : view->setNextLowerScaleFactor(10, 10);
        if (c.to) {
            EXPECT_EQ(view->mScaleFactor, *c.to) << c.from;
            EXPECT_EQ(scalesAnnounced, std::vector<double>{*c.to});
            EXPECT_EQ(scrolls.size(), 1u);
        } else {
            EXPECT_EQ(view->mScaleFactor, c.from);
            EXPECT_TRUE(scalesAnnounced.empty() && scrolls.empty()) << c.from;
        }
    }
}

TEST_F(ViewFixture, ScalingKeepsThePointUnderThePointerOrTheCentreInPlace)
{
    showPage();
    view->setScaleFactor(2, true);
    ASSERT_EQ(scrolls.size(), 1u);
    // With the pointer outside, the canvas centre (350, 250) is the anchor. Doubling the scale
    // moves that point to (700, 500), and taking off half the canvas gives (350, 250).
    EXPECT_EQ(scrolls[0], std::make_pair(350, 250));

    view->setScaleFactor(1, false);
    view->doScroll(0, 0);
    pointerAt(QPoint(100, 100));
    view->setScaleFactor(2, true);
    ASSERT_EQ(scrolls.size(), 2u);
    // The request puts the point that was under the pointer in the middle of the canvas: 100 × 2 -
    // 350 = -150 and 100 × 2 - 250 = -50. Both lie before the start of the page.
    EXPECT_EQ(scrolls[1], std::make_pair(-150, -50));
    EXPECT_EQ(position(), QPoint(0, 0)) << "the owner's scroll is clamped";

    // The edge itself counts as outside: the centre is the anchor again.
    pointerAt(QPoint(0, 100));
    view->setScaleFactor(4, true);
    // The factor is the new scale over the old one, 4 / 2 = 2, and not the new scale itself,
    // because the anchor is measured at the old scale.
    EXPECT_EQ(scrolls.back(), std::make_pair(350 * 2 - 350, 250 * 2 - 250));
}

TEST_F(ViewFixture, AScaleThatIsNotAPositiveNumberIsRefused)
{
    showPage();
    view->setScaleFactor(1.5, false);
    const QSize before = extent();
    // NaN compares false with every number, so a test for zero or less would not catch it, and
    // infinity is positive; both need a check of their own. Notify is on, so an accepted value
    // would also show up as a signal.
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
        view->setScaleFactor(bad, true);
        view->scaleAndCenter(bad, 100, 100);
        EXPECT_EQ(view->mScaleFactor, 1.5) << bad;
    }
    EXPECT_EQ(extent(), before);
    EXPECT_TRUE(scrolls.empty() && scalesAnnounced.empty());
}

TEST_F(ViewFixture, ViewStatesTravelBetweenViewsAndAMatchingStateRaisesNothing)
{
    showPage();
    view->setScaleFactor(3, false);
    view->doScroll(420, 1300);
    const modGlobals::pdfViewParams state = view->getParams();
    EXPECT_EQ(state.scale, 3);
    EXPECT_EQ(state.hScroll, 420);
    EXPECT_EQ(state.vScroll, 1300);
    // The largest scroll is the extent less the canvas: 612 × 3 = 1836 wide leaves 1136, and 792 ×
    // 3 = 2376 high leaves 1876.
    EXPECT_EQ(state.hScrollMax, 1836 - 700);
    EXPECT_EQ(state.vScrollMax, 2376 - 500);

    PictureViewContainer other(&host);
    other.resize(view->size());
    other.show();
    other.setDisplayPic(fw::Picture::create(1224, 1584));
    std::vector<std::pair<int, int>> asked;
    // The second view asks for its scrolling through the signal too, so without this answer it
    // would take on the scale but not the position.
    QObject::connect(&other, &PictureViewContainer::containerScrollEvent, [&](int h, int v) {
        asked.emplace_back(h, v);
        other.doScroll(h, v);
    });
    other.setParams(state);
    EXPECT_EQ(other.getParams(), state);
    EXPECT_FALSE(asked.empty());

    asked.clear();
    // If an equal state still raised a scroll request, two views that hand each other their states
    // could go on answering one another.
    other.setParams(state);
    EXPECT_TRUE(asked.empty()) << "a state that matches the view's own moves nothing";
}

TEST_F(ViewFixture, ThePointerIsReportedInPointsAndBeyondThePictureAsLeavingIt)
{
    showPage();
    view->setScaleFactor(2, false);
    view->doScroll(200, 300);
    drag(QPoint(100, 50)); // a move with no button held
    ASSERT_EQ(pointerPoints.size(), 1u);
    // The canvas point plus the scroll, divided by the scale: (100 + 200) / 2 = 150 and (50 + 300)
    // / 2 = 175.
    EXPECT_EQ(pointerPoints[0], std::make_pair(150.0, 175.0));

    // A picture narrower than the canvas: right of it the pointer has left the page.
    view->setScaleFactor(0.5, false); // 306 × 396
    exits = 0;
    // x = 400 is inside the canvas but beyond the 306 pixels of the page, so the move counts as an
    // exit and adds no point.
    drag(QPoint(400, 100));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(pointerPoints.size(), 1u);
}

TEST_F(ViewFixture, ThePointerIsInTheCanvasOnlyStrictlyInsideItAndInTheActiveViewer)
{
    enum class Active { ThisViewer, AnotherViewer, NoApplication };
    // This widget is never shown; only its address matters, as a window that is not the view's.
    QWidget otherViewer;
    // The canvas is 700 × 500: its edges are outside, as is anything beyond them.
    const std::vector<QPoint> inside = {{350, 250}, {1, 1}, {699, 499}};
    const std::vector<QPoint> onTheEdge = {{0, 250}, {700, 250}, {350, 0}, {350, 500}};
    const std::vector<QPoint> outside = {{-500, -500}, {701, 250}, {350, -1}};
    struct Case {
        const char* name;
        Active active;
        // A reference, so the three lists must be declared before the cases and outlive them.
        const std::vector<QPoint>& pointer;
        bool expected;
    };
    const Case cases[] = {
        {"this viewer active, pointer inside", Active::ThisViewer, inside, true},
        {"this viewer active, pointer on the edge", Active::ThisViewer, onTheEdge, false},
        {"this viewer active, pointer outside", Active::ThisViewer, outside, false},
        {"another viewer active, pointer inside", Active::AnotherViewer, inside, false},
        {"another viewer active, pointer on the edge", Active::AnotherViewer, onTheEdge, false},
        {"another viewer active, pointer outside", Active::AnotherViewer, outside, false},
        {"no application, pointer inside", Active::NoApplication, inside, false},
        {"no application, pointer on the edge", Active::NoApplication, onTheEdge, false},
        {"no application, pointer outside", Active::NoApplication, outside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QWidget* activeViewer =
            c.active == Active::ThisViewer ? view->window() : &otherViewer;
        // An empty query stands for no application to ask, and the answer must then be false
        // wherever the pointer is.
        if (c.active == Active::NoApplication)
            PictureViewContainer::setActiveViewerQuery({});
        else
            PictureViewContainer::setActiveViewerQuery(
                [activeViewer](const QWidget* window) { return window == activeViewer; });
        for (const QPoint point : c.pointer) {
            pointerAt(point);
            EXPECT_EQ(view->mouseIsInCanvas(), c.expected)
                << "pointer at " << point.x() << ", " << point.y();
        }
    }
}

TEST_F(ViewFixture, AClickZoomsOneStepOnThePointAndOptionZoomsOut)
{
    showPage();
    click(QPoint(300, 200));
    EXPECT_EQ(view->mScaleFactor, 1.25);
    EXPECT_EQ(scalesAnnounced, std::vector<double>{1.25});
    ASSERT_EQ(scrolls.size(), 1u);
    // The clicked point goes to the middle of the canvas: 300 × 1.25 - 350 = 25 and 200 × 1.25 -
    // 250 = 0.
    EXPECT_EQ(scrolls[0], std::make_pair(static_cast<int>(300 * 1.25 - 350),
                                         static_cast<int>(200 * 1.25 - 250)));

    option = true;
    // 0.25 is the lowest step. A plain click would go up from here, so an unchanged scale shows
    // that option chose the other direction.
    view->mScaleFactor = 0.25;
    click(QPoint(300, 200));
    EXPECT_EQ(view->mScaleFactor, 0.25);

    option = false;
    space = true; // the hand does not zoom
    click(QPoint(300, 200));
    EXPECT_EQ(view->mScaleFactor, 0.25);
}

TEST_F(ViewFixture, AReleaseWithinFourPixelsIsAClickAndASmallMarqueeDoesNotZoom)
{
    struct Case {
        QPoint release;
        // 0 is a marker for the case that zooms to the marquee, which is checked against 6 below.
        double scale; // after, from 1
    };
    // The four pixels count along each axis: (4, 4) off is a click, though it is more than 5
    // pixels away in a straight line. Going past four on one axis is enough to make a marquee,
    // which then needs 3 pixels on its short side to zoom.
    const Case cases[] = {
        {{304, 204}, 1.25}, // a click: one step
        {{305, 203}, 0},    // 5 × 3: zooms to the marquee
        {{305, 202}, 1},    // 5 × 2: too thin, no zoom
    };
    showPage();
    for (const Case& c : cases) {
        // Puts back the scale the round before may have changed; without notify it raises no
        // scroll request.
        view->setScaleFactor(1, false);
        press(QPoint(300, 200));
        drag(c.release);
        release(c.release);
        if (c.scale == 0)
            EXPECT_EQ(view->mScaleFactor, 6) << "a 5 × 3 marquee fills the view, up to 600 %";
        else
            EXPECT_EQ(view->mScaleFactor, c.scale) << c.release.x() << "," << c.release.y();
        EXPECT_FALSE(view->mDragging);
    }
}

TEST_F(ViewFixture, AMarqueeZoomsSoThatItFillsTheCanvas)
{
    struct Case {
        QRect marquee; // from the press to the release
        double scale;
        QPoint centre;
    };
    // The Part's canvas is 703 × 491.
    view->resize(703 + 34, 491 + 49);
    // The smaller of the two ratios wins so that the whole marquee fits: 703 / 200 = 3.515 against
    // 491 / 100 = 4.91. For the 50 × 50 one both ratios, 14.06 and 9.82, are above the cap of 6.
    const Case cases[] = {
        {{100, 100, 200, 100}, 703.0 / 200, {200, 150}},
        {{300, 200, -200, -100}, 703.0 / 200, {200, 150}}, // dragged up and left
        {{100, 100, 50, 50}, 6, {125, 125}},               // capped at 600 %
    };
    showPage();
    for (const bool zoomOut : {false, true}) {
        option = zoomOut; // both tools zoom a marquee the same way
        for (const Case& c : cases) {
            view->setScaleFactor(1, false);
            view->doScroll(0, 0);
            scalesAnnounced.clear();
            scrolls.clear();
            press(c.marquee.topLeft());
            drag(c.marquee.topLeft() + QPoint(c.marquee.width() / 2, c.marquee.height() / 2));
            // Adding width and height keeps the signs of a marquee dragged up and left.
            // QRect::bottomRight would be no substitute, since it lies one pixel short of the
            // corner.
            drag(c.marquee.topLeft() + QPoint(c.marquee.width(), c.marquee.height()));
            release(c.marquee.topLeft() + QPoint(c.marquee.width(), c.marquee.height()));
            ASSERT_EQ(scalesAnnounced.size(), 1u);
            EXPECT_DOUBLE_EQ(scalesAnnounced[0], c.scale);
            ASSERT_EQ(scrolls.size(), 1u);
            // The marquee's centre goes to the middle of the canvas, and the fraction is cut off.
            // The first case gives 200 × 3.515 - 351.5 = 351.5, so 351, and 150 × 3.515 - 245.5 =
            // 281.75, so 281.
            EXPECT_EQ(scrolls[0],
                      std::make_pair(static_cast<int>(c.centre.x() * c.scale - 703 / 2.0),
                                     static_cast<int>(c.centre.y() * c.scale - 491 / 2.0)));
        }
    }
}

TEST_F(ViewFixture, TheHandKeepsTheGrabbedPointUnderThePointer)
{
    showPage();
    view->setScaleFactor(2, false);
    view->doScroll(100, 0);
    space = true;
    press(QPoint(200, 200));
    drag(QPoint(150, 200));
    ASSERT_FALSE(scrolls.empty());
    // The pointer went 50 to the left, so the scroll grows by 50, from 100 to 150, and the grabbed
    // point follows it.
    EXPECT_EQ(scrolls.back(), std::make_pair(150, 0));
    EXPECT_EQ(position(), QPoint(150, 0));
    release(QPoint(150, 200));
    EXPECT_EQ(view->mScaleFactor, 2) << "panning never zooms";
    // The space flag is still set after the release, so the cursor goes back to the open hand and
    // not to a magnifier.
    EXPECT_EQ(cursors.back(), fw::CursorKind::HandOpen);
}

TEST_F(ViewFixture, AutoScrollMovesThePressPointByHowFarTheViewReallyMoved)
{
    struct Case {
        QPoint scrolledTo;
        QPoint pointer;
        QPoint movedTo;
        QPoint pressMovedBy; // on the canvas, with the content
    };
    // One move outside the canvas scrolls by 10 pixels at most. Near an end less is left: from 5
    // the view can go back only 5, and from 1132 it can go on only 4 to the maximum of 1136. The
    // press point must shift by that real distance, or the marquee's corner would slide off the
    // picture point where it began.
    const Case cases[] = {
        {{100, 0}, {-5, 200}, {90, 0}, {10, 0}},
        {{5, 0}, {-5, 200}, {0, 0}, {5, 0}}, // clamped at the left end
        {{0, 0}, {-5, 200}, {0, 0}, {0, 0}},
        {{0, 2376 - 500}, {200, 600}, {0, 2376 - 500}, {0, 0}}, // below, bar at its end
        {{0, 100}, {200, 600}, {0, 110}, {0, -10}},
        {{1836 - 700 - 4, 0}, {800, 200}, {1836 - 700, 0}, {-4, 0}},
    };
    showPage();
    for (const Case& c : cases) {
        // The release at the end of a round can zoom to the marquee and scroll the view, so each
        // round sets scale and position afresh and only then clears the requests.
        view->setScaleFactor(3, false); // 1836 × 2376
        view->doScroll(c.scrolledTo.x(), c.scrolledTo.y());
        scrolls.clear();
        press(QPoint(300, 250));
        drag(c.pointer);
        EXPECT_EQ(position(), c.movedTo) << c.scrolledTo.x() << "," << c.scrolledTo.y();
        EXPECT_EQ(QPoint(view->mMouseDownX, view->mMouseDownY), QPoint(300, 250) + c.pressMovedBy);
        EXPECT_TRUE(scrolls.empty()) << "other views do not follow a marquee's scrolling";
        release(c.pointer);
    }
}

TEST_F(ViewFixture, CursorsShowTheToolOnlyWhileAPictureIsShown)
{
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->Canvas1, &enter);
    QApplication::sendEvent(view->Canvas1, &leave);
    EXPECT_TRUE(cursors.empty());

    showPage();
    // The keys are space, then option. With both held the hand wins, so option matters only while
    // space is up.
    const std::pair<std::pair<bool, bool>, fw::CursorKind> tools[] = {
        {{false, false}, fw::CursorKind::MagnifyLarger},
        {{false, true}, fw::CursorKind::MagnifySmaller},
        {{true, true}, fw::CursorKind::HandOpen},
    };
    for (const auto& [keys, expected] : tools) {
        space = keys.first;
        option = keys.second;
        cursors.clear();
        QApplication::sendEvent(view->Canvas1, &enter);
        drag(QPoint(10, 10));
        QApplication::sendEvent(view->Canvas1, &leave);
        // Entering and moving each set the tool's cursor, and leaving puts the standard one back,
        // hence three entries in this order.
        EXPECT_EQ(cursors,
                  (std::vector<fw::CursorKind>{expected, expected, fw::CursorKind::Standard}));
    }

    // Pressing the space bar over the view shows the open hand on the view itself.
    std::vector<fw::CursorKind> own;
    // Replaces the fixture's handler, which ignores widget cursors. Only those set on the view
    // itself are counted, not those of its children.
    seams->setWidgetCursor = [&](QWidget* w, fw::CursorKind kind) {
        if (w == view)
            own.push_back(kind);
    };
    // The letter is sent first and must leave no entry, so the single open hand checked below can
    // only come from the space bar.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(view, &letter);
    QKeyEvent spaceBar(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(view, &spaceBar);
    // An accepted key event stops at the view and is not passed on to the host.
    EXPECT_TRUE(spaceBar.isAccepted());
    EXPECT_EQ(own, std::vector<fw::CursorKind>{fw::CursorKind::HandOpen});
}
