// The application-wide menu commands and the enabling of their items before a menu is shown
// or a shortcut acted on.

#include "app/App.h"

#include "about/clsHSSUUpdater.h"
#include "about/winAbout.h"
#include "about/winSparklePrefs.h"
#include "app/AppMenus.h"
#include "controller/winController.h"
#include "controls/contPageSelector.h"
#include "core/BugReportMail.h"
#include "core/FileTypes.h"
#include "core/ProductAddresses.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/files/OpenDialog.h"
#include "framework/seams/Seams.h"
#include "help/LumadocEngine.h"
#include "help/LumadocGlobals.h"
#include "viewer/clsViewMenuItem.h"
#include "viewer/winPDFviewer.h"

namespace {

// Sets the item of that name enabled or not in both bars (see AppMenus.h).
void enable(const QString& name, bool on)
{
    AppMenus::forEachItem(name, [on](fw::MenuItem& item) { item.setEnabled(on); });
}

} // namespace

void App::Event_EnableMenuItems()
{
    // Every change lands on both bars: the controller and the viewers show the window bar,
    // the floating windows answer the application bar's shortcuts, and the three-viewer
    // limit and the page rules have to hold from wherever the user chooses.
    const auto upper = theWindows.size() - 1;
    enable("ViewNewView", upper < 2);
    enable("ViewCloseView", upper >= 0);
    // The viewer's own commands go to the front viewer from whichever window is in front;
    // with no viewer there is nobody to act on them.
    for (const QString& name : winPDFviewer::menuCommands())
        enable(name, upper >= 0);

    AppMenus::forEachItem(QStringLiteral("ViewMenu"), [this](fw::MenuItem& viewMenu) {
        for (int i = 0; i < viewMenu.Count(); ++i) {
            const auto entry = std::dynamic_pointer_cast<clsViewMenuItem>(viewMenu.Item(i));
            // A viewer that is already gone leaves its entry as it was; comparing its null
            // pointer with a null active window must not check it.
            winPDFviewer* const viewer = entry ? entry->mMyWindow.data() : nullptr;
            if (viewer == nullptr)
                continue;
            entry->setText(viewer->Title());
            entry->setChecked(viewer == activeWindow.data());
        }
    });

    // Without an engine there are no documents: no pages, page 1.
    const auto engine = modGlobals::thePDFManager();
    const qint32 pages = engine ? engine->getNumPages() : 0;
    const qint32 current = engine ? engine->getCurrentPage() : 1;
    const PageMoves moves = pageMovesEnabled(pages, current);
    enable("MoveFirst", moves.backward);
    enable("MovePrevious", moves.backward);
    enable("MoveNext", moves.forward);
    enable("MoveLast", moves.forward);

    // Without a working updater (no TLS for the feed) the update commands have nothing to do.
    const bool updates = !clsHSSUUpdater::updatesUnavailable();
    enable("helpCheckForUpdates", updates);
    enable("helpSparkleUpdatePrefs", updates);
}

App::PageMoves App::pageMovesEnabled(qint32 pages, qint32 current)
{
    // Only the first and the last page hold anything back; a current page beyond the count
    // (the count shrank under it) offers every move, so the user can get back into range.
    if (current == 1)
        return {false, pages > 1};
    if (current == pages)
        return {pages > 1, false};
    return {true, true};
}

bool App::About_Action()
{
    winAbout::instance()->doAbout();
    return true;
}

bool App::FileOpen_Action()
{
    // Both documents or neither: a cancelled second choice drops the first. The framework
    // shows one dialog per choice; the second starts in the first file's folder, as one dialog
    // shown again would (the two versions of a document mostly lie side by side), where Qt
    // would start it in the folder the first dialog was opened on.
    const auto first =
        fw::GetOpenFolderItem(FileTypes::pdfTypeName, QStringLiteral("Select PDF file 1"));
    if (!first)
        return true;
    const auto folder = first->Parent();
    const auto second =
        fw::GetOpenFolderItem(FileTypes::pdfTypeName, QStringLiteral("Select PDF file 2"),
                              folder ? folder->NativePath() : QString());
    if (!second)
        return true;
    winController* controller = winController::instance();
    controller->contPageSelector1->setPage(1);
    controller->loadPDF1(first);
    controller->loadPDF2(second);
    return true;
}

bool App::helpCheckForUpdates_Action()
{
    if (const auto updater = modGlobals::theUpdateManager())
        updater->checkForUpdates();
    return true;
}

bool App::HelpEmailBugReportComment_Action()
{
    const QString information = BugReportMail::systemInformation(systemSources);
    const QString support = ProductAddresses::supportMail();
    // Without a mail program nothing would show: the user is told where to write instead.
    if (!fw::seams().openURL(BugReportMail::address(support, information)))
        modGlobals::doErrorAlert(BugReportMail::notOpenedMessage(),
                                 BugReportMail::notOpenedExplanation(support), nullptr, false);
    return true;
}

bool App::HelpGoToWebSite_Action()
{
    fw::seams().openURL(ProductAddresses::webSite());
    return true;
}

bool App::helpSparkleUpdatePrefs_Action()
{
    winSparklePrefs::instance()->doSparklePrefsUI();
    return true;
}

// The engine decides whether a move is possible and renders the new page.
bool App::MoveFirst_Action()
{
    if (const auto engine = modGlobals::thePDFManager())
        engine->moveFirst();
    return true;
}

bool App::MoveLast_Action()
{
    if (const auto engine = modGlobals::thePDFManager())
        engine->moveLast();
    return true;
}

bool App::MoveNext_Action()
{
    if (const auto engine = modGlobals::thePDFManager())
        engine->moveNext();
    return true;
}

bool App::MovePrevious_Action()
{
    if (const auto engine = modGlobals::thePDFManager())
        engine->movePrevious();
    return true;
}

bool App::QVRXHelp_Action()
{
    if (LumadocGlobals::Lumadoc)
        LumadocGlobals::Lumadoc->Run(LumadocEngine::FolderItemPtr());
    return true;
}

bool App::ViewCloseView_Action()
{
    // activeWindow forgets a viewer once it is destroyed; one that is closed but not yet
    // destroyed is not closed a second time.
    winPDFviewer* viewer = activeWindow;
    if (viewer != nullptr && !viewer->isClosed())
        viewer->Close();
    return true;
}

bool App::ViewNewView_Action()
{
    makeNewViewerWindow();
    return true;
}
