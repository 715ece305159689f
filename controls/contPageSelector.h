#pragma once
// The page strip of the controller and of every viewer: First, Back, Forward and Last buttons
// around a popup of the comparison pages 1 to the page count.
//
// It never changes the page itself: every request of the user goes to the owner through
// valueChanged, always a page from 1 to the engine's page count (nothing at all while the
// engine has no pages). The owner passes it to the engine and, after every result of the
// engine, calls setNumPages with the page count, then setEnabled(false) when the count is
// below 1, or setEnabled(true) and setPage with the engine's current page. The buttons'
// enabled states always come from the engine (modGlobals::thePDFManager) at that moment.
// Main thread only.

#include "framework/controls/BevelButton.h"
#include "framework/controls/PopupMenu.h"

#include <QWidget>

class contPageSelector : public QWidget {
    Q_OBJECT
public:
    explicit contPageSelector(QWidget* parent = nullptr);

    // First and Back work when the engine's current page is above 1 and it has pages at all;
    // Forward and Last while the current page is below the page count. The popup stays as
    // it is.
    void enableButtons();
    // Enables or disables the four buttons and the popup; the container's own state stays.
    void setEnabled(bool enabled);
    // Rows 1 to count (none for a count below 1), none of them selected, then enableButtons.
    void setNumPages(qint32 count);
    // Selects the page's row (no row for a page beyond the rows; a page below 1 changes no
    // row), then enableButtons. Never raises valueChanged.
    void setPage(qint32 page);
    // The owners' cycle after every result of the engine: setNumPages with the engine's page
    // count, then setEnabled(false) when there are none, else setEnabled(true) and setPage
    // with the engine's current page.
    void showEnginePages();
    // The page whose row is selected, 0 when none is.
    qint32 page() const { return puPage->ListIndex() + 1; }

    QSize sizeHint() const override { return {164, 24}; }

    fw::BevelButton* bbFirst;
    fw::BevelButton* bbBack;
    fw::PopupMenu* puPage;
    fw::BevelButton* bbForward;
    fw::BevelButton* bbLast;

signals:
    // The page the user asked for, from 1 to the engine's page count.
    void valueChanged(qint32 page);

protected:
    // Set while the control changes the popup itself.
    bool mSelfUpdateInProgress = false;

private:
    void bbFirst_Action();
    void bbBack_Action();
    void bbForward_Action();
    void bbLast_Action();
    void puPage_Change(int index);
    // The page on display: the selected row's, else the engine's current page.
    qint32 shownPage() const;
    // Raises valueChanged with the page brought into 1..the engine's page count.
    void requestPage(qint32 page);
};
