#pragma once
// The pointer's position on the page in a viewer window: X and Y as read-only length fields in
// the chosen unit, then a short unit label; an idle face with "---" while the pointer is off
// the page. The owner hands it positions in points (displayCoordinates, which also brings the
// live face back), switches faces (setActive) and sets the unit (setUnits, which re-formats the
// kept values on either face). All formatting is the length field's. GUI thread only.

#include "framework/controls/Control.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class gaUnitsEditField;

class contCoordinateDisplay : public QWidget, public fw::Control {
    Q_OBJECT
public:
    explicit contCoordinateDisplay(QWidget* parent = nullptr);

    void displayCoordinates(qint32 x, qint32 y);
    // True shows the live face, false the idle one.
    void setActive(bool active);
    // 0 points, 1 picas, 2 inches, 3 millimetres, 4 centimetres; other codes empty the label.
    void setUnits(qint32 unit);

    QStackedWidget* PagePanel1;
    gaUnitsEditField* gaUnitsX;
    gaUnitsEditField* gaUnitsY;
    QLabel* stUnits;
    QLineEdit* gaUnitsX1;
    QLineEdit* gaUnitsY1;

protected:
    void Event_Open() override;
    void resizeEvent(QResizeEvent* event) override;
};
