/*
 * Builds the check window and turns the engine's reports into its widgets. Event_Open subscribes
 * the window to the raster manager and Event_Close unsubscribes it; in between, autoCheckProgress
 * appends a coloured row per report and moves the bar, and autoCheckComplete returns the status,
 * bar and button to rest. Requests go the other way through the same manager: Cancel asks it to
 * stop, a double-click asks it for a page. The list class paints its own striping beneath the
 * cells.
 */
#include "controller/winAutoCheck.h"

#include "controls/SmallSystemFont.h"
#include "core/PrefKeys.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/app/WindowSingleton.h"
#include "framework/seams/Seams.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace {

fw::WindowSingleton<winAutoCheck> g_autoCheck;

// The width is the 145-pixel controls plus a 20-pixel margin on each side. The height is where the
// list ends, 93 + 337 = 430, plus the same margin.
constexpr int kWidth = 185;
constexpr int kHeight = 450;
constexpr int kMinHeight = 300;
constexpr int kMaxHeight = 32000;

const QColor kShade(0xEE, 0xEE, 0xEE);
const QColor kNoDifference(0x00, 0xAA, 0x00);
const QColor kDifference(0xAA, 0x00, 0x00);

} // namespace

// ---- The result list ----

winAutoCheckList::winAutoCheckList(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("Page"), QStringLiteral("Difference Count")});
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The count column gets whatever width the 47-pixel page column leaves.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    setColumnWidth(0, 47);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setGridStyle(Qt::DotLine);
    setDragEnabled(false);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    useSmallSystemFont(this);
    setToolTip(QStringLiteral("Double-click a page to view it now."));
}

// Rows count from 0, so even numbers are shaded. An invalid colour means "leave the background
// alone", which paintEvent tests before filling.
QColor winAutoCheckList::shadeOfRow(int row)
{
    return row % 2 == 0 ? kShade : QColor();
}

void winAutoCheckList::paintEvent(QPaintEvent* event)
{
    // The shading lies under the cells, on every row position the list shows, filled or not;
    // the cells draw their text (and the selection) over it. Positions come from the rows
    // themselves: scrolled to the end, the list aligns its last row with the bottom and cuts
    // the top one, whatever the scroll bar says.
    {
        // The inner block ends this painter before the base class paints: Qt allows one active
        // painter at a time on a widget.
        QPainter painter(viewport());
        const int rows = rowCount();
        // rowAt gives -1 when no row covers the top edge, as in an empty list.
        int row = rowAt(0);
        int y = 0;
        if (row >= 0) {
            // Negative when the top row is cut: a 20-pixel row at -8 is filled from there, and the
            // next stripe starts at 12.
            y = rowViewportPosition(row);
        } else if (rows > 0) {
            // Rows exist but none lies at the top edge, so the striping starts just below the last
            // one and carries on its numbering.
            row = rows;
            y = rowViewportPosition(rows - 1) + rowHeight(rows - 1);
        } else {
            row = 0;
        }
        const int emptyRowHeight = qMax(1, verticalHeader()->defaultSectionSize());
        for (; y < viewport()->height(); ++row) {
            // Past the last row the numbering runs on at the default height: after three rows,
            // position 3 stays plain and position 4 is shaded.
            const int height = row < rows ? rowHeight(row) : emptyRowHeight;
            const QColor shade = shadeOfRow(row);
            if (shade.isValid())
                painter.fillRect(0, y, viewport()->width(), height, shade);
            // At least one pixel per step, or a row of height 0 would keep y from advancing.
            y += qMax(1, height);
        }
    }
    QTableWidget::paintEvent(event);
}

// ---- The window ----

winAutoCheck* winAutoCheck::instance()
{
    // The constructor is private; the lambda may call it because it is written inside a member
    // function.
    return g_autoCheck.instance([] { return new winAutoCheck(); });
}

winAutoCheck* winAutoCheck::existing()
{
    return g_autoCheck.existing();
}

QString winAutoCheck::textOfCount(qint32 count)
{
    return count < 0 ? QStringLiteral("Not compared") : QString::number(count);
}

QColor winAutoCheck::colourOfCount(qint32 count)
{
    // Only an exact 0 is green, so negative counts fall to red without a test of their own.
    return count == 0 ? kNoDifference : kDifference;
}

