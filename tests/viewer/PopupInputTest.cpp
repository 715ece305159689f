// What the wheel, the space bar and the mouse zooms do around the popups of the controller and
// the viewers, over the real engine and application object: the wheel over a popup changes no
// setting, the space bar over the picture gives the hand tool whichever popup has the focus,
// and a zoom made with the mouse reaches the zoom box, the title and the chained viewers.

#include "InputEvents.h"
#include "ViewerAppFixture.h"
#include "controls/PictureViewContainer.h"
#include "controls/contPageSelector.h"
#include "controls/gaUnitsContainer.h"
#include "controls/myButton.h"
#include "controls/zoomCtrl.h"
#include "core/PixelInt.h"
#include "framework/controls/PopupMenu.h"
#include "framework/controls/ScrollCanvas.h"
#include "framework/seams/KeyTracker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>
#include <vector>

namespace {

class PopupInput : public ViewerAppFixture {
protected:
    void SetUp() override
    {
        ViewerAppFixture::SetUp();
        seams->focusWindowItself = [](QWidget*) {};
    }

    // A viewer shown on the screen, so the pointer can be over its picture.
    winPDFviewer* newShownViewer()
    {
        winPDFviewer* v = newViewer();
        v->Show();
        return v;
    }

    // Two documents of three blank pages each, opened in the controller, on their first page.
    static void openDocuments()
    {
        ViewerAppFixture::openDocuments(OpenIn::Controller, Pdf2::LikePdf1);
    }

    // Lets the renderings and notifications that are under way end.
    static void settle()
    {
        testsupport::runEventsUntil([] { return false; }, std::chrono::milliseconds(100));
    }

    // The space bar pressed or released, delivered as the keyboard does: to the focus widget.
    static void spaceBar(QEvent::Type type)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        testsupport::keyToFocus(type, Qt::Key_Space, QStringLiteral(" "));
    }

    static void mouse(fw::ScrollCanvas* canvas, QEvent::Type type, QPoint at)
    {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
};

// Everything a popup of the controller or a viewer could change.
struct Settings {
    modGlobals::pdfRasterizationParams record;
    qint32 pages = 0; // the pages compared, which the start pages decide
    qint32 page = 0;
    std::vector<double> margins;
    int units = 0;
    int picture = 0;
    qint32 zoom = 0;
    double scale = 0;
    std::vector<int> rows;
};

} // namespace

