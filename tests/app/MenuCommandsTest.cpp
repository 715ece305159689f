// The application's menu commands and the enabling of its menu bar: which page moves, New
// View and Close View the application bar offers, the viewers' View-menu entries, the two open
// dialogs, closing the active viewer, the about box, the bug-report mail and the web site. The
// window bar that the controller and the viewers show must stay as built.

#include "AppTestSupport.h"
#include "PdfFixture.h"
#include "about/winAbout.h"
#include "app/AppStart.h"
#include "controller/winController.h"
#include "controls/contPageSelector.h"
#include "controls/zoomCtrl.h"
#include "core/FileTypes.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/menus/MenuDispatch.h"
#include "framework/seams/DesktopURL.h"
#include "os/HostDescription.h"
#include "os/OsVersion.h"
#include "viewer/clsViewMenuItem.h"
#include "viewer/winPDFviewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <array>
#include <functional>

namespace {

// The order is First, Previous, Next, Last. pageStates reads the items by index, so the four-value
// literals in the tests hold just as long as this order stays.
const QStringList kPageItems = {"MoveFirst", "MovePrevious", "MoveNext", "MoveLast"};

// The Page menu's enabled states in the order of kPageItems.
using PageStates = std::array<bool, 4>;

// Gives a test its own application, an engine without documents, and settings held in memory. The
// dialog and desktop calls are replaced by functions that write down what they were asked, so a
// test runs a command and then reads the recorded lists.
class MenuCommands : public AppTestBase {
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        // An engine left by an earlier test would bring its documents along, and the tests that
        // expect zero pages at the start would fail.
        clsPDFRasterizationManager::releaseSingletonInstance();
        app = &makeApp();
        // Bound by item name, as start-up binds them.
        AppStart::ApplicationAddMenuHandlers();
        // A store without a file: values live in memory only.
        modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(QStringLiteral("no/file"), false);
        seams->setCursor = [](fw::CursorKind) {};
        // Answers are taken from the front of dialogAnswers, one per dialog. Once the list is
        // empty the dialog returns an empty string, which stands for Cancel: with one answer
        // queued, the first dialog gets a file and the second is cancelled.
        seams->openDialog = [this](const fw::OpenDialogRequest& request) {
            dialogRequests.append(request);
            return dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
        };
        // Returning true tells the command that the desktop took the address, so no message about
        // a failed mail is expected by default.
        seams->openURL = [this](const QString& url) {
            urls.append(url);
            return true;
        };
    }

    void TearDown() override
    {
        // The engine goes here as well as in SetUp, so documents opened by the test do not stay
        // open in it afterwards.
        clsPDFRasterizationManager::releaseSingletonInstance();
        AppTestBase::TearDown();
    }

    static std::shared_ptr<clsPDFRasterizationManager> engine()
    {
        return modGlobals::thePDFManager();
    }

    // A PDF of `pages` plain pages.
    static QString pdfWithPages(int pages)
    {
        // The name depends on the page count alone, so two calls with the same count ask for the
        // same file name.
        return pdftest::writeTempFile(QStringLiteral("pages%1.pdf").arg(pages),
                                      pdftest::makePdf(std::vector<pdftest::PageSpec>(pages)));
    }

    // ASSERT_TRUE in a helper returns from the helper, not from the test that called it; a failure
    // is recorded but the test body runs on.
    static void openBoth(int pages1, int pages2)
    {
        engine()->setPDF1(fw::FolderItem::FromPath(pdfWithPages(pages1)));
        engine()->setPDF2(fw::FolderItem::FromPath(pdfWithPages(pages2)));
        ASSERT_TRUE(engine()->getPDFsValid());
    }

    // The enabling pass the framework runs before it shows a menu of the application bar.
    static void prepareApplicationBar() { fw::MenuDispatch::prepare(*Menu::instance()); }