winAutoCheck::winAutoCheck() : fw::Window(QStringLiteral("winAutoCheck"))
{
    setTitle(QStringLiteral("Document Check"));
    setFloating(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    auto* content = new QWidget(this);
    setCentralWidget(content);

    stCurrentPage = new QLabel(content);
    stCurrentPage->setGeometry(20, 24, 145, 15);
    stCurrentPage->setAlignment(Qt::AlignCenter);
    useSmallSystemFont(stCurrentPage);

    ProgressBar1 = new QProgressBar(content);
    ProgressBar1->setGeometry(20, 41, 145, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    pbCancel = new QPushButton(QStringLiteral("Cancel"), content);
    pbCancel->setGeometry(52, 61, 80, 18);
    pbCancel->setToolTip(QStringLiteral("Cancel the background comparison process."));
    pbCancel->setAutoDefault(false);
    pbCancel->setDefault(false);
    useSmallSystemFont(pbCancel);
    pbCancel->setEnabled(false);

    Listbox1 = new winAutoCheckList(content);
    Listbox1->setGeometry(20, 93, 145, 337);

    connect(pbCancel, &QPushButton::clicked, this, &winAutoCheck::pbCancel_Action);
    connect(Listbox1, &QTableWidget::cellDoubleClicked, this, &winAutoCheck::Listbox1_DoubleClick);

    // Only the height can change; the list takes up what it gains or loses.
    setMinimumSize(kWidth, kMinHeight);
    // The same width in minimum and maximum fixes it.
    setMaximumSize(kWidth, kMaxHeight);
    resize(kWidth, kHeight);
    centreOnMainScreen();
}

void winAutoCheck::Event_Open()
{
    // The manager is handed this window itself, so Event_Close has to take the subscription back.
    modGlobals::thePDFManager()->subscribe(this);
    clearList();
    // Without preferences the window stays where the constructor centred it.
    if (modGlobals::gThePrefs)
        modGlobals::restoreWindowSizeAndPos(*this, PrefKeys::winAutoCheck, true);
}

void winAutoCheck::Event_Close()
{
    modGlobals::thePDFManager()->unsubscribe(this);
}

void winAutoCheck::Event_Moved()
{
    modGlobals::saveWindowSizeAndPos(*this, PrefKeys::winAutoCheck);
}

void winAutoCheck::clearList()
{
    Listbox1->setRowCount(0);
}

void winAutoCheck::checkStarted()
{
    pbCancel->setEnabled(true);
}

void winAutoCheck::pbCancel_Action()
{
    // The window waits for the engine: the rows and the button stay until autoCheckComplete.
    modGlobals::thePDFManager()->cancelAutoCheck(false);
}

void winAutoCheck::Listbox1_DoubleClick()
{
    // A current row can outlast its selection, so both are checked. Rows count from 0 and pages
    // from 1: row 4 asks for page 5.
    const int row = Listbox1->currentRow();
    if (row >= 0 && !Listbox1->selectedItems().isEmpty())
        modGlobals::thePDFManager()->setPage(row + 1);
}

void winAutoCheck::autoCheckCancelled(bool clear)
{
    if (clear)
        clearList();
}

void winAutoCheck::autoCheckComplete(const std::vector<qint32>& /*counts*/)
{
    // The counts passed in go unused, as the rows were already added report by report.
    pbCancel->setEnabled(false);
    ProgressBar1->setValue(0);
    stCurrentPage->setText(QStringLiteral("Idle"));
}

void winAutoCheck::autoCheckProgress(qint32 numPages, qint32 page, qint32 count)
{
    // A window opened while a check is running begins with Cancel disabled; the next report
    // enables it.
    pbCancel->setEnabled(true);
    if (page == 1)
        clearList();
    // Set before the value, because QProgressBar ignores values outside its range: page 120 of 200
    // would be dropped while the maximum was still the constructor's 100.
    ProgressBar1->setMaximum(qMax(0, numPages));
    ProgressBar1->setValue(page);
    stCurrentPage->setText(QStringLiteral("Page ") + QString::number(page) + QStringLiteral(" of ")
                           + QString::number(numPages));
    const int row = Listbox1->rowCount();
    // The row must exist before setItem can fill it; the table then owns both items.
    Listbox1->insertRow(row);
    const QColor colour = colourOfCount(count);
    auto* pageItem = new QTableWidgetItem(QString::number(page));
    pageItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pageItem->setForeground(colour);
    auto* countItem = new QTableWidgetItem(textOfCount(count));
    countItem->setForeground(colour);
    if (count < 0) {
        // The check hands over no reason; showing the page has the engine tell it.
        const QString tip =
            QStringLiteral("Page %1 could not be compared. Double-click to see why.").arg(page);
        pageItem->setToolTip(tip);
        countItem->setToolTip(tip);
    }
    Listbox1->setItem(row, 0, pageItem);
    Listbox1->setItem(row, 1, countItem);
}
