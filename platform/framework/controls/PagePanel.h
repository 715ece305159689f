#pragma once
// The framework's page panel: a control with numbered pages, of which one shows at a time.
// Controls are placed "on" a page: they keep their own places in the window (they are the
// window's children, not the panel's) and show only while their page is the panel's value.
// Setting the value to another page raises Change; pages count from 0. Main thread only.

#include "framework/controls/Control.h"

#include <QPointer>
#include <QWidget>
#include <vector>

namespace fw {

class PagePanel : public QWidget, public Control {
    Q_OBJECT
public:
    explicit PagePanel(int pageCount, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(m_pages.size()); }
    int Value() const { return m_value; }
    // Shows page `page` (hiding the controls of the others); a page out of range is ignored.
    void setValue(int page);

    // Places the control on the page; it shows only while that page does.
    void addToPage(int page, QWidget* control);

signals:
    void Change();

private:
    void showPage();

    std::vector<std::vector<QPointer<QWidget>>> m_pages;
    int m_value = 0;
};

} // namespace fw