    // All four names must exist on the bar, because the item found is used at once.
    static PageStates pageStates(fw::MenuBar& bar)
    {
        PageStates states{};
        for (int i = 0; i < 4; ++i)
            states[i] = bar.find(kPageItems[i])->Enabled();
        return states;
    }

    // Goes straight to the application and not through the menu, so the three-viewer limit of New
    // View does not apply. The result relies on a new viewer being put at the end of
    // viewerWindows().
    winPDFviewer* newViewer()
    {
        app->makeNewViewerWindow();
        return app->viewerWindows().last();
    }

    // The window bar that the controller and the viewers show follows the application bar
    // item for item: enabled states, the viewers' entries with their titles and check marks.
    static void expectWindowBarFollows()
    {
        // This only compares; it runs no enabling pass. Tests call prepareApplicationBar first,
        // and that pass over the application bar alone must have brought the window bar up to date
        // too.
        fw::MenuBar& bar = *Menu_2_0::instance();
        fw::MenuBar& appBar = *Menu::instance();
        for (const char* name :
             {"ViewNewView", "ViewCloseView", "MoveFirst", "MovePrevious", "MoveNext", "MoveLast"})
            EXPECT_EQ(bar.find(name)->Enabled(), appBar.find(name)->Enabled()) << name;
        const auto listed = viewMenuEntries(bar);
        const auto appListed = viewMenuEntries(appBar);
        // Stops the helper when the lengths differ, since the loop below indexes both lists with
        // one counter.
        ASSERT_EQ(listed.size(), appListed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i]->Text(), appListed[i]->Text());
            EXPECT_EQ(listed[i]->Checked(), appListed[i]->Checked());
        }
    }

    // Points at the application that makeApp returned by reference; the fixture does not delete
    // it.
    AppProbe* app = nullptr;
    fw::SeamOverride seams;
    // Requests in the order the dialogs were asked for, so index 0 is the dialog for PDF 1.
    QVector<fw::OpenDialogRequest> dialogRequests;
    // Filled by a test before it runs the command; answers are used up from the front.
    QStringList dialogAnswers;
    QStringList urls;
};

// ---- Page moves ----

struct PageRuleCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    // May be zero or negative: 0 stands for no documents, and -1 also has to switch both
    // directions off.
    qint32 pages;
    qint32 current;
    bool backward;
    bool forward;
};

class PageMoveRule : public ::testing::TestWithParam<PageRuleCase> {};

TEST_P(PageMoveRule, OffersTheMovesThatLeadSomewhere)
{
    const auto& c = GetParam();
    const App::PageMoves moves = App::pageMovesEnabled(c.pages, c.current);
    EXPECT_EQ(moves.backward, c.backward);
    EXPECT_EQ(moves.forward, c.forward);
}

