// LumadocViewer: the divider between the list side and the page, and its drag.

#include "help/LumadocViewer.h"

#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/html/HTMLViewer.h"
#include "framework/seams/Seams.h"

#include <QLabel>
#include <QLineEdit>

std::optional<int> LumadocViewer::dividerTarget(int x, int width)
{
    // The limits are kept as they have always worked: a drag exactly onto either limit leaves
    // the divider where it is, and in a window narrower than 450 pixels the right limit lies
    // left of the left one, so the divider jumps between the two.
    const int rightLimit = width - 220;
    if (x >= kDividerStart + 1 && x < rightLimit)
        return x;
    if (x < kDividerStart)
        return kDividerStart;
    if (x > rightLimit)
        return rightLimit;
    return std::nullopt;
}

void LumadocViewer::setDividerPosition(int d)
{
    const int W = m_area->width();
    const QSize area = m_area->size();
    auto setWidth = [&](QWidget* control, int width) {
        control->resize(width, control->height());
        m_layout.moved(control, area);
    };
    auto setLeft = [&](QWidget* control, int left) {
        control->move(left, control->y());
        m_layout.moved(control, area);
    };
    setWidth(HelpList, d + 1);
    setWidth(SearchField, d - 40);
    setLeft(SearchBtn, d - 30);
    setWidth(SearchList, d + 1);
    setWidth(IndexList, d + 1);
    setWidth(IndexField, d - 5);
    setWidth(HelpTabs, d + 2);
    setLeft(VertGrabber, d + 3);
    setLeft(HelpView, d + 10);
    setWidth(HelpView, W - (d + 10));
    setWidth(TopNavSpacer, d + 10);
    setWidth(TopNavBar, d + 10 - TopNavBar->x());
    setLeft(StatusLabel, d + 13);
    setWidth(StatusLabel, W - d - 29);
}

bool LumadocViewer::IsCursorGrabbing(int x, int y) const
{
    return x > HelpList->width() - 1 && x < HelpView->x() && y > HelpList->y() && y < height();
}

bool LumadocViewer::Event_MouseDown(int x, int y)
{
    return IsCursorGrabbing(x, y);
}

void LumadocViewer::Event_MouseDrag(int x, int /*y*/)
{
    if (const std::optional<int> d = dividerTarget(x, m_area->width()))
        setDividerPosition(*d);
}

void LumadocViewer::Event_MouseMove(int x, int y)
{
    fw::seams().setWidgetCursor(m_area, IsCursorGrabbing(x, y) ? fw::CursorKind::ResizeEastWest
                                                               : fw::CursorKind::Standard);
}
