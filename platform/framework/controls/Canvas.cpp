/*
 * Shares ownership of one picture, asks seams() for a repaint when it is replaced, and calls
 * toQImage on each paint, keeping no converted copy itself.
 */
#include "framework/controls/Canvas.h"

#include "framework/seams/Seams.h"

#include <QPainter>

namespace fw {

Canvas::Canvas(QWidget* parent) : QWidget(parent), Control(this)
{
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::setBackdrop(std::shared_ptr<Picture> picture)
{
    m_backdrop = std::move(picture);
    seams().invalidate(this, QRect());
}

void Canvas::paintEvent(QPaintEvent*)
{
    if (!m_backdrop)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_backdrop->toQImage());
}

} // namespace fw
