// The help window's frame: the divider and its drag, the grabber, the shades, the list side's
// font and size, Ctrl+W, the stored geometry and the start-up checks of a window.

#include "HelpWindowFixture.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/html/HTMLViewer.h"
#include "help/LumadocGlobals.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>

namespace {

using HelpWindow = HelpWindowFixture;

// Checks the help window's frame against exact positions, sizes, colours and fonts. The divider
// limits and the shades are static calculations and need no window; the other tests use one from
// openWindow, or build one by hand where fields must be set before CustomizeHelp runs. sendMouse
// delivers a single event at a point in the target's own coordinates, so a drag is a press, a move
// and a release sent in that order. The place of the last window is kept in LumadocGlobals and so
// outlasts the window that stored it.
void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // button is the one that changed and buttons are those held afterwards: a move passes NoButton
    // with the left one held, a release passes the left one with none held.
    QMouseEvent event(type, QPointF(at), to->mapToGlobal(QPointF(at)), button, buttons, {});
    QApplication::sendEvent(to, &event);
}

struct DividerCase {
    int x;
    int width;
    // Empty when the divider is not to be moved at all.
    std::optional<int> divider;
};

TEST(HelpDivider, ADragKeepsTheDividerWithinItsLimits)
{
    // The limits are 230 and the width less 220, so 780 at width 1000 and 231 at width 451. At
    // width 400 the upper limit is 180, below the lower one: x 100 is under 230 and gives 230,
    // while 230 and 300 are over 180 and give 180.
    const DividerCase cases[] = {
        {100, 1000, 230}, {231, 1000, 231}, {500, 1000, 500}, {779, 1000, 779},
        {900, 1000, 780}, {230, 1000, {}},  {780, 1000, {}}, // exactly on a limit: stays
        {100, 400, 230},  {300, 400, 180},  {230, 400, 180}, // narrow: never follows
        {229, 451, 230},  {231, 451, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LumadocViewer::dividerTarget(c.x, c.width), c.divider)
            << "x " << c.x << " in width " << c.width;
    }
}

TEST_F(HelpWindow, TheDividerMovesEveryControlOfBothSides)
{
    LumadocViewer* w = openWindow(1000, 700);
    // 900 is cut to 780, and the controls follow from that: the page starts 10 further right at
    // 790 and takes the remaining 210, the grabber stands at 780 + 3, and the list, which starts
    // at -1, is 781 wide.
    w->Event_MouseDrag(900, 300);
    EXPECT_EQ(w->HelpView->geometry(), QRect(790, 0, 210, 670));
    EXPECT_EQ(w->StatusLabel->x(), 793);
    EXPECT_EQ(w->StatusLabel->width(), 191);
    EXPECT_EQ(w->TopNavBar->geometry(), QRect(108, 4, 682, 32));
    EXPECT_EQ(w->HelpList->width(), 781);
    EXPECT_EQ(w->SearchField->width(), 740);
    EXPECT_EQ(w->VertGrabber->x(), 783);

    // 100 is raised to 230, so the page starts at 240 and is 1000 - 240 = 760 wide.
    w->Event_MouseDrag(100, 300);
    EXPECT_EQ(w->HelpList->width(), 231);
    EXPECT_EQ(w->HelpView->geometry(), QRect(240, 0, 760, 670));
    EXPECT_EQ(w->StatusLabel->geometry(), QRect(243, 675, 741, 20));

    // A drag exactly onto the limit leaves everything where it was.
    w->Event_MouseDrag(500, 300);
    // Coming from 500, a move to 780 would put the page at 790; 510 shows that nothing moved.
    w->Event_MouseDrag(780, 300);
    EXPECT_EQ(w->HelpView->x(), 510);
}

TEST_F(HelpWindow, TheDividerStaysWhereItWasDraggedWhenTheWindowIsResized)
{
    LumadocViewer* w = openWindow(1000, 700);
    w->Event_MouseDrag(500, 300);
    // The divider keeps its 500 and the page takes up the change: 1100 - 510 = 590 wide and 600 -
    // 30 = 570 high.
    w->resizeFromCode(QSize(1100, 600));
    EXPECT_EQ(w->HelpList->geometry(), QRect(-1, 44, 501, 526));
    EXPECT_EQ(w->HelpView->geometry(), QRect(510, 0, 590, 570));
    EXPECT_EQ(w->StatusLabel->geometry(), QRect(513, 575, 571, 20));
    EXPECT_EQ(w->VertGrabber->geometry(), QRect(503, 300, 3, 24));
}

