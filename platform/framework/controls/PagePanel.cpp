/*
 * Keeps a list of controls for each page and sets their visibility from the current page, both
 * when a control is added and when the page changes.
 */
#include "framework/controls/PagePanel.h"

namespace fw {

PagePanel::PagePanel(int pageCount, QWidget* parent)
    : QWidget(parent), Control(this), m_pages(static_cast<std::size_t>(qMax(1, pageCount)))
{
    setFocusPolicy(Qt::NoFocus);
}

void PagePanel::setValue(int page)
{
    if (page < 0 || page >= PanelCount() || page == m_value)
        return;
    // Set before showPage, which reads it, and before Change, so handlers see the new page.
    m_value = page;
    showPage();
    emit Change();
}

void PagePanel::addToPage(int page, QWidget* control)
{
    if (control == nullptr || page < 0 || page >= PanelCount())
        return;
    m_pages[static_cast<std::size_t>(page)].emplace_back(control);
    control->setVisible(page == m_value);
}

void PagePanel::showPage()
{
    for (int page = 0; page < PanelCount(); ++page) {
        for (const QPointer<QWidget>& control : m_pages[static_cast<std::size_t>(page)]) {
            // Null once the control has been deleted elsewhere.
            if (QWidget* widget = control.data())
                widget->setVisible(page == m_value);
        }
    }
}

} // namespace fw
