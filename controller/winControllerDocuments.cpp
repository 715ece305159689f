// The controller window's document side: the two Browse buttons, the start pages, the page
// navigator, Clear, Check All Pages and the engine's check and picture notifications.

#include "controller/winController.h"

#include "controller/winAutoCheck.h"
#include "controls/contPageSelector.h"
#include "core/FileTypes.h"
#include "core/modDebug.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/controls/PopupMenu.h"
#include "framework/files/FolderItem.h"
#include "framework/files/OpenDialog.h"
#include "framework/seams/Seams.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The same wording that pathField gives a new path field, so an emptied slot looks like one never
// filled. Change both together.
const QString kNoDocument = QStringLiteral("Select a PDF...");

} // namespace

void winController::PushButton3_Action()
{
    browse(1);
}

void winController::PushButton4_Action()
{
    browse(2);
}

void winController::browse(int pdfNumber)
{
    const QString title =
        pdfNumber == 1 ? QStringLiteral("Select PDF file 1") : QStringLiteral("Select PDF file 2");
    const auto file = fw::GetOpenFolderItem(FileTypes::pdfTypeName, title);
    // Cancelling the dialog leaves everything as it was: loadPDF is not reached, so a running
    // check goes on.
    if (!file)
        return;
    contPageSelector1->setPage(1);
    loadPDF(pdfNumber, file);
}

void winController::loadPDF1(const std::shared_ptr<fw::FolderItem>& file)
{
    loadPDF(1, file);
}

void winController::loadPDF2(const std::shared_ptr<fw::FolderItem>& file)
{
    loadPDF(2, file);
}

// Both documents share this path, and pdfNumber picks the controls and engine calls; any value
// other than 1 means document 2. A null file skips the loading but still refreshes the buttons and
// cancels the check.
void winController::loadPDF(int pdfNumber, const std::shared_ptr<fw::FolderItem>& file)
{
    const auto engine = modGlobals::thePDFManager();
    if (file) {
        QLineEdit* path = pdfNumber == 1 ? stPath1 : stPath2;
        QGroupBox* box = pdfNumber == 1 ? GroupBox1 : GroupBox2;
        fw::PopupMenu* start = pdfNumber == 1 ? puStart1 : puStart2;
        // Name and path are shown before the engine has tried the file; showNoDocument takes them
        // back if no pages result.
        path->setText(file->Name());
        box->setToolTip(file->NativePath());
        if (pdfNumber == 1)
            engine->setPDF1(file);
        else
            engine->setPDF2(file);
        setNumPages();
        // Read only after the engine has been given the file, since the count decides whether the
        // slot counts as loaded.
        const qint32 pages =
            pdfNumber == 1 ? engine->getPDF1PageCount() : engine->getPDF2PageCount();
        if (pages > 0) {
            fillIntegerPopupMenu(*start, 1, pages);
            // The fill leaves no row selected, so page 1 is chosen here. Selecting from code does
            // not emit activated, so puStart1_Change and puStart2_Change do not run.
            start->setListIndex(0);
        } else {
            // The engine could not open it (and said why): the slot must not look loaded.
            showNoDocument(pdfNumber);
            start->clear();
        }
    }
    // Whatever happened, the buttons that act on both documents follow the engine now.
    enableControls();
    engine->cancelAutoCheck(true);
}

void winController::showNoDocument(int pdfNumber)
{
    (pdfNumber == 1 ? stPath1 : stPath2)->setText(kNoDocument);
    (pdfNumber == 1 ? GroupBox1 : GroupBox2)->setToolTip(QString());
}

void winController::puStart1_Change(int index)
{
    // Rows count from 0 and pages from 1: row 4 is page 5. An index of -1 means no row and is
    // ignored.
    if (index >= 0)
        modGlobals::thePDFManager()->setPDF1Start(index + 1);
}

void winController::puStart2_Change(int index)
{
    if (index >= 0)
        modGlobals::thePDFManager()->setPDF2Start(index + 1);
}

void winController::contPageSelector1_valueChanged(qint32 page)
{
    modGlobals::thePDFManager()->setPage(page);
}

void winController::pbClear_Action()
{
    modGlobals::thePDFManager()->clear();
    showNoDocument(1);
    showNoDocument(2);
    // Must follow the engine's clear, because the button states are read back from the engine.
    enableControls();
}

void winController::pbAutocheck_Action()
{
    winAutoCheck* check = winAutoCheck::instance();
    check->Show();
    const auto engine = modGlobals::thePDFManager();
    engine->doAutocheck();
    // The flag is read after the start request, so the check window is told of a start only if a
    // check is really in progress.
    if (engine->autoCheckInProgress)
        check->checkStarted();
}

void winController::enableControls()
{
    const bool valid = modGlobals::thePDFManager()->getPDFsValid();
    puApplyIgnore->setEnabled(valid);
    bevelPDF2Offsets->setEnabled(valid);
    pbClear->setEnabled(valid);
    pbAutocheck->setEnabled(valid);
}

void winController::setNumPages()
{
    contPageSelector1->showEnginePages();
}

void winController::fillIntegerPopupMenu(fw::PopupMenu& menu, qint32 first, qint32 last)
{
    // Filled in one go: a yield here would let a render finish and call back into this window
    // while the popup is half built.
    menu.clear();
    // The counter is 64 bits wide so that it can pass last even at 2147483647, where a 32-bit one
    // would overflow.
    for (qint64 i = first; i <= last; ++i)
        menu.AddRow(QString::number(i));
    menu.setListIndex(-1);
}

void winController::newPixReady()
{
    fw::seams().setCursor(fw::CursorKind::Standard);
    // The page range is refreshed before the current page is set, so the navigator already offers
    // the engine's pages.
    setNumPages();
    contPageSelector1->setPage(modGlobals::thePDFManager()->getCurrentPage());
    enableControls();
}

void winController::autoCheckProgress(qint32 numPages, qint32 currentPage, qint32 /*count*/)
{
    modDebug::debug(QStringLiteral("Progress method - numPages = ") + QString::number(numPages)
                    + QStringLiteral("   |   currentPage = ") + QString::number(currentPage));
}