TEST_F(HelpWindow, APressInTheGrabZoneDragsTheDivider)
{
    LumadocViewer* w = openWindow(1000, 700);
    QWidget* area = w->centralWidget();
    // The zone: right of the lists, left of the page, below the lists' top, inside the window.
    EXPECT_FALSE(w->IsCursorGrabbing(235, 44));
    EXPECT_FALSE(w->IsCursorGrabbing(235, 700));
    // The top edge itself is outside the zone: y 44 is refused and 45 is taken.
    EXPECT_TRUE(w->IsCursorGrabbing(231, 45));
    EXPECT_FALSE(w->IsCursorGrabbing(240, 300));

    sendMouse(area, QEvent::MouseButtonPress, {237, 100}, Qt::LeftButton, Qt::LeftButton);
    // The divider takes the pointer's x as it is, without allowing for where in the zone the press
    // landed, so 600 puts the page at 610.
    sendMouse(area, QEvent::MouseMove, {600, 120}, Qt::NoButton, Qt::LeftButton);
    sendMouse(area, QEvent::MouseButtonRelease, {600, 120}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w->HelpView->x(), 610);

    // Outside the zone a press is not taken and a move does nothing.
    sendMouse(area, QEvent::MouseButtonPress, {100, 20}, Qt::LeftButton, Qt::LeftButton);
    // The left button is reported as held here too, so the divider stays put because the press
    // began no drag and the earlier release ended the last one.
    sendMouse(area, QEvent::MouseMove, {300, 20}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w->HelpView->x(), 610);
}

TEST_F(HelpWindow, TheGrabberStaysAtHalfTheWindowHeight)
{
    LumadocViewer* w = openWindow(1000, 700);
    // An odd height is halved downwards: 401 gives 200.
    w->resizeFromCode(QSize(1000, 401));
    EXPECT_EQ(w->VertGrabber->y(), 200);
}

TEST(HelpShades, TheShadesFollowTheBevelColours)
{
    // Each component loses 50: 0xEE is 238, and 188 is 0xBC.
    EXPECT_EQ(LumadocViewer::lightShadeOf(QColor(0xEE, 0xEE, 0xEE)), QColor(0xBC, 0xBC, 0xBC));
    // A component below 50 stops at 0 instead of wrapping into another colour.
    EXPECT_EQ(LumadocViewer::lightShadeOf(QColor(0x20, 0x60, 0xFF)), QColor(0, 0x2E, 0xCD));
    // Each component loses 40, so 128 becomes 88, which is 0x58.
    EXPECT_EQ(LumadocViewer::darkShadeOf(QColor(0x80, 0x80, 0x80)), QColor(0x58, 0x58, 0x58));
    // One component below 40 leaves the whole colour as it was, unlike the light shade, which
    // stops that component at 0.
    EXPECT_EQ(LumadocViewer::darkShadeOf(QColor(0x80, 0x80, 39)), QColor(0x80, 0x80, 39));
}

TEST_F(HelpWindow, TheListTextSizeStaysBetweenNineAndSixteen)
{
    LumadocViewer* w = openWindow();
    const QList<QWidget*> sixControls = {w->HelpList,    w->IndexList,  w->SearchList,
                                         w->StatusLabel, w->IndexField, w->SearchField};
    // A size outside the range is replaced by 11 and not moved to the nearest limit: 17 gives 11,
    // not 16.
    for (const auto& [asked, used] : {std::pair{8, 11}, {17, 11}, {16, 16}, {9, 9}, {0, 11}}) {
        w->SetFontSize(asked);
        for (QWidget* control : sixControls)
            EXPECT_EQ(control->font().pixelSize(), used)
                << asked << " on " << control->objectName().toStdString();
    }
}

TEST_F(HelpWindow, TheListFontFallsBackToTheAlternativeThenTheSystemFont)
{
    LumadocViewer* w = openWindow();
    // Installed in another letter case: the name is applied as the caller wrote it.
    w->SetFontName(QStringLiteral("dejavu sans"));
    EXPECT_EQ(w->HelpList->font().family(), QStringLiteral("dejavu sans"));
    w->SetFontName(QStringLiteral("No Such Font"));
    EXPECT_EQ(w->StatusLabel->font().family(), QStringLiteral("Helvetica"));
    // With no fonts listed the alternative is missing as well, which leaves the application's own
    // font.
    fonts.clear();
    w->SetFontName(QStringLiteral("No Such Font"));
    EXPECT_EQ(w->SearchField->font().family(), QApplication::font().family());
}

TEST_F(HelpWindow, CtrlWClosesTheWindowWithoutReportingTheKeyHandled)
{
    LumadocViewer* w = openWindow();
    // The second argument tells whether Ctrl is held; a plain w must leave the window open.
    EXPECT_FALSE(w->Event_KeyDown(QStringLiteral("w"), false));
    EXPECT_TRUE(w->isVisible());
    // The window claims Ctrl+W before any shortcut of a menu bar can take it, then closes on
    // the key press.
    QKeyEvent claim(QEvent::ShortcutOverride, Qt::Key_W, Qt::ControlModifier, QStringLiteral("w"));
    // A new event counts as accepted, so without this the check below would pass even if nobody
    // claimed the key.
    claim.ignore();
    QApplication::sendEvent(w->HelpView, &claim);
    EXPECT_TRUE(claim.isAccepted());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, QStringLiteral("w"));
    QApplication::sendEvent(w->HelpView, &press);
    EXPECT_TRUE(w->isClosed());

    LumadocViewer* second = openWindow();
    // The capital letter works as well, and the result is false although the window has closed.
    EXPECT_FALSE(second->Event_KeyDown(QStringLiteral("W"), true));
    EXPECT_TRUE(second->isClosed());
}