// Page 7 of 5 still expects both directions, so the rule is not simply "current is below the
// count". At page 1, counts of 1, 0 and -1 all give no move at all.
INSTANTIATE_TEST_SUITE_P(Table, PageMoveRule,
                         ::testing::Values(PageRuleCase{"NoDocuments", 0, 1, false, false},
                                           PageRuleCase{"OnePage", 1, 1, false, false},
                                           PageRuleCase{"FirstOfFive", 5, 1, false, true},
                                           PageRuleCase{"MiddleOfFive", 5, 3, true, true},
                                           PageRuleCase{"LastOfFive", 5, 5, true, false},
                                           PageRuleCase{"BeyondTheCount", 5, 7, true, true},
                                           PageRuleCase{"SecondOfTwo", 2, 2, true, false},
                                           PageRuleCase{"StartPageBeyondTheDocument", -1, 1, false,
                                                        false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MenuCommands, NoDocumentsDisableEveryPageMove)
{
    prepareApplicationBar();
    EXPECT_EQ(pageStates(*Menu::instance()), (PageStates{false, false, false, false}));
    expectWindowBarFollows();
}

TEST_F(MenuCommands, OnePageDisablesEveryPageMove)
{
    // With a single page, page 1 is the first and the last at once, so both directions are off.
    openBoth(1, 1);
    prepareApplicationBar();
    EXPECT_EQ(pageStates(*Menu::instance()), (PageStates{false, false, false, false}));
    expectWindowBarFollows();
}

TEST_F(MenuCommands, MovesReachTheEngineAndTheMenuFollowsThePage)
{
    // The shorter document sets the number of pages: 5 and 7 give 5, so Last goes to page 5 and
    // not to 7.
    openBoth(5, 7);
    ASSERT_EQ(engine()->getNumPages(), 5);
    struct Step {
        std::function<bool(App&)> command;
        qint32 page;
        PageStates states; // First, Previous, Next, Last
    };
    // The steps build on each other, starting from page 1: 5, 4, 1, 2, 3. Moving or removing one
    // changes the expected page of those after it.
    const Step steps[] = {
        {[](App& a) { return a.MoveLast_Action(); }, 5, {true, true, false, false}},
        {[](App& a) { return a.MovePrevious_Action(); }, 4, {true, true, true, true}},
        {[](App& a) { return a.MoveFirst_Action(); }, 1, {false, false, true, true}},
        {[](App& a) { return a.MoveNext_Action(); }, 2, {true, true, true, true}},
        {[](App& a) { return a.MoveNext_Action(); }, 3, {true, true, true, true}},
    };
    prepareApplicationBar();
    EXPECT_EQ(pageStates(*Menu::instance()), (PageStates{false, false, true, true}));
    for (const Step& step : steps) {
        // The command is called directly, without going through the menu item, so its enabled
        // state plays no part here.
        EXPECT_TRUE(step.command(*app));
        EXPECT_EQ(engine()->getCurrentPage(), step.page);
        // The states are read after a fresh enabling pass, as they would be when the user next
        // opens the menu.
        prepareApplicationBar();
        EXPECT_EQ(pageStates(*Menu::instance()), step.states) << "at page " << step.page;
    }
    expectWindowBarFollows();
}

TEST_F(MenuCommands, PageItemsChosenFromEitherBarMoveThePage)
{
    // The test runs no enabling pass of its own. Next must be refused right after Last has reached
    // page 5, so choosing an item has to work with states that match the page of that moment.
    openBoth(5, 5);
    // Both bars follow the page rules: at page 1 nothing goes back, from either bar.
    EXPECT_FALSE(fw::MenuDispatch::choose(*Menu_2_0::instance()->find("MovePrevious")));
    // A refused choice must also leave the page alone, not just return false.
    EXPECT_EQ(engine()->getCurrentPage(), 1);
    EXPECT_TRUE(fw::MenuDispatch::choose(*Menu_2_0::instance()->find("MoveNext")));
    EXPECT_EQ(engine()->getCurrentPage(), 2);
    EXPECT_TRUE(fw::MenuDispatch::choose(*Menu_2_0::instance()->find("MoveLast")));
    EXPECT_EQ(engine()->getCurrentPage(), 5);
    // Disabled at the last page: the choice does nothing.
    EXPECT_FALSE(fw::MenuDispatch::choose(*Menu::instance()->find("MoveNext")));
    EXPECT_FALSE(fw::MenuDispatch::choose(*Menu_2_0::instance()->find("MoveNext")));
    EXPECT_TRUE(fw::MenuDispatch::choose(*Menu::instance()->find("MoveFirst")));
    EXPECT_EQ(engine()->getCurrentPage(), 1);
}

// ---- New View, Close View and the viewers' entries ----

TEST_F(MenuCommands, NewViewUpToThreeViewersCloseViewFromOne)
{
    struct Expect {
        int viewers;
        bool newView;
        bool closeView;
    };
    // The viewer counts must rise from case to case, because the loop below adds viewers and
    // closes none. New View goes off at 3, and Close View comes on at 1.
    for (const Expect& e : {Expect{0, true, false}, Expect{1, true, true}, Expect{2, true, true},
                            Expect{3, false, true}}) {
        while (app->getViewerWindowCount() < e.viewers)
            newViewer();
        prepareApplicationBar();
        EXPECT_EQ(Menu::instance()->find("ViewNewView")->Enabled(), e.newView) << e.viewers;
        EXPECT_EQ(Menu::instance()->find("ViewCloseView")->Enabled(), e.closeView) << e.viewers;
    }
    expectWindowBarFollows();
    // The limit holds from either bar; the command itself has none.
    EXPECT_FALSE(fw::MenuDispatch::choose(*Menu_2_0::instance()->find("ViewNewView")));
    EXPECT_FALSE(fw::MenuDispatch::choose(*Menu::instance()->find("ViewNewView")));
    EXPECT_EQ(app->getViewerWindowCount(), 3);
    // Called directly, the command passes by the menu's enabled state and makes a fourth viewer.
    EXPECT_TRUE(app->ViewNewView_Action());
    EXPECT_EQ(app->getViewerWindowCount(), 4);
}

TEST_F(MenuCommands, ViewEntriesShowTheViewersTitlesAndCheckTheActiveOne)
{
    winPDFviewer* v1 = newViewer();
    winPDFviewer* v2 = newViewer();
    winPDFviewer* v3 = newViewer();
    // The number counts from zero: 2 shows as "Difference", 1 as "PDF2", and a viewer left as
    // created shows as "PDF1".
    v2->setPDFbeingDisplayed(2);
    v3->zoomCtrl1->setValue(250, false);
    // Set by hand, so the check mark does not depend on which window the system has activated.
    app->activeWindow = v2;

    prepareApplicationBar();
    // The list is not fetched again after the second enabling pass below, so that pass has to
    // change these same entries and not put new ones in their place.
    auto listed = viewMenuEntries(*Menu::instance());
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]->Text(), "PDF1 @ 100 %");
    EXPECT_EQ(listed[1]->Text(), "Difference @ 100 %");
    EXPECT_EQ(listed[2]->Text(), "PDF1 @ 250 %");
    EXPECT_FALSE(listed[0]->Checked());
    EXPECT_TRUE(listed[1]->Checked());
    EXPECT_FALSE(listed[2]->Checked());
    expectWindowBarFollows();

    // A title that changes shows at the next menu display; the check mark moves along.
    v1->setPDFbeingDisplayed(1);
    app->activeWindow = v3;
    prepareApplicationBar();
    EXPECT_EQ(listed[0]->Text(), "PDF2 @ 100 %");
    EXPECT_FALSE(listed[1]->Checked());
    EXPECT_TRUE(listed[2]->Checked());

    // No viewer active: no check mark at all.
    app->activeWindow = nullptr;
    prepareApplicationBar();
    for (const auto& entry : viewMenuEntries(*Menu::instance()))
        EXPECT_FALSE(entry->Checked());
    expectWindowBarFollows();
}

