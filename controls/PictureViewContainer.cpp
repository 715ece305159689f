/*
 * Shows one picture in a titled box with two scroll bars and reports scrolling, zooming and
 * pointer movement through signals. A new picture or scale goes through shownSize to the canvas's
 * extent and then to a repaint, where Canvas1_Paint draws just the part asked for. Zooming works
 * out a scroll target but does not move the view itself: it emits containerScrollEvent, and the
 * owner answers through doScroll. Scaling, painting and pointer reports share mScaleFactor and the
 * canvas origin, so a scroll target must be computed before either of them changes.
 */
#include "controls/PictureViewContainer.h"

#include "controls/SmallSystemFont.h"
#include "core/PixelInt.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/controls/SCScrollBar.h"
#include "framework/controls/ScrollCanvas.h"
#include "framework/graphics/PictureScaler.h"
#include "framework/seams/KeyTracker.h"

#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace {

const QColor kBackground(239, 239, 239);

// One query shared by all views; while none is set, mouseIsInCanvas answers false.
PictureViewContainer::ActiveViewerQuery g_activeViewerQuery;

// Picture pixels per PDF point, as the engine renders now.
double rasterFactor()
{
    return modGlobals::thePDFManager()->getRasterParams().rasterFactor;
}

// Guards mScaleFactor, which later zooms and reportPointer divide by. NaN, infinity, zero and
// negative scales are all refused.
bool isUsableScale(double scale)
{
    return std::isfinite(scale) && scale > 0;
}

void setUpBar(fw::SCScrollBar* bar, const char* name)
{
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setSingleStep(1);
    // A starting value; setDisplayPic replaces both steps with ones that suit the canvas.
    bar->setPageStep(50);
    bar->setTracking(true);
    bar->setFocusPolicy(Qt::StrongFocus);
}

} // namespace

// The bars and the canvas take GroupBox1 as their parent, so it must be constructed first; C++
// follows the order in which the class declares these members, not the order written here.
PictureViewContainer::PictureViewContainer(QWidget* parent)
    : QWidget(parent), fw::Control(this),
      GroupBox1(new QGroupBox(QStringLiteral("Untitled"), this)),
      vSCScrollBar(new fw::SCScrollBar(Qt::Vertical, GroupBox1)),
      hSCScrollBar(new fw::SCScrollBar(Qt::Horizontal, GroupBox1)),
      Canvas1(new fw::ScrollCanvas(GroupBox1)), m_layout(QSize(kDefaultWidth, kDefaultHeight))
{
    useSmallSystemFont(GroupBox1);
    setUpBar(vSCScrollBar, "vSCScrollBar");
    setUpBar(hSCScrollBar, "hSCScrollBar");
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    // The canvas is given its bars by name, so these two strings must stay equal to the object
    // names passed to setUpBar.
    Canvas1->HScrollBarName = QStringLiteral("hSCScrollBar");
    Canvas1->VScrollBarName = QStringLiteral("vSCScrollBar");
    Canvas1->setFocusPolicy(Qt::NoFocus);
    setTabOrder(vSCScrollBar, hSCScrollBar);
    // The space bar over the view belongs to the hand tool, whichever control of the window
    // has the focus (a popup that has it would otherwise open its list). The view itself
    // takes the key, for its open hand.
    if (auto* keys = fw::KeyTracker::instance())
        keys->claimKeyOver(this, Qt::Key_Space);

    connect(Canvas1, &fw::ScrollCanvas::Paint, this, &PictureViewContainer::Canvas1_Paint);
    connect(Canvas1, &fw::ScrollCanvas::scrollEvent, this,
            &PictureViewContainer::Canvas1_scrollEvent);
    connect(Canvas1, &fw::ScrollCanvas::MouseDown, this, &PictureViewContainer::Canvas1_MouseDown);
    connect(Canvas1, &fw::ScrollCanvas::MouseDrag, this, &PictureViewContainer::Canvas1_MouseDrag);
    connect(Canvas1, &fw::ScrollCanvas::MouseUp, this, &PictureViewContainer::Canvas1_MouseUp);
    connect(Canvas1, &fw::ScrollCanvas::MouseEnter, this,
            &PictureViewContainer::Canvas1_MouseEnter);
    connect(Canvas1, &fw::ScrollCanvas::MouseExit, this, &PictureViewContainer::Canvas1_MouseExit);
    connect(Canvas1, &fw::ScrollCanvas::MouseMove, this, &PictureViewContainer::Canvas1_MouseMove);

    using L = fw::LockLayout;
    // The group box fills the view, so its children's places are the view's.
    m_layout.add(GroupBox1, QRect(0, 0, 737, 540), L::Left | L::Top | L::Right | L::Bottom);
    // The places fit edge to edge: the canvas ends at 10 + 703 = 713, where the vertical bar
    // starts, and at 25 + 491 = 516, where the horizontal one starts. A change to one rectangle
    // needs the matching change in its neighbour.
    m_layout.add(vSCScrollBar, QRect(713, 25, 18, 491), L::Top | L::Right | L::Bottom);
    m_layout.add(hSCScrollBar, QRect(10, 516, 703, 18), L::Left | L::Right | L::Bottom);
    m_layout.add(Canvas1, QRect(10, 25, 703, 491), L::Left | L::Top | L::Right | L::Bottom);
    resize(kDefaultWidth, kDefaultHeight);
}

