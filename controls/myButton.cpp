/*
 * Paints one of three prepared copies of a picture and switches between them as the pointer
 * enters, leaves, presses and releases. setPic builds the copies, the mouse handlers point myPic
 * at one of them and ask for a repaint, and paintEvent draws what myPic holds. Before a setPic
 * succeeds there is no copy to show, yet the handlers still emit their signals.
 */
#include "controls/myButton.h"

#include "framework/seams/Seams.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Multiplies before dividing, so rounding down happens once: with tenths 9, entry 255 is 2295 / 10
// = 229; with 6 it is 153. The entries fit a byte while tenths stays within 0 to 10.
std::array<std::uint8_t, 256> scaledTable(int tenths)
{
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(tenths * i / 10);
    return table;
}

// A 32-bit copy of the picture's pixels with a copy of the mask of its own.
myButton::PicturePtr maskedCopy(const myButton::PicturePtr& picture,
                                const myButton::PicturePtr& mask)
{
    auto copy = fw::Picture::create(picture->width(), picture->height(), 32);
    if (!copy)
        return nullptr;
    copy->graphics().DrawPicture(picture, 0, 0);
    if (mask)
        copy->Mask(true)->graphics().DrawPicture(mask, 0, 0);
    return copy;
}

} // namespace

myButton::myButton(QWidget* parent) : QWidget(parent), fw::Control(this)
{
    setFocusPolicy(Qt::NoFocus);
}

std::array<std::uint8_t, 256> myButton::overTable()
{
    return scaledTable(9);
}

std::array<std::uint8_t, 256> myButton::hitTable()
{
    return scaledTable(6);
}

void myButton::setPic(const PicturePtr& picture, const PicturePtr& mask)
{
    if (!picture)
        return;
    auto normal = maskedCopy(picture, mask);
    auto over = maskedCopy(picture, mask);
    auto hit = maskedCopy(picture, mask);
    // The members are replaced only once all three copies exist, so a failed creation leaves the
    // previous picture and size in place.
    if (!normal || !over || !hit)
        return;
    over->transformRGB(overTable());
    hit->transformRGB(hitTable());
    myNormalPic = std::move(normal);
    myOverPic = std::move(over);
    myHitPic = std::move(hit);
    resize(picture->width(), picture->height());
    myPic = myNormalPic;
}

QSize myButton::sizeHint() const
{
    return myNormalPic ? QSize(myNormalPic->width(), myNormalPic->height()) : QSize(18, 18);
}

void myButton::Event_Open()
{
    // Open2 goes first so that a directly connected slot can call setPic and have its picture
    // become the backdrop.
    emit Open2();
    Backdrop = myNormalPic;
}

void myButton::showCopy(const PicturePtr& copy)
{
    myPic = copy;
    fw::seams().invalidate(this, QRect());
}

void myButton::enterEvent(QEnterEvent* /*event*/)
{
    myPic = myOverPic;
    emit mouseEnter2();
    fw::seams().invalidate(this, QRect());
}

void myButton::leaveEvent(QEvent* /*event*/)
{
    myPic = myNormalPic;
    emit mouseExit2();
    fw::seams().invalidate(this, QRect());
}

void myButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    emit mouseDown2();
    showCopy(myHitPic);
}

void myButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Qt sends the release to the widget that took the press even when the pointer has left it,
    // hence the bounds test. Flooring gives whole pixels: x 0.7 becomes 0 and counts as outside.
    const double x = std::floor(event->position().x());
    const double y = std::floor(event->position().y());
    // Strict on all four sides: the leftmost column and the top row count as outside.
    if (x > 0 && x < width() && y > 0 && y < height()) {
        // Set before action is emitted, so a slot that calls setPic leaves the new normal copy in
        // myPic.
        showCopy(myOverPic);
        emit action();
    } else {
        // The pointer is away from the button: the pressed look would stay until it next
        // passed over it.
        showCopy(myNormalPic);
        emit mouseUpOutside();
    }
}

void myButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (Backdrop)
        painter.drawImage(0, 0, Backdrop->toQImage());
    if (!myPic)
        return;
    painter.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
    painter.drawImage(0, 0, myPic->toQImage());
}
