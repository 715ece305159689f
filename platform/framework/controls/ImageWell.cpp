/*
 * Draws the frame first and the picture over it, and turns left-button presses and releases into
 * signals with whole-pixel positions; other buttons raise nothing.
 */
#include "framework/controls/ImageWell.h"

#include <QMouseEvent>
#include <QPainter>

namespace fw {

ImageWell::ImageWell(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
}

void ImageWell::setImage(std::shared_ptr<Picture> picture)
{
    m_image = std::move(picture);
    update();
}

void ImageWell::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_image)
        return;
    const QImage image = m_image->toQImage();
    QPainter painter(this);
    // A 32-pixel picture in a 40-pixel well starts at 4; one larger than the well gets a negative
    // offset and is cut about equally on both sides.
    painter.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2, image);
}

void ImageWell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
}

void ImageWell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    emit MouseUp(at.x(), at.y());
}

} // namespace fw
