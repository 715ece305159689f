/*
 * Turns each Up or Down signal into a one-point change of the field's live value, which is
 * committed, then reported, then followed by a request for the focus.
 */
#include "controls/gaUnitsContainerWithArrows.h"

#include "controls/gaUnitsEditField.h"
#include "framework/controls/UpDownArrows.h"

#include <QLabel>
#include <algorithm>

namespace {

const gaUnitsContainer::Layout kArrowsLayout{QSize(103, 23), QRect(12, 0, 53, 22),
                                             QRect(70, -2, 33, 22), false};

} // namespace

gaUnitsContainerWithArrows::gaUnitsContainerWithArrows(QWidget* parent)
    : gaUnitsContainer(parent, kArrowsLayout), UDarrows1(new fw::UpDownArrows(this))
{
    UDarrows1->setGeometry(0, 0, 13, 23);
    // Tab order: the field, then the arrows.
    setTabOrder(gaUnitsEditField1, UDarrows1);
    connect(UDarrows1, &fw::UpDownArrows::Up, this, [this] { step(1.0); });
    connect(UDarrows1, &fw::UpDownArrows::Down, this, [this] { step(-1.0); });
}

void gaUnitsContainerWithArrows::step(double deltaInPoints)
{
    // The step starts from the live value, including typing not yet committed. Without negatives,
    // 0.4 stepped down gives -0.6 and is raised to 0.
    double value = getValueInPoints() + deltaInPoints;
    if (!gaUnitsEditField1->acceptNegatives)
        value = std::max(value, 0.0);
    // Passing false leaves the report to the next line, so each step is reported once.
    setValueInPoints(value, false);
    emit containerValueChangedEvent();
    emit gimmeFocus();
}

void gaUnitsContainerWithArrows::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    gaUnitsEditField1->setFocus();
    gaUnitsEditField1->selectAll();
}
