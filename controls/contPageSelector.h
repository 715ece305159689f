#pragma once
// The page selector: a popup of the comparison pages 1 to the page count. Choosing a row
// reports that page through valueChanged; setPage selects a page without reporting it.

#include "framework/controls/PopupMenu.h"

#include <QWidget>

class contPageSelector : public QWidget {
    Q_OBJECT
public:
    explicit contPageSelector(QWidget* parent = nullptr);

    // For page > 0 selects that page's row, when there is one, without raising valueChanged.
    // A page <= 0 changes nothing.
    void setPage(qint32 page);
    // Offers the pages 1 to count (none for a count <= 0), keeping the selected page while it
    // still exists; raises no valueChanged.
    void setPageCount(qint32 count);
    // The selected page, 0 when none is.
    qint32 page() const { return puPage->ListIndex() + 1; }

    fw::PopupMenu* puPage;

signals:
    // The page the user chose, from 1.
    void valueChanged(qint32 page);

private:
    // Set while the program itself changes the selection.
    bool mSuppressValueChanged = false;
};