TEST_F(MenuCommands, CloseViewClosesTheActiveViewerOnly)
{
    winPDFviewer* v1 = newViewer();
    winPDFviewer* v2 = newViewer();

    // No viewer activated yet: nothing happens.
    EXPECT_TRUE(app->ViewCloseView_Action());
    EXPECT_EQ(app->viewerWindows(), (QVector<winPDFviewer*>{v1, v2}));

    app->activeWindow = v2;
    EXPECT_TRUE(app->ViewCloseView_Action());
    // Reading v2 is still possible here because closing a viewer does not destroy it at once; the
    // object goes with a deferred delete later on.
    EXPECT_TRUE(v2->isClosed());
    EXPECT_EQ(app->viewerWindows(), (QVector<winPDFviewer*>{v1}));
    // The entry must leave the menu with the closing itself, as no enabling pass runs in between.
    EXPECT_EQ(viewMenuEntries(*Menu::instance()).size(), 1u);
    EXPECT_FALSE(v1->isClosed());
}

TEST_F(MenuCommands, CloseViewOnAViewerAlreadyClosedDoesNoHarm)
{
    winPDFviewer* v1 = newViewer();
    // A QPointer turns null when the viewer is destroyed, which lets the test see that moment; a
    // plain pointer would be left dangling.
    QPointer<winPDFviewer> v2 = newViewer();
    winPDFviewer* v3 = newViewer();
    ASSERT_TRUE(v2->Close());
    ASSERT_EQ(app->viewerWindows(), (QVector<winPDFviewer*>{v1, v3}));

    // Closed but not destroyed yet, and still named as the active viewer.
    app->activeWindow = v2.data();
    EXPECT_TRUE(app->ViewCloseView_Action());
    EXPECT_EQ(app->viewerWindows(), (QVector<winPDFviewer*>{v1, v3}));
    EXPECT_EQ(viewMenuEntries(*Menu::instance()).size(), 2u);
    EXPECT_EQ(viewMenuEntries(*Menu_2_0::instance()).size(), 2u);

    // Destroyed: the active viewer is gone with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(v2.isNull());
    // activeWindow is not set again after the viewer's destruction, so this call meets whatever
    // the destruction left there.
    EXPECT_TRUE(app->ViewCloseView_Action());
    EXPECT_EQ(app->viewerWindows(), (QVector<winPDFviewer*>{v1, v3}));
    EXPECT_FALSE(v1->isClosed());
    EXPECT_FALSE(v3->isClosed());
}

