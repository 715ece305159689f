#pragma once
// A length field with its unit label and up-down arrows that step the value by one point,
// whatever unit the field shows; the offsets sheet uses two of them. A step commits the new
// value without asking the owner, reports it (containerValueChangedEvent) and asks for the
// focus (gimmeFocus); the container passes a focus it receives on to its field. A field that
// accepts no negatives is not stepped below zero. GUI thread only.

#include "controls/gaUnitsContainer.h"

namespace fw {
class UpDownArrows;
}

class gaUnitsContainerWithArrows : public gaUnitsContainer {
    Q_OBJECT
public:
    explicit gaUnitsContainerWithArrows(QWidget* parent = nullptr);

    fw::UpDownArrows* UDarrows1;

signals:
    void gimmeFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void step(double deltaInPoints);
};