TEST_F(PopupInput, TheWheelOverAPopupChangesNoSetting)
{
    openDocuments();
    winController& controller = *winController::instance();
    engine()->setPage(2);
    winPDFviewer* viewer = newShownViewer();
    ASSERT_TRUE(controller.puStart1->ListCount() > 1);
    // Page 2 is shown by both windows only once its rendering has handed back, which on a
    // loaded machine takes longer than a settle: the settings are read after that.
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        const int row = engine()->getCurrentPage() - 1;
        return controller.contPageSelector1->puPage->ListIndex() == row
               && viewer->contPageSelector1->puPage->ListIndex() == row;
    }));

    const std::vector<std::pair<const char*, fw::PopupMenu*>> popups = {
        {"Res.", controller.puRes},
        {"Box", controller.puBox},
        {"Mode", controller.puMode},
        {"Apply...", controller.puApplyIgnore},
        {"Units", controller.puUnits},
        {"Start Page 1", controller.puStart1},
        {"Start Page 2", controller.puStart2},
        {"controller's page navigator", controller.contPageSelector1->puPage},
        {"viewer's page navigator", viewer->contPageSelector1->puPage},
        {"viewer's picture", viewer->puPDFbeingViewed},
        {"zoom box", viewer->zoomCtrl1->ComboBox1},
    };
    // Margins typed but not applied, which a pick of "Apply..." would overwrite.
    controller.gaUnitsIgnoreLeft->setValueInPoints(18, false);
    controller.gaUnitsIgnoreTop->setValueInPoints(9, false);
    const auto settings = [&] {
        Settings now{engine()->getRasterParams(),
                     engine()->getNumPages(),
                     engine()->getCurrentPage(),
                     {},
                     controller.puUnits->ListIndex(),
                     viewer->mPDFBeingDisplayed,
                     viewer->zoomCtrl1->getCurrentVal(),
                     viewer->getRenderParams().scale,
                     {}};
        for (gaUnitsContainer* field :
             {controller.gaUnitsIgnoreLeft, controller.gaUnitsIgnoreRight,
              controller.gaUnitsIgnoreTop, controller.gaUnitsIgnoreBottom})
            now.margins.push_back(field->getValueInPoints());
        for (const auto& popup : popups)
            now.rows.push_back(popup.second->ListIndex());
        return now;
    };
    for (const auto& [name, popup] : popups) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(popup->isEnabled());
        ASSERT_GT(popup->ListCount(), 1);
        settle();
        const Settings before = settings();
        std::vector<QWidget*> under = {popup};
        if (popup->lineEdit() != nullptr)
            under.push_back(popup->lineEdit());
        for (QWidget* widget : under) {
            for (const int angle : {-120, -120, 120, 120, 120})
                EXPECT_FALSE(testsupport::wheelNotch(widget, angle)) << "the wheel passes on";
        }
        settle();
        const Settings after = settings();
        EXPECT_TRUE(after.record == before.record);
        EXPECT_EQ(after.pages, before.pages);
        EXPECT_EQ(after.page, before.page);
        EXPECT_EQ(after.margins, before.margins);
        EXPECT_EQ(after.units, before.units);
        EXPECT_EQ(after.picture, before.picture);
        EXPECT_EQ(after.zoom, before.zoom);
        EXPECT_EQ(after.scale, before.scale);
        EXPECT_EQ(after.rows, before.rows);
    }
}

TEST_F(PopupInput, TheSpaceBarOverThePictureGivesTheHandToolWhicheverPopupHasTheFocus)
{
    // The space bar read as the program reads it, from the keys seen.
    seams->keyDown = [](fw::AsyncKey key) {
        return key == fw::AsyncKey::Space && fw::KeyTracker::instance()->isDown(Qt::Key_Space);
    };
    openDocuments();
    winPDFviewer* viewer = newShownViewer();
    QApplication::setActiveWindow(viewer);
    ASSERT_TRUE(viewer->isActiveWindow());
    viewer->zoomCtrl1->setValue(300, false);
    PictureViewContainer* view = viewer->PictureViewContainer1;
    fw::ScrollCanvas* canvas = view->Canvas1;
    std::vector<fw::CursorKind> viewCursor;
    seams->setWidgetCursor = [&](QWidget* widget, fw::CursorKind kind) {
        if (widget == view)
            viewCursor.push_back(kind);
    };

    const std::vector<std::pair<const char*, QWidget*>> focused = {
        {"page navigator", viewer->contPageSelector1->puPage},
        {"picture popup", viewer->puPDFbeingViewed},
        {"zoom box", viewer->zoomCtrl1->ComboBox1},
    };
    for (const auto& [name, popup] : focused) {
        SCOPED_TRACE(name);
        viewer->zoomCtrl1->setValue(300, false);
        view->doScroll(0, 0);
        const qint32 page = engine()->getCurrentPage();
        const int picture = viewer->mPDFBeingDisplayed;
        popup->setFocus();
        ASSERT_TRUE(popup->hasFocus());
        QCursor::setPos(canvas->mapToGlobal(QPoint(300, 200)));

        viewCursor.clear();
        spaceBar(QEvent::KeyPress);
        // The view shows the open hand at once, before any mouse event.
        EXPECT_EQ(viewCursor, std::vector<fw::CursorKind>{fw::CursorKind::HandOpen});
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                         true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeat);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no list opened";
        EXPECT_TRUE(fw::seams().keyDown(fw::AsyncKey::Space));
        // The hand holds the picture: a drag up and left scrolls the view down and right.
        mouse(canvas, QEvent::MouseButtonPress, QPoint(300, 200));
        mouse(canvas, QEvent::MouseMove, QPoint(250, 120));
        mouse(canvas, QEvent::MouseButtonRelease, QPoint(250, 120));
        EXPECT_EQ(QPoint(view->getParams().hScroll, view->getParams().vScroll), QPoint(50, 80));
        EXPECT_EQ(viewer->zoomCtrl1->getCurrentVal(), 300) << "no zoom";
        viewCursor.clear();
        spaceBar(QEvent::KeyRelease);
        EXPECT_FALSE(fw::seams().keyDown(fw::AsyncKey::Space));
        EXPECT_EQ(viewCursor, std::vector<fw::CursorKind>{fw::CursorKind::Standard})
            << "the window ends the open hand";
        EXPECT_TRUE(popup->hasFocus());
        EXPECT_EQ(engine()->getCurrentPage(), page);
        EXPECT_EQ(viewer->mPDFBeingDisplayed, picture);
    }

    // With the pointer away from the picture the focused popup has the key as ever.
    viewer->puPDFbeingViewed->setFocus();
    QCursor::setPos(canvas->mapToGlobal(QPoint(-300, -300)));
    spaceBar(QEvent::KeyPress);
    EXPECT_EQ(QApplication::activePopupWidget(), viewer->puPDFbeingViewed->view()->window());
    viewer->puPDFbeingViewed->hidePopup();
    spaceBar(QEvent::KeyRelease);
}

