/*
 * Maps a 21-position slider to a tolerance that falls as the slider moves right, and draws the
 * scale beneath it. A user's move goes through Slider1_ValueChanged, which signals the tolerance
 * and then updates the label. A value from code goes through setValue, which moves the same slider
 * with updateInProgress set so that nothing is signalled.
 */
#include "controls/contSensitivtySlider.h"

#include "controls/SmallSystemFont.h"

#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace {

constexpr QSize kSliderDesignSize(335, 27);
constexpr QRect kSliderRect(18, 0, 317, 23);
constexpr QRect kTicksRect(28, 21, 298, 6);
constexpr QRect kLabelRect(0, 13, 20, 20);
constexpr int kPositions = 20;
const QColor kTickColour(0x77, 0x77, 0x77);

// The width that keeps a child's distance to the right edge as designed.
int stretchedWidth(const QRect& designRect, int width)
{
    // The scale ends at 28 + 298 = 326 of 335, a gap of 9, so at width 400 it becomes 400 - 9 - 28
    // = 363 wide.
    const int rightGap = kSliderDesignSize.width() - (designRect.x() + designRect.width());
    return qMax(0, width - rightGap - designRect.x());
}

} // namespace

contSensitivtyTicks::contSensitivtyTicks(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void contSensitivtyTicks::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(kTickColour);
    const int w = width();
    const int h = height();
    // At the design width of 298 the step is 14.85, and truncation puts the first ticks at 0, 14,
    // 29 and 44.
    const double step = (w - 1) / double(kPositions);
    painter.drawLine(0, h - 1, w, h - 1);
    // Accumulated by addition, not k * step: the ticks fall on the pixels they always have.
    double pos = 0.0;
    for (int tick = 0; tick <= kPositions; ++tick) {
        const int x = int(pos);
        painter.drawLine(x, 0, x, h);
        pos += step;
    }
}

contSensitivtySlider::contSensitivtySlider(QWidget* parent)
    : QWidget(parent), fw::Control(this), Slider1(new QSlider(Qt::Horizontal, this)),
      Canvas1(new contSensitivtyTicks(this)), StaticText1(new QLabel(QStringLiteral("0"), this))
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);

    Slider1->setRange(0, kPositions);
    Slider1->setValue(0);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(1);
    // Without tracking a drag changes the value on release, so the label also keeps its old number
    // until then.
    Slider1->setTracking(false);
    Slider1->setTickPosition(QSlider::NoTicks);

    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    useSmallSystemFont(StaticText1);
    QPalette black = StaticText1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    StaticText1->setPalette(black);

    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_ValueChanged(); });

    resize(kSliderDesignSize);
    StaticText1->setGeometry(kLabelRect);
    placeChildren();
}

void contSensitivtySlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void contSensitivtySlider::placeChildren()
{
    Slider1->setGeometry(kSliderRect.x(), kSliderRect.y(), stretchedWidth(kSliderRect, width()),
                         kSliderRect.height());
    Canvas1->setGeometry(kTicksRect.x(), kTicksRect.y(), stretchedWidth(kTicksRect, width()),
                         kTicksRect.height());
}

void contSensitivtySlider::Slider1_ValueChanged()
{
    if (updateInProgress)
        return;
    // Position 15 signals 1 - 15 / 20 = 0.25 and is labelled 75.
    emit valueChanged(1.0 - Slider1->value() / double(kPositions));
    StaticText1->setText(QString::number(Slider1->value() * 5));
}

void contSensitivtySlider::setValue(double sensitivity)
{
    // A stored tolerance outside 0 to 1 or not a number must not put the slider anywhere odd.
    const double clamped = std::isnan(sensitivity) ? 1.0 : std::clamp(sensitivity, 0.0, 1.0);
    // QSlider signals a change from inside setValue, so the flag must be up before the call.
    // Otherwise a stored 0.33, placed at position 13, would be reported back as 0.35.
    updateInProgress = true;
    Slider1->setValue(int(std::lround((1.0 - clamped) * kPositions)));
    // The slot returned early under the flag, so the label is written here.
    StaticText1->setText(QString::number(Slider1->value() * 5));
    updateInProgress = false;
}
