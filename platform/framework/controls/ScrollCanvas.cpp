#include "framework/controls/ScrollCanvas.h"

#include "framework/controls/SCScrollBar.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace fw {

ScrollCanvas::ScrollCanvas(QWidget* parent) : QWidget(parent), Control(this)
{
    // The owner fills every pixel it is asked for; marking the canvas opaque is also what
    // lets Qt move its pixels on a scroll instead of repainting it whole.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMouseTracking(true);
    m_dragRepeat.setInterval(kDragRepeatMs);
    connect(&m_dragRepeat, &QTimer::timeout, this,
            [this] { emit MouseDrag(m_lastDragPoint.x(), m_lastDragPoint.y()); });
}

ScrollCanvas::~ScrollCanvas()
{
    for (SCScrollBar* bar : {hScrollBar, vScrollBar})
        if (bar != nullptr)
            bar->client = nullptr;
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    emit Close2();
}

void ScrollCanvas::barClosed(SCScrollBar* bar)
{
    if (hScrollBar == bar)
        hScrollBar = nullptr;
    if (vScrollBar == bar)
        vScrollBar = nullptr;
}

void ScrollCanvas::Event_Open()
{
    emit BeforeOpen();
    if (QWidget* holder = parentWidget()) {
        hScrollBar = bindBar(holder, HScrollBarName);
        vScrollBar = bindBar(holder, VScrollBarName);
    }
    UpdateScrollBars();
    emit Open();
}

SCScrollBar* ScrollCanvas::bindBar(QWidget* holder, const QString& name)
{
    auto* bar = qobject_cast<SCScrollBar*>(FindControlByName(holder, name));
    if (bar != nullptr)
        bar->client = this;
    return bar;
}

QWidget* ScrollCanvas::FindControlByName(QWidget* window, const QString& name)
{
    if (window == nullptr || name.isEmpty())
        return nullptr;
    const auto controls = window->findChildren<QWidget*>(name);
    return controls.isEmpty() ? nullptr : controls.first();
}

void ScrollCanvas::ScrollbarValueChanged()
{
    const int h = hScrollBar != nullptr ? hScrollBar->value() : 0;
    const int v = vScrollBar != nullptr ? vScrollBar->value() : 0;
    emit scrollEvent(h, v);
}

void ScrollCanvas::ScrollBy(int dx, int dy)
{
    ScrollTo(-xOrigin + dx, -yOrigin + dy);
}

void ScrollCanvas::ScrollTo(int x, int y)
{
    const int oldX = -xOrigin;
    const int oldY = -yOrigin;
    // The lower bound last: an extent smaller than the canvas gives 0.
    const int newX = std::max(0, std::min(x, extentWidth - width()));
    const int newY = std::max(0, std::min(y, extentHeight - height()));
    xOrigin = -newX;
    yOrigin = -newY;
    const int dx = newX - oldX;
    const int dy = newY - oldY;
    const int w = width();
    const int h = height();

    scroll(-dx, -dy);
    // The uncovered column strip at full height, then the row strip across the remaining
    // columns only, with a spare row on each side.
    int restLeft = 0;
    int restWidth = 0;
    if (dx < 0) {
        invalidate(QRect(0, 0, -dx, h));
        restLeft = -dx;
        restWidth = w + dx;
    } else {
        invalidate(QRect(w - dx, 0, dx, h));
        restWidth = w - dx;
    }
    if (dy < 0)
        invalidate(QRect(restLeft, -1, restWidth, -dy + 2));
    else
        invalidate(QRect(restLeft, h - dy - 1, restWidth, dy + 2));
    UpdateScrollBars();
}

void ScrollCanvas::SetExtent(int width, int height)
{
    extentWidth = width;
    extentHeight = height;
    ScrollTo(-xOrigin, -yOrigin);
}

void ScrollCanvas::UpdateScrollBars()
{
    if (hScrollBar != nullptr)
        hScrollBar->SetValues(-xOrigin, std::max(0, extentWidth - width()));
    if (vScrollBar != nullptr)
        vScrollBar->SetValues(-yOrigin, std::max(0, extentHeight - height()));
}

void ScrollCanvas::invalidate(const QRect& area)
{
    seams().invalidate(this, area);
}

void ScrollCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    emit Paint(&painter, event->rect());
}

void ScrollCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_lastDragPoint = event->position().toPoint();
    emit MouseDown(m_lastDragPoint.x(), m_lastDragPoint.y());
    m_dragRepeat.start();
}

void ScrollCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_dragRepeat.isActive()) {
        m_lastDragPoint = point;
        emit MouseDrag(point.x(), point.y());
    } else {
        emit MouseMove(point.x(), point.y());
    }
}

void ScrollCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragRepeat.isActive())
        return;
    m_dragRepeat.stop();
    const QPoint point = event->position().toPoint();
    emit MouseUp(point.x(), point.y());
}

void ScrollCanvas::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit MouseEnter();
}

void ScrollCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit MouseExit();
}

void ScrollCanvas::wheelEvent(QWheelEvent* event)
{
    // Scroll units: a touchpad's pixels move the content with the fingers; a wheel notch
    // moves as far as Qt's own scroll views move it (wheelScrollLines lines of 20 pixels).
    // Positive units scroll towards the end, so the content moves up or left.
    QPoint units;
    if (!event->pixelDelta().isNull())
        units = -event->pixelDelta() / kWheelUnitPixels;
    else
        units =
            -event->angleDelta() * QApplication::wheelScrollLines() * 20 / (120 * kWheelUnitPixels);
    const int h = hScrollBar != nullptr ? hScrollBar->value() : 0;
    const int v = vScrollBar != nullptr ? vScrollBar->value() : 0;
    if (seams().keyDown(AsyncKey::Shift)) {
        // With Shift the vertical delta never moves the vertical position. Where the system
        // itself turns Shift and a plain wheel into a horizontal delta, that delta is all
        // there is; X11 and Wayland deliver the vertical delta as it was, so a wheel without a
        // horizontal axis would do nothing at all. A wheel that gives no horizontal delta
        // therefore scrolls sideways with its vertical one, as desktop programs here do.
        const int sideways = units.x() != 0 ? units.x() : units.y();
        emit scrollEvent(h + kWheelUnitPixels * sideways, v);
    } else {
        emit scrollEvent(h + kWheelUnitPixels * units.x(), v + kWheelUnitPixels * units.y());
    }
    event->accept();
}

} // namespace fw
