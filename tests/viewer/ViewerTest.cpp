// The viewer window over the real engine and application object: what it shows of a page
// (status line, picture, title), the picture choice, the animation, the read-out, the fit
// values, the View menu, and several viewers kept in step.

#include "ViewerAppFixture.h"
#include "controls/PictureViewContainer.h"
#include "controls/contCoordinateDisplay.h"
#include "controls/contPageSelector.h"
#include "controls/contProgressButton.h"
#include "controls/gaUnitsEditField.h"
#include "controls/myButton.h"
#include "controls/zoomCtrl.h"
#include "framework/app/Timer.h"
#include "framework/controls/PopupMenu.h"
#include "framework/menus/MenuDispatch.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

namespace {

class Viewer : public ViewerAppFixture {
protected:
    // Two documents of three pages; PDF 2 has a black square on its second page only.
    static void openDocuments()
    {
        ViewerAppFixture::openDocuments(OpenIn::Engine, Pdf2::SquareOnPage2);
    }

    // Turns to the page and waits for its pictures.
    static void waitForPage(qint32 page)
    {
        const auto before = engine()->getPDiff();
        engine()->setPage(page);
        ASSERT_TRUE(
            testsupport::runEventsUntil([before] { return engine()->getPDiff() != before; }));
    }

    static QColor statusColour(winPDFviewer* v)
    {
        return v->stNumBadPxels->palette().color(QPalette::WindowText);
    }

    // The viewer in front, as a person would have it when choosing from the menu.
    static void bringToFront(winPDFviewer* v)
    {
        v->Show();
        QApplication::setActiveWindow(v);
    }

    static void chooseMenu(const char* name)
    {
        fw::MenuDispatch::choose(*Menu_2_0::instance()->find(QString::fromLatin1(name)));
    }
};

} // namespace

TEST_F(Viewer, WithoutDocumentsItShowsNothingAndOffersNothing)
{
    winPDFviewer* v = newViewer();
    EXPECT_EQ(v->Title(), "PDF1 @ 100 %");
    EXPECT_TRUE(v->stNumBadPxels->text().isEmpty());
    EXPECT_FALSE(v->pbAnimate->isEnabled());
    EXPECT_FALSE(v->contPageSelector1->puPage->isEnabled());
    EXPECT_EQ(v->PictureViewContainer1->mDisplayPic, nullptr);
    EXPECT_EQ(v->stLockState->text(), "Windows NOT synched");
    EXPECT_EQ(v->PictureViewContainer1->GroupBox1->title(), "PDF 1");
}

TEST_F(Viewer, TheStatusLineTellsThePageAndItsDifferences)
{
    winPDFviewer* v = newViewer();
    openDocuments();
    EXPECT_EQ(v->stNumBadPxels->text(), "Page 1 - No differences detected");
    EXPECT_EQ(statusColour(v), QColor(0x00, 0xA0, 0x00));
    EXPECT_TRUE(v->pbAnimate->isEnabled());
    EXPECT_TRUE(v->contPageSelector1->puPage->isEnabled());

    waitForPage(2);
    const qint32 n = engine()->getNumDiffPixels();
    ASSERT_GT(n, 0);
    EXPECT_EQ(v->stNumBadPxels->text(),
              QStringLiteral("Page 2 -  %1 non-matching pixels detected").arg(n));
    EXPECT_EQ(statusColour(v), QColor(0xFF, 0x22, 0x22));
    EXPECT_EQ(v->contPageSelector1->puPage->currentText(), "2");

    // Clearing the documents empties the line and the view.
    engine()->clear();
    EXPECT_TRUE(v->stNumBadPxels->text().isEmpty());
    EXPECT_EQ(v->PictureViewContainer1->mDisplayPic, nullptr);
    EXPECT_FALSE(v->pbAnimate->isEnabled());
}

TEST_F(Viewer, ThePicturePopupChoosesAndStoresThePicture)
{
    winPDFviewer* v = newViewer();
    openDocuments();
    v->puPDFbeingViewed->setListIndex(winPDFviewer::kPDF2);
    EXPECT_EQ(v->PictureViewContainer1->mDisplayPic, engine()->getP2());
    EXPECT_EQ(v->PictureViewContainer1->GroupBox1->title(), "PDF 2");
    EXPECT_EQ(v->Title(), "PDF2 @ 100 %");
    EXPECT_EQ(modGlobals::gThePrefs->getPref("winViewer_0_DisplayPDF").IntegerValue(), 1);

    // A View-menu picture shows for the moment; the next page shows the choice again.
    bringToFront(v);
    chooseMenu("ViewDiff");
    EXPECT_EQ(v->PictureViewContainer1->mDisplayPic, engine()->getPDiff());
    EXPECT_EQ(v->Title(), "Difference @ 100 %");
    EXPECT_EQ(v->mPDFBeingDisplayed, winPDFviewer::kPDF2);
    waitForPage(2);
    EXPECT_EQ(v->PictureViewContainer1->mDisplayPic, engine()->getP2());
    EXPECT_EQ(v->Title(), "PDF2 @ 100 %");
}