// ---- Open ----

class MenuCommandsOpen : public MenuCommands {
protected:
    // Starts from a page selector that is visibly not at page 1. A test can then tell a reset to
    // page 1 from a selector that was left alone.
    void SetUp() override
    {
        MenuCommands::SetUp();
        FileTypes::Initialize();
        selector = winController::instance()->contPageSelector1;
        // A comparison left at page 3 of 5 by an earlier Open.
        selector->setNumPages(5);
        // The number of pages comes first, so that page 3 exists when it is chosen.
        selector->setPage(3);
        // If this fails, GoogleTest skips the test body; the later checks for "still at page 3"
        // would prove nothing without it.
        ASSERT_EQ(selector->page(), 3);
    }
    void TearDown() override
    {
        FileTypes::release();
        MenuCommands::TearDown();
    }

    // The count may be at most 2, as there are two titles to compare with. The size check comes
    // first so that the loop does not read past the recorded requests.
    void expectDialogs(int count)
    {
        ASSERT_EQ(dialogRequests.size(), count);
        const QStringList titles = {"Select PDF file 1", "Select PDF file 2"};
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(dialogRequests[i].title, titles[i]);
            EXPECT_EQ(dialogRequests[i].filterTypes, QStringList{"application/pdf"});
            EXPECT_EQ(dialogRequests[i].extensions, QStringList{".pdf"});
        }
    }

    // The selector belongs to the controller's window; this is a plain pointer to it.
    contPageSelector* selector = nullptr;
};

TEST_F(MenuCommandsOpen, BothChosenLoadBothFromPageOne)
{
    dialogAnswers = {pdfWithPages(5), pdfWithPages(4)};
    EXPECT_TRUE(app->FileOpen_Action());
    expectDialogs(2);
    // The second choice starts where the first was made.
    EXPECT_EQ(dialogRequests[0].initialFolder, "");
    // The file is asked for again just to learn its folder.
    EXPECT_EQ(dialogRequests[1].initialFolder, QFileInfo(pdfWithPages(5)).absolutePath());
    EXPECT_EQ(engine()->getPDF1PageCount(), 5);
    EXPECT_EQ(engine()->getPDF2PageCount(), 4);
    EXPECT_EQ(engine()->getCurrentPage(), 1);
    EXPECT_EQ(selector->page(), 1);
    // The page list follows the shorter document, so 5 and 4 pages give 4 entries.
    EXPECT_EQ(selector->puPage->ListCount(), 4);
}

