#include "about/clsURLStaticText.h"

#include "framework/seams/Seams.h"

#include <QMouseEvent>
#include <utility>

namespace {
const QColor kLinkColour(0x00, 0x00, 0xC2);
}

clsURLStaticText::clsURLStaticText(QWidget* parent) : QLabel(parent), fw::Control(this) {}

clsURLStaticText::~clsURLStaticText()
{
    releasePointer();
}

void clsURLStaticText::Event_Open()
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, kLinkColour);
    setPalette(colours);
    setToolTip(url);
}

void clsURLStaticText::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    fw::seams().setCursor(fw::CursorKind::PointingHand);
    m_pointerSet = true;
}

void clsURLStaticText::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    releasePointer();
}

// A label closed or hidden under the pointer gets no leave event: without this the whole
// application would keep the hand.
void clsURLStaticText::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    releasePointer();
}

void clsURLStaticText::releasePointer()
{
    if (!m_pointerSet)
        return;
    m_pointerSet = false;
    fw::seams().setCursor(fw::CursorKind::Standard);
}

void clsURLStaticText::mousePressEvent(QMouseEvent* event)
{
    // Claimed, so the release comes here and not to the window, which would close.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void clsURLStaticText::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool wasPressed = std::exchange(m_pressed, false);
    // Letting go outside the label is the user changing their mind.
    if (!wasPressed || event->button() != Qt::LeftButton
        || !rect().contains(event->position().toPoint()))
        return;
    if (!url.isEmpty())
        fw::seams().openURL(url);
}
