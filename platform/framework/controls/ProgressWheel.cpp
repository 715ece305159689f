/*
 * Turns a ring of fading spokes by moving the index of the darkest one at each timer tick. Show
 * and hide events start and stop the timer, and painting derives every spoke's opacity from that
 * index alone.
 */
#include "framework/controls/ProgressWheel.h"

#include "framework/seams/Seams.h"

#include <QPainter>
#include <algorithm>

namespace fw {
namespace {

// One turn a second, as the desktop's own busy wheels go.
constexpr int kStepMs = 1000 / ProgressWheel::kSpokes;

} // namespace

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The integer division 1000 / 12 gives 83 ms a step, so a turn takes 996 ms.
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, &ProgressWheel::step);
}

void ProgressWheel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void ProgressWheel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void ProgressWheel::step()
{
    m_leading = (m_leading + 1) % kSpokes;
    seams().invalidate(this, QRect());
}

void ProgressWheel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal outer = side / 2.0 - 0.5;
    const qreal inner = outer * 0.45;
    QPen pen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    pen.setWidthF(std::max<qreal>(1.5, side / 9.0));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // The leading spoke is darkest; those behind it fade out.
        const int behind = (m_leading - i + kSpokes) % kSpokes;
        QColor colour = pen.color();
        // Opacity runs from 1.0 for the leading spoke to 0.25 for the last. With spoke 2 leading,
        // spoke 5 is (2 - 5 + 12) % 12 = 9 behind and gets about 0.39.
        colour.setAlphaF(1.0 - 0.75 * behind / (kSpokes - 1));
        pen.setColor(colour);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * i / kSpokes);
        // The round cap adds half the pen width, so the line stops that much short of the outer
        // radius.
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + pen.widthF() / 2));
        painter.restore();
    }
}

} // namespace fw
