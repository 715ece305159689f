/*
 * Turns mouse presses and arrow keys into Up and Down signals. A press steps once at once and
 * starts a timer that repeats the same arrow until the button is released or the control is
 * disabled. The pressed arrow is shared state: the timer steps by it and painting shades its half.
 */
#include "framework/controls/UpDownArrows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace fw {
namespace {

// The pause before a held arrow repeats, and the pace of the repeats.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 80;

} // namespace

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(sizeHint());
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // The first timeout comes after 400 ms; from here on they come every 80 ms, until the next
        // press starts with the long pause again.
        m_repeat.setInterval(kRepeatMs);
        step(m_pressed);
    });
}

void UpDownArrows::step(Arrow arrow)
{
    if (arrow == Arrow::Up)
        emit Up();
    else if (arrow == Arrow::Down)
        emit Down();
}

// Ends a press for both release and disabling; clearing the arrow also removes its shading at the
// repaint.
void UpDownArrows::stopRepeating()
{
    m_repeat.stop();
    m_pressed = Arrow::None;
    update();
}

void UpDownArrows::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // The half is chosen at the press only, so dragging to the other half does not change
    // direction.
    m_pressed = event->position().y() < height() / 2.0 ? Arrow::Up : Arrow::Down;
    update();
    // Started before the first step, so that a handler of Up or Down that disables the control
    // also stops the timer.
    m_repeat.start(kFirstRepeatMs);
    step(m_pressed);
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        stopRepeating();
}

void UpDownArrows::keyPressEvent(QKeyEvent* event)
{
    // Keys step directly without the timer or the shading; a held key repeats through the key
    // events the system sends.
    if (event->key() == Qt::Key_Up)
        step(Arrow::Up);
    else if (event->key() == Qt::Key_Down)
        step(Arrow::Down);
    else
        QWidget::keyPressEvent(event);
}

void UpDownArrows::changeEvent(QEvent* event)
{
    // A disabled or hidden control must not go on stepping.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        stopRepeating();
    QWidget::changeEvent(event);
}

void UpDownArrows::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal middle = height() / 2.0;

    QPainterPath outline;
    outline.addRoundedRect(frame, 3, 3);
    painter.fillPath(outline, palette().button());
    if (m_pressed != Arrow::None) {
        const QRectF half =
            m_pressed == Arrow::Up
                ? QRectF(frame.left(), frame.top(), frame.width(), middle)
                : QRectF(frame.left(), middle, frame.width(), frame.bottom() - middle);
        painter.save();
        // Filling the whole outline under a clip shades one half and keeps its rounded corners.
        painter.setClipRect(half);
        painter.fillPath(outline, palette().mid());
        painter.restore();
    }
    painter.setPen(QPen(palette().dark(), 1));
    painter.drawPath(outline);
    painter.drawLine(QPointF(frame.left() + 2, middle), QPointF(frame.right() - 2, middle));

    const QColor arrowColour =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const qreal cx = width() / 2.0;
    const qreal half = qMin<qreal>(3.5, (width() - 4) / 2.0);
    const qreal tall = qMin<qreal>(3.5, middle / 2.0);
    // Each triangle is centred in its half. At height 24, middle is 12 and tall 3.5, so the upper
    // one spans 4.25 to 7.75 and the lower one 16.25 to 19.75.
    const qreal upTip = middle / 2.0 - tall / 2.0;
    const qreal downTip = middle + middle / 2.0 + tall / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrowColour);
    painter.drawPolygon(
        QPolygonF{{cx, upTip}, {cx - half, upTip + tall}, {cx + half, upTip + tall}});
    painter.drawPolygon(
        QPolygonF{{cx, downTip}, {cx - half, downTip - tall}, {cx + half, downTip - tall}});
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().highlight(), 1));
        painter.drawPath(outline);
    }
}

} // namespace fw