TEST_F(PopupInput, MouseZoomsReachTheZoomBoxTheTitleAndTheChainedViewers)
{
    openDocuments();
    std::vector<winPDFviewer*> viewers = {newShownViewer(), newShownViewer(), newShownViewer()};
    winPDFviewer* zoomed = viewers[0];
    fw::ScrollCanvas* canvas = zoomed->PictureViewContainer1->Canvas1;
    const auto expectEverywhere = [&](const std::vector<winPDFviewer*>& which, qint32 percent) {
        for (winPDFviewer* v : which) {
            EXPECT_EQ(v->zoomCtrl1->getCurrentVal(), percent);
            EXPECT_EQ(v->zoomCtrl1->ComboBox1->currentText(), QStringLiteral("%1 %").arg(percent));
            EXPECT_EQ(v->Title(), QStringLiteral("PDF1 @ %1 %").arg(percent));
            EXPECT_DOUBLE_EQ(v->getRenderParams().scale, percent / 100.0);
        }
    };

    // Alone: a click zooms one step, only this viewer.
    mouse(canvas, QEvent::MouseButtonPress, QPoint(300, 200));
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(300, 200));
    expectEverywhere({zoomed}, 125);
    expectEverywhere({viewers[1], viewers[2]}, 100);

    // Chained: the click and the marquee reach every viewer.
    emit viewers[1]->myButton1->action();
    ASSERT_TRUE(app->areWindwsSynched());
    expectEverywhere(viewers, 100); // all took the view of the viewer whose chain was clicked
    mouse(canvas, QEvent::MouseButtonPress, QPoint(300, 200));
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(301, 202));
    expectEverywhere(viewers, 125);

    mouse(canvas, QEvent::MouseButtonPress, QPoint(100, 100));
    mouse(canvas, QEvent::MouseMove, QPoint(200, 150));
    mouse(canvas, QEvent::MouseMove, QPoint(300, 200));
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(300, 200));
    const double marquee =
        std::min(std::min(canvas->width() / 200.0, canvas->height() / 100.0) * 1.25,
                 PictureViewContainer::kMaxMarqueeScale);
    expectEverywhere(viewers, pixelInt(marquee * 100));
    const auto view = zoomed->getRenderParams();
    for (winPDFviewer* v : viewers)
        EXPECT_EQ(v->getRenderParams(), view);
}
