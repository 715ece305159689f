#pragma once
// The controller's sensitivity control: a slider of 21 positions over a tick scale it draws
// itself, and a label showing the position as 0 to 100 in steps of 5. Position v stands for
// the comparison tolerance s = 1 - v / 20 (1.0 at the left end, 0.0 at the right), reported
// through valueChanged when the user moves the slider (a drag reports once, on release).
// setValue places the slider from a stored tolerance and reports nothing. GUI thread only.

#include "framework/controls/Control.h"

#include <QWidget>

class QLabel;
class QSlider;

// The tick scale under the slider: a baseline and 21 ticks spaced (width - 1) / 20 apart.
class contSensitivtyTicks : public QWidget {
public:
    explicit contSensitivtyTicks(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class contSensitivtySlider : public QWidget, public fw::Control {
    Q_OBJECT
public:
    explicit contSensitivtySlider(QWidget* parent = nullptr);

    // Places the slider at the position of a tolerance (clamped to 0 to 1; not a number counts
    // as 1.0, the left end) and shows it, without raising valueChanged.
    void setValue(double sensitivity);

    QSlider* Slider1;
    contSensitivtyTicks* Canvas1;
    QLabel* StaticText1;

signals:
    void valueChanged(double sensitivity);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The slider and the scale keep their distances to both sides.
    void placeChildren();
    void Slider1_ValueChanged();

    // Set only while setValue runs: the slider's change is then not reported.
    bool updateInProgress = false;
};