TEST_F(MenuCommandsOpen, SecondCancelledChangesNothing)
{
    // One answer for two dialogs: the second gets the empty string and counts as cancelled.
    dialogAnswers = {pdfWithPages(5)};
    EXPECT_TRUE(app->FileOpen_Action());
    expectDialogs(2);
    // The first file must not be loaded until the second is chosen as well; otherwise the count
    // would be 5 here.
    EXPECT_EQ(engine()->getPDF1PageCount(), 0);
    EXPECT_EQ(engine()->getPDF2PageCount(), 0);
    EXPECT_EQ(selector->page(), 3);
    EXPECT_EQ(selector->puPage->ListCount(), 5);
    // Cancelling is no error, so no message may appear.
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(MenuCommandsOpen, FirstCancelledAsksNoFurther)
{
    EXPECT_TRUE(app->FileOpen_Action());
    expectDialogs(1);
    EXPECT_EQ(engine()->getPDF1PageCount(), 0);
    EXPECT_EQ(selector->page(), 3);
}

TEST_F(MenuCommandsOpen, OpenReplacesBothDocumentsOfAnEarlierComparison)
{
    openBoth(5, 5);
    // Page 4 does not exist in the new two-page comparison, so the page has to go back to 1 with
    // the new documents.
    engine()->setPage(4);
    dialogAnswers = {pdfWithPages(2), pdfWithPages(3)};
    EXPECT_TRUE(app->FileOpen_Action());
    EXPECT_EQ(engine()->getPDF1PageCount(), 2);
    EXPECT_EQ(engine()->getPDF2PageCount(), 3);
    EXPECT_EQ(engine()->getNumPages(), 2);
    EXPECT_EQ(engine()->getCurrentPage(), 1);
}

TEST_F(MenuCommandsOpen, ControllerFollowsTheEngineOnceOpen)
{
    QVector<fw::CursorKind> cursors;
    seams->setCursor = [&cursors](fw::CursorKind kind) { cursors.append(kind); };
    // The controller has to be open before it follows the engine, so this comes ahead of the
    // documents and the notification.
    winController::instance()->ensureOpened();
    openBoth(5, 6);
    engine()->setPage(4);
    // Forgets the cursor changes made while opening and turning the page, so the check below sees
    // those that follow the notification.
    cursors.clear();

    // Sent by hand, so the test need not wait for a rendering to finish.
    engine()->notifyListenersNewPix();
    // The controller ends the wait cursor of a rendering and shows the engine's page.
    ASSERT_FALSE(cursors.isEmpty());
    EXPECT_EQ(cursors.last(), fw::CursorKind::Standard);
    EXPECT_EQ(selector->puPage->ListCount(), 5);
    EXPECT_EQ(selector->page(), 4);
}

// ---- Bug-report mail and web site ----

// A system whose description carries every character that could break a mailto address.
class MenuCommandsMail : public MenuCommands {
protected:
    // Writes below the temporary folder that stands in for the root of the file system, making the
    // folders on the way.
    void write(const QString& relative, const QByteArray& content)
    {
        const QString path = m_system.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void describeAWeirdSystem()
    {
        // The two escaped bytes are one accented letter in UTF-8. The second escape ends at "g"
        // because that is no hex digit; a letter from a to f there would be read as part of it.
        write("etc/os-release", "PRETTY_NAME=\"Odd & Co? Linux 100% (r\xc3\xa9gion)\"\n");
        // The text "&body=2" inside the processor name would start a second body field if it
        // reached the address unencoded.
        write("proc/cpuinfo", "model name\t: Fast&Loose CPU ?x=1&body=2 @ 50%\n");
        write("proc/meminfo", "MemTotal:        8388608 kB\n");
        // From here on the system texts are read from the files written above, not from the
        // machine that runs the test.
        app->systemSources.root = m_system.path();
        app->systemSources.kernel = {QStringLiteral("Linux"), QStringLiteral("6.1.0-18-amd64"),
                                     QStringLiteral("#1 SMP a&b?c%d+e=f#g"),
                                     QStringLiteral("x86_64")};
    }

private:
    QTemporaryDir m_system;
};

TEST_F(MenuCommandsMail, DecodedSubjectAndBodyAreExactlyTheTexts)
{
    describeAWeirdSystem();
    const QString version = os::OsVersion::text(app->systemSources);
    const QString host = os::HostDescription::text(app->systemSources);
    // Makes sure the risky characters really got into the texts; without them the encoding checks
    // below would pass without testing much.
    ASSERT_TRUE(version.contains('&') && version.contains('?') && version.contains('%'));
    ASSERT_TRUE(host.contains('&') && host.contains('?') && host.contains('%') && host.contains('#')
                && host.count('\n') >= 3);

    EXPECT_TRUE(app->HelpEmailBugReportComment_Action());
    ASSERT_EQ(urls.size(), 1);
    const QString& sent = urls[0];

    const QString rule(79, '-');
    // The rule follows the host text without a line break of its own, so that text has to end with
    // one.
    const QString expectedBody =
        "Please describe your problem (including steps to reproduce) or enter your comment or "
        "feature request:\n"
        + rule + "\n\n\n\n" + rule + "\n" + "My system information:\n" + rule + "\n"
        + "OS Version: " + version + "\n" + host + rule + "\n\n"
        + "Feel free to attach problematic PDFs (up to a total of ~15 MB) to this email.\n"
          "If you have larger files to send, let us know, and we'll send you log-in "
          "instructions for our ftp server.\n\n"
          "Thanks so much for taking the time to complete this report.\n"
          "We value your input.";

    // Taken apart by hand: exactly two fields, each encoded so that nothing in it can end a
    // field or the address.
    const QString head = "mailto:support@example.com?subject=";
    ASSERT_TRUE(sent.startsWith(head)) << sent.toStdString();
    // A literal "&body=" can occur just once, since an "&" within a field must have become %26. A
    // leak from the processor name would give three parts.
    const QStringList fields = sent.mid(head.size()).split("&body=");
    ASSERT_EQ(fields.size(), 2);
    // Leaves out "&", "?", "#", "=" and also "+", which some readers turn into a space. A space
    // must therefore come as %20.
    const QRegularExpression encoded(QStringLiteral("^[A-Za-z0-9%._~-]*$"));
    EXPECT_TRUE(encoded.match(fields[0]).hasMatch()) << fields[0].toStdString();
    EXPECT_TRUE(encoded.match(fields[1]).hasMatch());
    EXPECT_EQ(QUrl::fromPercentEncoding(fields[0].toLatin1()), "Quorvex Bug Report");
    EXPECT_EQ(QUrl::fromPercentEncoding(fields[1].toLatin1()), expectedBody);

    // And as a mail program reads it.
    const QUrl url(sent, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "support@example.com");
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Quorvex Bug Report");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), expectedBody);
    // The desktop gets it whole: both fields are ones a new message is filled from.
    EXPECT_EQ(fw::desktopURL(sent), sent);
}

TEST_F(MenuCommandsMail, NothingKnownAboutTheSystemLeavesTheVersionLineEmpty)
{
    // No file can be read below a folder that does not exist, and the empty kernel record takes
    // away the other source.
    app->systemSources.root = QStringLiteral("/nonexistent/quorvex-test-root");
    app->systemSources.kernel = {};
    EXPECT_TRUE(app->HelpEmailBugReportComment_Action());
    ASSERT_EQ(urls.size(), 1);
    const QString body = QUrlQuery(QUrl(urls[0])).queryItemValue("body", QUrl::FullyDecoded);
    const QString rule(79, '-');
    // The rule comes directly after the version line, which shows that an unknown host adds no
    // text, not even an empty line.
    EXPECT_TRUE(body.contains("My system information:\n" + rule + "\nOS Version: \n" + rule
                              + "\n\nFeel free"))
        << body.toStdString();
}

// A desktop that opens no mail program leaves nothing on screen: the command says so and names
// the address to write to; a desktop that opens one gets no message on top.
TEST_F(MenuCommandsMail, AMailNoProgramOpensIsToldWithTheSupportAddress)
{
    app->systemSources.root = QStringLiteral("/nonexistent/quorvex-test-root");
    app->systemSources.kernel = {};
    for (const bool taken : {false, true}) {
        // Both rounds use the same lists, so they are emptied before the command runs again.
        dialogs.clear();
        urls.clear();
        // Takes the place of the function set in SetUp; the flag is captured by value, so the
        // answer is fixed for the round.
        seams->openURL = [this, taken](const QString& url) {
            urls.append(url);
            return taken;
        };
        EXPECT_TRUE(app->HelpEmailBugReportComment_Action());
        ASSERT_EQ(urls.size(), 1);
        EXPECT_TRUE(urls[0].startsWith("mailto:support@example.com?"));
        if (taken) {
            EXPECT_TRUE(dialogs.isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].icon, fw::MessageIcon::Caution);
        EXPECT_EQ(dialogs[0].message, "No mail program could open the bug report.");
        EXPECT_EQ(dialogs[0].explanation,
                  "Please send your report or comment to support@example.com.");
    }
}

// What reaches the desktop, written out in full (the mail for a system of which nothing is
// known, so its text is fixed).
TEST_F(MenuCommandsMail, TheAddressesHandedToTheDesktop)
{
    // Runs first, so the web site is urls[0] and the mail urls[1].
    EXPECT_TRUE(app->HelpGoToWebSite_Action());
    app->systemSources.root = QStringLiteral("/nonexistent/quorvex-test-root");
    app->systemSources.kernel = {};
    EXPECT_TRUE(app->HelpEmailBugReportComment_Action());
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0], "https://www.example.com/quorvex/");
    // Compared as raw text with no decoding, so a change in which characters are escaped shows
    // here even if it decodes to the same words. Line breaks are %0A, spaces %20, and "-" and "~"
    // stay as they are.
    EXPECT_EQ(
        urls[1],
        "mailto:support@example.com?subject=Quorvex%20Bug%20Report&body="
        "Please%20describe%20your%20problem%20%28including%20steps%20to%20reproduce%29"
        "%20or%20enter%20your%20comment%20or%20feature%20request%3A%0A"
        "-------------------------------------------------------------------------------%0A%0A%0A%"
        "0A"
        "-------------------------------------------------------------------------------%0A"
        "My%20system%20information%3A%0A"
        "-------------------------------------------------------------------------------%0A"
        "OS%20Version%3A%20%0A"
        "-------------------------------------------------------------------------------%0A%0A"
        "Feel%20free%20to%20attach%20problematic%20PDFs%20%28up%20to%20a%20total%20of"
        "%20~15%20MB%29%20to%20this%20email.%0A"
        "If%20you%20have%20larger%20files%20to%20send%2C%20let%20us%20know%2C%20and"
        "%20we%27ll%20send%20you%20log-in%20instructions%20for%20our%20ftp%20server."
        "%0A%0A"
        "Thanks%20so%20much%20for%20taking%20the%20time%20to%20complete%20this%20report."
        "%0A"
        "We%20value%20your%20input.");
}

TEST_F(MenuCommands, AboutAfterTheSplashShowsAFreshAboutBox)
{
    // Start-up's splash is gone once it has closed; the command builds the about box anew.
    QPointer<winAbout> splash = winAbout::instance();
    // Runs the splash through to its closing; the deferred delete sent next is what destroys it.
    splash->doStartup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    EXPECT_NE(winAbout::instance(), splash.data());
    EXPECT_TRUE(app->About_Action());
    // The first title comes from the splash and the second from the command, so the new box must
    // know that it is no longer start-up.
    EXPECT_EQ(modalTitles, (QStringList{"Welcome to Quorvex", "About Quorvex"}));
    EXPECT_TRUE(dialogs.isEmpty());
}

} // namespace
