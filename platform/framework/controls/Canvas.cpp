#include "framework/controls/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace fw {

Canvas::Canvas(QWidget* parent) : QWidget(parent), Control(this)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void Canvas::setBackdrop(const std::shared_ptr<Picture>& picture)
{
    m_backdrop = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (m_backdrop)
        painter.drawImage(0, 0, m_backdrop->toQImage());
    if (Paint)
        Paint(painter);
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool taken = event->button() == Qt::LeftButton && MouseDown && MouseDown(at.x(), at.y());
    // An untaken press goes on to the window, as a click on its background would.
    if (taken)
        event->accept();
    else
        event->ignore();
}

void Canvas::enterEvent(QEnterEvent* /*event*/)
{
    emit MouseEnter();
}

void Canvas::leaveEvent(QEvent* /*event*/)
{
    emit MouseExit();
}

} // namespace fw