void PictureViewContainer::Event_Open()
{
    // Must stay in ascending order: the next higher step is the first larger entry from the front,
    // the next lower one the first smaller entry from the back.
    mScaleFactorsArray = {0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 3, 4, 5, 6};
    emit open2();
}

void PictureViewContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The children get their new places first, because Event_Resized reads the canvas's size.
    m_layout.apply(size());
    Event_Resized();
}

void PictureViewContainer::Event_Resized()
{
    // Setting the same scale again gives the canvas its extent and scroll bars anew for the
    // changed size. Without notification the owner is not asked to scroll.
    setScaleFactor(mScaleFactor, false);
}

void PictureViewContainer::keyPressEvent(QKeyEvent* event)
{
    if (event->text() == QLatin1String(" ")) {
        fw::seams().setWidgetCursor(this, fw::CursorKind::HandOpen);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- Showing and scaling -------------------------------------------------------------------

QSize PictureViewContainer::shownSize(double scale) const
{
    if (!mDisplayPic)
        return {};
    const double f = rasterFactor();
    // Written as a negation so that a NaN factor is caught as well as zero and negative ones.
    if (!(f > 0))
        return {};
    // The picture's pixels are brought to points and then scaled: 1224 pixels rendered at factor 2
    // and shown at scale 1.5 take 1224 * 1.5 / 2 = 918.
    return {pixelInt(mDisplayPic->width() * scale / f),
            pixelInt(mDisplayPic->height() * scale / f)};
}

void PictureViewContainer::setDisplayPic(std::shared_ptr<fw::Picture> pic)
{
    mDisplayPic = std::move(pic);
    if (mDisplayPic) {
        const QSize shown = shownSize(mScaleFactor);
        Canvas1->SetExtent(shown.width(), shown.height());
        const int w = Canvas1->width();
        const int h = Canvas1->height();
        // A page is a little less than the visible part, so a strip of the old view stays in
        // sight: a canvas 1000 wide pages by 890 and steps by 40.
        hSCScrollBar->setPageStep(pixelInt(w * 0.89));
        hSCScrollBar->setSingleStep(pixelInt(w / 25.0));
        vSCScrollBar->setPageStep(pixelInt(h * 0.9));
        vSCScrollBar->setSingleStep(pixelInt(h / 25.0));
    } else {
        Canvas1->SetExtent(1, 1);
    }
    refreshCanvas();
}

void PictureViewContainer::setScaleFactor(double scale, bool notify)
{
    // A fit answered with 0 or a typed 0 would divide by zero below.
    if (!isUsableScale(scale))
        return;
    const int w = Canvas1->width();
    const int h = Canvas1->height();
    // Zooming aims at the point under the pointer, or at the middle of the canvas when the pointer
    // is elsewhere.
    QPoint anchor = pointerInCanvas();
    if (!pointStrictlyInCanvas(anchor))
        anchor = QPoint(pixelInt(w / 2.0), pixelInt(h / 2.0));
    // Needs the old scale, so it has to come before mScaleFactor is overwritten.
    const double ratio = scale / mScaleFactor;
    // The distance from the origin is the anchor's place on the scaled picture; scaled anew and
    // less half the canvas, it puts that place in the middle. Anchor 300, origin -100, ratio 2 and
    // width 600 give 400 * 2 - 300 = 500.
    const int hScroll = pixelInt((anchor.x() - Canvas1->xOrigin) * ratio - w / 2.0);
    const int vScroll = pixelInt((anchor.y() - Canvas1->yOrigin) * ratio - h / 2.0);
    mScaleFactor = scale;
    // The scale is kept even with no picture to show, and the next setDisplayPic uses it.
    if (!mDisplayPic)
        return;
    const QSize shown = shownSize(scale);
    Canvas1->SetExtent(shown.width(), shown.height());
    Canvas1->UpdateScrollBars();
    refreshCanvas();
    // Sent last, so that an owner who scrolls at once meets the new extent and scroll bars.
    if (notify)
        emit containerScrollEvent(hScroll, vScroll);
}

void PictureViewContainer::scaleAndCenter(double scale, int x, int y)
{
    if (!isUsableScale(scale))
        return;
    const double ratio = scale / mScaleFactor;
    // x and y are canvas coordinates. Both targets are computed before setScaleFactor, which
    // replaces the scale that ratio and these positions refer to.
    const int hScroll = pixelInt((x - Canvas1->xOrigin) * ratio - Canvas1->width() / 2.0);
    const int vScroll = pixelInt((y - Canvas1->yOrigin) * ratio - Canvas1->height() / 2.0);
    // Silent, because its own target would follow the pointer instead of the given point; the
    // target computed above is sent below, after the new scale.
    setScaleFactor(scale, false);
    emit userDraggedMarqueeEvent(scale);
    emit containerScrollEvent(hScroll, vScroll);
}

void PictureViewContainer::setNextHigherScaleFactor(int x, int y)
{
    for (const double step : mScaleFactorsArray) {
        // Strictly larger, so a scale between two steps moves to the next one: 1.1 goes to 1.25.
        // At 6 or above nothing happens.
        if (step > mScaleFactor) {
            scaleAndCenter(step, x, y);
            return;
        }
    }
}

void PictureViewContainer::setNextLowerScaleFactor(int x, int y)
{
    for (auto step = mScaleFactorsArray.rbegin(); step != mScaleFactorsArray.rend(); ++step) {
        // The mirror case: 1.1 goes to 1, and at 0.25 or below nothing happens.
        if (*step < mScaleFactor) {
            scaleAndCenter(*step, x, y);
            return;
        }
    }
}

void PictureViewContainer::setTitle(const QString& title)
{
    GroupBox1->setTitle(title);
}

// --- Scrolling and view state ---------------------------------------------------------------

void PictureViewContainer::doScroll(int h, int v)
{
    Canvas1->ScrollTo(h, v);
}

int PictureViewContainer::getDisplayWidth() const
{
    return Canvas1->width();
}

int PictureViewContainer::getDisplayHeight() const
{
    return Canvas1->height();
}

modGlobals::pdfViewParams PictureViewContainer::getParams() const
{
    modGlobals::pdfViewParams p;
    p.scale = mScaleFactor;
    p.hScroll = hSCScrollBar->value();
    p.vScroll = vSCScrollBar->value();
    p.hScrollMax = hSCScrollBar->maximum();
    p.vScrollMax = vSCScrollBar->maximum();
    return p;
}

void PictureViewContainer::setParams(const modGlobals::pdfViewParams& p)
{
    // The scale comes first because it updates the scroll bars; done last, it could disturb the
    // positions set here. Each position is restored together with its maximum.
    setScaleFactor(p.scale, false);
    vSCScrollBar->SetValueAndDisplay(p.vScroll, p.vScrollMax);
    hSCScrollBar->SetValueAndDisplay(p.hScroll, p.hScrollMax);
}

void PictureViewContainer::Canvas1_scrollEvent(int h, int v)
{
    // The position before any scrolling: the owner scrolls in answer to the next signal.
    reportPointer(pointerInCanvas());
    emit containerScrollEvent(h, v);
}

// --- Painting ----------------------------------------------------------------------------

void PictureViewContainer::Canvas1_Paint(QPainter* g, const QRect& area)
{
    if (!mDisplayPic) {
        g->fillRect(area, kBackground);
        return;
    }
    const QPoint origin(Canvas1->xOrigin, Canvas1->yOrigin);
    // Only the part of the scaled picture that is asked for is made.
    const QRect onPicture = area.translated(-origin);
    const QSize shown = shownSize(mScaleFactor);
    // Clipped to the picture's size and moved back to canvas coordinates, to be cut out of the
    // background.
    const QRect partOnCanvas = (onPicture & QRect(QPoint(0, 0), shown)).translated(origin);
    // The background goes only where no picture is drawn; an opaque picture covers its part.
    const QRegion uncovered =
        mDisplayPic->isOpaque() ? QRegion(area).subtracted(partOnCanvas) : QRegion(area);
    for (const QRect& r : uncovered)
        g->fillRect(r, kBackground);
    fw::drawScaledPicture(*g, origin, *mDisplayPic, shown, onPicture);
    // Drawn after the picture so that it lies on top. While the space bar is down the drag belongs
    // to the hand, and no marquee shows.
    if (mDragging && !fw::seams().keyDown(fw::AsyncKey::Space))
        drawMarquee(g);
}

void PictureViewContainer::refreshCanvas()
{
    fw::seams().invalidate(Canvas1, QRect());
}

// --- Pointer ----------------------------------------------------------------------------

QPoint PictureViewContainer::pointerInCanvas() const
{
    // Asks for the cursor's present place, so it also works where no mouse event is at hand, as
    // during a resize. The point may lie outside the canvas.
    return Canvas1->mapFromGlobal(QCursor::pos());
}

bool PictureViewContainer::pointStrictlyInCanvas(QPoint point) const
{
    // The outermost row and column at the top and left, 0, count as outside.
    return point.x() > 0 && point.x() < Canvas1->width() && point.y() > 0
           && point.y() < Canvas1->height();
}

void PictureViewContainer::setActiveViewerQuery(ActiveViewerQuery query)
{
    g_activeViewerQuery = std::move(query);
}

bool PictureViewContainer::mouseIsInCanvas() const
{
    // The test for a set query comes first, so an empty one is never called.
    return g_activeViewerQuery && g_activeViewerQuery(window())
           && pointStrictlyInCanvas(pointerInCanvas());
}

void PictureViewContainer::reportPointer(QPoint point)
{
    // Undoes origin and scale, which leaves PDF points, since shownSize has already divided by the
    // raster factor: canvas x 250 with origin -50 at scale 1.5 is 300 / 1.5 = 200.
    emit mouseMoved((point.x() - Canvas1->xOrigin) / mScaleFactor,
                    (point.y() - Canvas1->yOrigin) / mScaleFactor);
}
