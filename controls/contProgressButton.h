#pragma once
// The animate toggle of a viewer window: a small bevel button reading "Animate" and, beside
// it, a spinning wheel that shows while the toggle is on (the button then reads "Stop").
// Every press, and every buttonAction from code, flips the toggle and reports the new state
// through valueChanged, with the caption and the wheel already showing it. Disabling the
// control leaves state, caption and wheel as they are. Main thread only.

#include "framework/controls/BevelButton.h"
#include "framework/controls/Control.h"
#include "framework/controls/ProgressWheel.h"

#include <QWidget>

class contProgressButton : public QWidget, public fw::Control {
    Q_OBJECT
public:
    explicit contProgressButton(QWidget* parent = nullptr);

    // Flips the toggle as a press of the button does and raises valueChanged.
    void buttonAction();

    QSize sizeHint() const override { return {84, 18}; }

    // True while the toggle is on; changed only through buttonAction.
    bool value = false;

    fw::BevelButton* BevelButton1;
    fw::ProgressWheel* ProgressWheel1;

signals:
    void valueChanged(bool value);

protected:
    void Event_Open() override;
};