TEST_F(HelpWindow, TheNextWindowTakesThePlaceOfTheLastOneShown)
{
    LumadocViewer* w = openWindow();
    w->setGeometry(50, 60, 800, 500);
    w->Close();
    EXPECT_EQ(LumadocGlobals::LDHelpLeft, 50);
    EXPECT_EQ(LumadocGlobals::LDHelpTop, 60);
    EXPECT_EQ(LumadocGlobals::LDHelpWidth, 800);
    EXPECT_EQ(LumadocGlobals::LDHelpHeight, 500);

    // A window that was never on the screen leaves the stored place alone.
    auto* unseen = new LumadocViewer();
    // Closed without Show, so its own size must not replace the 800 by 500 stored above.
    unseen->Close();
    EXPECT_EQ(LumadocGlobals::LDHelpWidth, 800);
    EXPECT_EQ(LumadocGlobals::LDHelpHeight, 500);
}

TEST_F(HelpWindow, TheStartUpChecksNameWhatIsMissing)
{
    {
        auto* w = new LumadocViewer();
        w->HelpFolder = outside->Child(QStringLiteral("Help"))->Child(QStringLiteral("nowhere"));
        w->CustomizeHelp();
        EXPECT_TRUE(w->StartError);
        // Stops the test here on a wrong count, since the next lines read the first dialog.
        ASSERT_EQ(alerts.dialogs.size(), 1u);
        EXPECT_EQ(alerts.dialogs[0].explanation,
                  QStringLiteral("The \"nowhere\" folder is missing! This folder must remain in "
                                 "the same directory as the application."));
        EXPECT_EQ(alerts.dialogs[0].message,
                  QStringLiteral("The Help System encounted a problem."));
        w->Close();
    }
    {
        auto* w = new LumadocViewer();
        w->CustomizeHelp(); // no folder item at all
        EXPECT_TRUE(w->StartError);
        // Without a folder item the message falls back to the name "Help". The last explanation is
        // read because the dialog of the first block is still in the list.
        EXPECT_TRUE(alerts.explanations().last().startsWith(QStringLiteral("The \"Help\" folder")));
        w->Close();
    }
}

TEST_F(HelpWindow, ThePrintButtonFollowsItsSetting)
{
    LumadocViewer* shown = openWindow();
    EXPECT_TRUE(shown->BtnPrint->isVisible());
    EXPECT_TRUE(shown->BtnPrint->isEnabled());

    auto* hidden = new LumadocViewer();
    hidden->HelpFolder = helpFolder;
    // Has to be set before CustomizeHelp and Show, which is why this window is not taken from
    // openWindow.
    hidden->ShowPrintButton = false;
    hidden->CustomizeHelp();
    // Needed for the visibility check to mean anything: children of a window that is not shown are
    // invisible whatever the setting.
    hidden->Show();
    EXPECT_FALSE(hidden->BtnPrint->isVisible());
    EXPECT_FALSE(hidden->BtnPrint->isEnabled());
}

TEST_F(HelpWindow, MissingPicturesAreLeftOutWithoutEndingTheWindow)
{
    QTemporaryDir empty;
    // Must come before the window is opened, so that it looks for its pictures in the empty
    // folder.
    fw::setResourcesFolder(fw::FolderItem::FromPath(empty.path()));
    LumadocViewer* w = openWindow();
    EXPECT_FALSE(w->StartError);
    EXPECT_EQ(w->VertGrabber->Backdrop(), nullptr);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(HelpWindow, PrintingPrintsTheWindowWhosePrintButtonWasPressed)
{
    LumadocViewer* w = openWindow();
    w->OpenPage(nullptr);
    // Loading needs the event loop, so events run until the page has arrived; without it there
    // would be nothing to print.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !w->isLDLink(); }));
    QTemporaryDir out;
    const QString pdf = out.path() + QStringLiteral("/page.pdf");
    int dialogs = 0;
    fw::SeamOverride guard;
    // Takes the place of the print dialog. Returning true stands for the user's consent, and the
    // file name sends the output where its size can be checked.
    guard->printDialog = [&](QPrinter& printer, QWidget* parent) {
        ++dialogs;
        EXPECT_EQ(parent, nullptr); // standing alone, not attached to the window
        printer.setOutputFileName(pdf);
        return true;
    };
    // Without a window there is nothing to print, so not even the dialog may appear.
    LumadocGlobals::LDPrint(nullptr);
    EXPECT_EQ(dialogs, 0);
    LumadocGlobals::LDPrint(w);
    EXPECT_EQ(dialogs, 1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

} // namespace