TEST_F(Viewer, AStoredPictureCodeOutsideTheRowsShowsPdf1)
{
    modGlobals::gThePrefs->putPref("winViewer_0_DisplayPDF", 7);
    winPDFviewer* v = newViewer();
    EXPECT_EQ(v->mPDFBeingDisplayed, winPDFviewer::kPDF1);
    EXPECT_EQ(v->puPDFbeingViewed->ListIndex(), 0);
    EXPECT_EQ(v->Title(), "PDF1 @ 100 %");
}

TEST_F(Viewer, TheAnimationCyclesThePicturesAndStopsWhenTheyAreGone)
{
    winPDFviewer* v = newViewer();
    openDocuments();
    v->pbAnimate->buttonAction();
    EXPECT_EQ(v->Timer1->mode(), fw::Timer::Mode::Multiple);
    EXPECT_EQ(v->Timer1->period(), 1000);
    EXPECT_FALSE(v->puPDFbeingViewed->isEnabled());

    const std::pair<std::shared_ptr<fw::Picture>, QString> cycle[] = {
        {engine()->getP1(), "PDF 1"},
        {engine()->getP2(), "PDF 2"},
        {engine()->getPDiff(), "Difference"},
        {engine()->getP1(), "PDF 1"}};
    for (const auto& [picture, caption] : cycle) {
        v->Timer1->fire();
        EXPECT_EQ(v->PictureViewContainer1->mDisplayPic, picture);
        EXPECT_EQ(v->PictureViewContainer1->GroupBox1->title(), caption);
        EXPECT_EQ(v->Title(), "PDF1 @ 100 %") << "the title follows the popup";
    }

    v->pbAnimate->buttonAction();
    EXPECT_EQ(v->Timer1->mode(), fw::Timer::Mode::Off);
    EXPECT_TRUE(v->puPDFbeingViewed->isEnabled());

    // Cleared while animating: the toggle goes off, as it could not be switched off later.
    v->pbAnimate->buttonAction();
    engine()->clear();
    EXPECT_FALSE(v->pbAnimate->value);
    EXPECT_EQ(v->Timer1->mode(), fw::Timer::Mode::Off);
    EXPECT_EQ(v->pbAnimate->BevelButton1->text(), "Animate");
}

TEST_F(Viewer, TheReadOutShowsWholePoints)
{
    winPDFviewer* v = newViewer();
    emit v->PictureViewContainer1->mouseMoved(100.2, 50.7);
    EXPECT_EQ(v->coordDisplay1->gaUnitsX->text().toDouble(), 100);
    EXPECT_EQ(v->coordDisplay1->gaUnitsY->text().toDouble(), 50);
}

TEST_F(Viewer, FitsAreWorkedOutFromPdf1AndTheDisplay)
{
    auto params = engine()->getRasterParams();
    params.rasterFactor = 0.5; // 36 ppi: a 612 × 792 page is 306 × 396 pixels
    engine()->setRasterParams(params);
    winPDFviewer* v = newViewer();
    EXPECT_EQ(v->zoomCtrl1->modeSetEvent(zoomCtrl::kFitPage), 0) << "no picture, no fit";
    openDocuments();
    ASSERT_EQ(engine()->getP1()->width(), 306);
    v->Show();
    v->PictureViewContainer1->resize(700 + 34, 500 + 49); // a canvas of 700 × 500
    EXPECT_EQ(v->zoomCtrl1->modeSetEvent(zoomCtrl::kFitPage), 63);
    EXPECT_EQ(v->zoomCtrl1->modeSetEvent(zoomCtrl::kFitWidth), 114);
    EXPECT_EQ(v->zoomCtrl1->modeSetEvent(zoomCtrl::kFitHeight), 63);
}

TEST_F(Viewer, TheViewMenuZoomsBeyondWhatCanBeTyped)
{
    winPDFviewer* v = newViewer();
    bringToFront(v);
    chooseMenu("View400");
    EXPECT_EQ(v->PictureViewContainer1->mScaleFactor, 4);
    EXPECT_EQ(v->Title(), "PDF1 @ 400 %");
    v->zoomCtrl1->setValue(137, false);
    EXPECT_EQ(v->Title(), "PDF1 @ 137 %");
}

