// The picture view's mouse tools: click zoom, marquee zoom with auto-scroll, hand panning,
// and the cursors that show the tool in force.

#include "controls/PictureViewContainer.h"

#include "core/PixelInt.h"
#include "framework/controls/SCScrollBar.h"
#include "framework/controls/ScrollCanvas.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// A release closer than this to the press on both axes is a click.
constexpr int kClickTolerance = 5;
// A marquee must be wider and higher than this to zoom.
constexpr int kSmallestMarquee = 2;
// How far one drag notification beyond an edge scrolls.
constexpr int kAutoScrollStep = 10;

const QColor kMarqueeBorder(120, 120, 120);
constexpr double kMarqueeFillOpacity = 0.65;

} // namespace

PictureViewContainer::Tool PictureViewContainer::currentTool()
{
    if (fw::seams().keyDown(fw::AsyncKey::Space))
        return Tool::Hand;
    if (fw::seams().keyDown(fw::AsyncKey::Option))
        return Tool::ZoomOut;
    return Tool::ZoomIn;
}

fw::CursorKind PictureViewContainer::toolCursor(Tool tool)
{
    switch (tool) {
    case Tool::Hand:
        return fw::CursorKind::HandOpen;
    case Tool::ZoomOut:
        return fw::CursorKind::MagnifySmaller;
    case Tool::ZoomIn:
        return fw::CursorKind::MagnifyLarger;
    }
    return fw::CursorKind::Standard;
}

void PictureViewContainer::Canvas1_MouseDown(int x, int y)
{
    mMouseDownX = x;
    mMouseDownY = y;
    mMouseDownXOrigin = x - Canvas1->xOrigin;
    mMouseDownYOrigin = y - Canvas1->yOrigin;
    switch (currentTool()) {
    case Tool::Hand:
        fw::seams().setCursor(fw::CursorKind::HandClosed);
        break;
    case Tool::ZoomOut:
        fw::seams().setCursor(fw::CursorKind::MagnifySmaller);
        break;
    case Tool::ZoomIn:
        break;
    }
}

void PictureViewContainer::Canvas1_MouseDrag(int x, int y)
{
    mDragging = true;
    if (!mDisplayPic)
        return;
    const Tool tool = currentTool();
    if (tool != Tool::Hand)
        autoScroll(x, y);
    if (x == mMouseDragX && y == mMouseDragY)
        return;
    if (tool == Tool::Hand) {
        fw::seams().setCursor(fw::CursorKind::HandClosed);
        fw::seams().setWidgetCursor(Canvas1, fw::CursorKind::HandClosed);
        // The content point grabbed at the press stays under the pointer.
        emit containerScrollEvent(mMouseDownXOrigin - x, mMouseDownYOrigin - y);
        return;
    }
    mMouseDragX = x;
    mMouseDragY = y;
    fw::seams().setCursor(toolCursor(tool));
    refreshCanvas();
}

void PictureViewContainer::autoScroll(int x, int y)
{
    const int w = Canvas1->width();
    const int h = Canvas1->height();
    if (x > 0 && x < w && y > 0 && y < h)
        return;
    int dx = 0;
    if (x <= 0)
        dx = -kAutoScrollStep;
    else if (x >= w)
        dx = kAutoScrollStep;
    int dy = 0;
    if (y <= 0)
        dy = -kAutoScrollStep;
    else if (y >= h && vSCScrollBar->value() != vSCScrollBar->maximum())
        dy = kAutoScrollStep;
    const int oldX = -Canvas1->xOrigin;
    const int oldY = -Canvas1->yOrigin;
    // Directly, not through the owner: other views do not follow a marquee's scrolling.
    Canvas1->ScrollBy(dx, dy);
    // The press point moves with the content by as far as the view really moved, which at
    // a clamped end is less than the step or nothing.
    mMouseDownX -= -Canvas1->xOrigin - oldX;
    mMouseDownY -= -Canvas1->yOrigin - oldY;
}

void PictureViewContainer::Canvas1_MouseUp(int x, int y)
{
    const Tool tool = currentTool();
    const bool click =
        std::abs(x - mMouseDownX) < kClickTolerance && std::abs(y - mMouseDownY) < kClickTolerance;
    if (click) {
        if (tool == Tool::ZoomOut)
            setNextLowerScaleFactor(x, y);
        else if (tool == Tool::ZoomIn)
            setNextHigherScaleFactor(x, y);
    } else if (mDisplayPic) {
        fw::seams().setCursor(toolCursor(tool));
        if (tool != Tool::Hand)
            zoomToMarquee();
        refreshCanvas();
    }
    mDragging = false;
}

void PictureViewContainer::zoomToMarquee()
{
    const int left = std::min(mMouseDragX, mMouseDownX);
    const int right = std::max(mMouseDragX, mMouseDownX);
    const int top = std::min(mMouseDragY, mMouseDownY);
    const int bottom = std::max(mMouseDragY, mMouseDownY);
    const int w = right - left;
    const int h = bottom - top;
    if (w <= kSmallestMarquee || h <= kSmallestMarquee)
        return;
    double s = std::min(static_cast<double>(Canvas1->width()) / w,
                        static_cast<double>(Canvas1->height()) / h)
               * mScaleFactor;
    s = std::min(s, kMaxMarqueeScale);
    scaleAndCenter(s, pixelInt(left + w / 2.0), pixelInt(top + h / 2.0));
}

void PictureViewContainer::drawMarquee(QPainter* g) const
{
    const int w = mMouseDragX - mMouseDownX;
    const int h = mMouseDragY - mMouseDownY;
    const QRect marquee = QRect(mMouseDownX, mMouseDownY, w, h).normalized();
    g->save();
    g->setOpacity(kMarqueeFillOpacity);
    g->fillRect(marquee, Qt::white);
    g->setOpacity(1.0);
    g->setPen(QPen(kMarqueeBorder, 1));
    g->setBrush(Qt::NoBrush);
    g->drawRect(marquee.adjusted(0, 0, -1, -1));
    g->restore();
}

void PictureViewContainer::Canvas1_MouseEnter()
{
    if (!mDisplayPic)
        return;
    fw::seams().setCursor(toolCursor(currentTool()));
    emit mouseEnteredPage();
}

void PictureViewContainer::Canvas1_MouseExit()
{
    if (mDisplayPic)
        fw::seams().setCursor(fw::CursorKind::Standard);
    emit mouseExitedPage();
}

void PictureViewContainer::Canvas1_MouseMove(int x, int y)
{
    if (mDisplayPic)
        fw::seams().setCursor(toolCursor(currentTool()));
    if (x <= Canvas1->extentWidth && y <= Canvas1->extentHeight)
        reportPointer(QPoint(x, y));
    else
        emit mouseExitedPage();
}
