/*
 * Forwards value changes to the bound canvas unless the silent setter has raised its flag.
 */
#include "framework/controls/SCScrollBar.h"

#include "framework/controls/ScrollCanvas.h"

namespace fw {

SCScrollBar::SCScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    connect(this, &QScrollBar::valueChanged, this, &SCScrollBar::valueChangedHandler);
}

SCScrollBar::~SCScrollBar()
{
    if (client != nullptr)
        client->barClosed(this);
}

void SCScrollBar::SetValues(int value, int maximum)
{
    // Covers both calls: lowering the maximum below the current value already changes the value
    // and emits valueChanged.
    noReportChange = true;
    setMaximum(maximum);
    setValue(value);
    noReportChange = false;
}

void SCScrollBar::SetValueAndDisplay(int value, int maximum)
{
    setMaximum(maximum);
    setValue(value);
}

void SCScrollBar::valueChangedHandler()
{
    if (!noReportChange && client != nullptr)
        client->ScrollbarValueChanged();
}

} // namespace fw