TEST_F(Viewer, SynchronisedViewersTakeTheSizeAndViewOfTheOneTheUserChanged)
{
    std::vector<winPDFviewer*> viewers = {newViewer(), newViewer(), newViewer()};
    openDocuments();
    for (auto* v : viewers)
        v->Show();
    emit viewers[1]->myButton1->action(); // the chain clicked in the second viewer
    EXPECT_TRUE(app->areWindwsSynched());

    viewers[0]->resize(900, 700);
    viewers[0]->zoomCtrl1->setValue(300, false);
    emit viewers[0]->PictureViewContainer1->containerScrollEvent(250, 400);
    const auto view = viewers[0]->getRenderParams();
    EXPECT_EQ(view.scale, 3);
    EXPECT_EQ(view.hScroll, 250);
    EXPECT_EQ(view.vScroll, 400);
    for (auto* v : viewers) {
        EXPECT_EQ(v->size(), viewers[0]->size());
        EXPECT_EQ(v->getRenderParams(), view);
        EXPECT_EQ(v->Title(), "PDF1 @ 300 %");
        EXPECT_EQ(v->stLockState->text(), "Windows synched");
        EXPECT_TRUE(v->myButton1->value);
    }

    // A viewer that cannot take the size ends the round all the same.
    viewers[2]->setMaximumSize(950, 720);
    viewers[0]->zoomCtrl1->setValue(400, false);
    viewers[0]->resize(1000, 800);
    emit viewers[0]->PictureViewContainer1->containerScrollEvent(10, 10);
    EXPECT_EQ(viewers[2]->size(), QSize(950, 720));
    EXPECT_EQ(viewers[1]->getRenderParams().scale, 4);

    // Chain off: copied once more, then each viewer alone.
    emit viewers[1]->myButton1->action();
    EXPECT_FALSE(app->areWindwsSynched());
    viewers[0]->zoomCtrl1->setValue(200, false);
    EXPECT_EQ(viewers[1]->getRenderParams().scale, 4);
    EXPECT_EQ(viewers[2]->stLockState->text(), "Windows NOT synched");
}

TEST_F(Viewer, TheViewMenuActsOnTheFrontViewerWhileTheControllerIsActive)
{
    // The controller is a palette beside the viewers: it stays above them, and while it is
    // active the View menu's picture and zoom commands still reach the front viewer.
    winController* controller = winController::instance();
    controller->Show();
    EXPECT_TRUE(controller->isFloating());
    const auto activateController = [controller] {
        QApplication::setActiveWindow(controller);
        ASSERT_EQ(QApplication::activeWindow(), controller);
    };
    const auto enabledIn = [](fw::MenuBar& bar, const QString& name) {
        fw::MenuDispatch::prepare(bar);
        const auto item = bar.find(name);
        return item && item->Enabled();
    };

    // With no viewer open there is nobody to act on them, in either bar.
    activateController();
    for (const QString& name : winPDFviewer::menuCommands()) {
        EXPECT_FALSE(enabledIn(*Menu_2_0::instance(), name)) << name.toStdString();
        EXPECT_FALSE(enabledIn(*Menu::instance(), name)) << name.toStdString();
    }

    winPDFviewer* back = newViewer();
    winPDFviewer* front = newViewer();
    openDocuments();
    bringToFront(front);
    bringToFront(back);
    bringToFront(front);
    activateController();
    for (const QString& name : winPDFviewer::menuCommands()) {
        EXPECT_TRUE(front->menuHandlers().isBound(name)) << name.toStdString();
        EXPECT_TRUE(enabledIn(*Menu::instance(), name) || !Menu::instance()->find(name));
    }
    EXPECT_TRUE(enabledIn(*Menu_2_0::instance(), "ViewPDF2"));

    chooseMenu("ViewPDF2");
    EXPECT_EQ(front->PictureViewContainer1->mDisplayPic, engine()->getP2());
    EXPECT_EQ(front->Title(), "PDF2 @ 100 %");
    chooseMenu("View200");
    EXPECT_EQ(front->PictureViewContainer1->mScaleFactor, 2);
    EXPECT_EQ(front->zoomCtrl1->ComboBox1->currentText(), "200 %");
    EXPECT_EQ(front->Title(), "PDF2 @ 200 %");
    chooseMenu("ViewFitInView");
    const qint32 fit = front->zoomCtrl1->getCurrentVal();
    EXPECT_NE(fit, 200);
    EXPECT_EQ(front->Title(), QStringLiteral("PDF2 @ %1 %").arg(fit));
    // The application bar's items go the same way.
    fw::MenuDispatch::choose(*Menu::instance()->find("View300"));
    EXPECT_EQ(front->Title(), "PDF2 @ 300 %");

    // The viewer behind is untouched; brought to the front, it is the one that answers.
    EXPECT_EQ(back->Title(), "PDF1 @ 100 %");
    EXPECT_EQ(back->PictureViewContainer1->mDisplayPic, engine()->getP1());
    bringToFront(back);
    activateController();
    chooseMenu("ViewDiff");
    EXPECT_EQ(back->Title(), "Difference @ 100 %");
    EXPECT_EQ(front->Title(), "PDF2 @ 300 %");
}
