#pragma once
// "Document Check": the small floating window that follows the engine's check of all pages.
// It shows the page reported last with a progress bar, lists one row per checked page with
// its count of differing pixels (green when 0, red otherwise), stops the check with Cancel
// and makes a page the current one on a double-click. A page the engine could not compare
// (reported with a count below 0) reads "Not compared" and is red: it must never pass for a
// page without differences. It never starts a check: the controller shows it, starts the
// check and then calls checkStarted.
//
// One window at most, made by instance(); closing it destroys it (the check goes on in the
// engine) and the next instance() makes a new, empty one at the stored position. It listens
// to the engine while it exists. GUI thread only.

#include "engine/ifPDFRasterListener.h"
#include "framework/app/Window.h"

#include <QColor>
#include <QTableWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The result list: its even row positions (the first, third, … and the empty positions below
// the last row) are shaded.
class winAutoCheckList : public QTableWidget {
    Q_OBJECT
public:
    explicit winAutoCheckList(QWidget* parent = nullptr);

    static QColor shadeOfRow(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class winAutoCheck : public fw::Window, public ifPDFRasterListener {
    Q_OBJECT
public:
    static winAutoCheck* instance();
    static winAutoCheck* existing();

    // What the count column of a page's row reads: the count, or "Not compared" for a page
    // the engine could not compare (a count below 0).
    static QString textOfCount(qint32 count);
    // The text colour of a page's row: green for 0, red for differences and for a page that
    // could not be compared.
    static QColor colourOfCount(qint32 count);

    // Removes every row of the result list.
    void clearList();
    // A check was started: Cancel works from now on, also before its first page reports.
    void checkStarted();

    // ---- ifPDFRasterListener ----
    // Clear True empties the list; status, bar and Cancel stay as they are.
    void autoCheckCancelled(bool clear) override;
    // "Idle", bar at 0, Cancel disabled; the rows stay.
    void autoCheckComplete(const std::vector<qint32>& counts) override;
    // "Page n of m", the bar at n of m, one row more (page 1 starts a new list); a count below
    // 0 marks a page that could not be compared.
    void autoCheckProgress(qint32 numPages, qint32 page, qint32 count) override;

    QLabel* stCurrentPage;
    QProgressBar* ProgressBar1;
    QPushButton* pbCancel;
    winAutoCheckList* Listbox1;

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_Moved() override;

private:
    winAutoCheck();
    void pbCancel_Action();
    void Listbox1_DoubleClick();
};
