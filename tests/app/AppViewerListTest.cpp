// The application object's list of viewer windows: where a new viewer takes its settings
// from, the keys each viewer stores under its list position, the View-menu entries of both
// bars, and the viewers following each other while synchronised.

#include "AppTestSupport.h"
#include "controls/zoomCtrl.h"
#include "core/PrefKeys.h"
#include "framework/menus/MenuDispatch.h"
#include "viewer/clsViewMenuItem.h"
#include "viewer/winPDFviewer.h"

#include <QCoreApplication>

namespace {

class AppViewerList : public AppTestBase {
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        app = &makeApp();
        // A store without a file: values live in memory only.
        modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(QStringLiteral("no/file"), false);
        // Every test here reads the viewers' entries in both bars' View menus.
        ASSERT_NE(Menu::instance()->find("ViewMenu"), nullptr);
        ASSERT_NE(Menu_2_0::instance()->find("ViewMenu"), nullptr);
    }

    static void store(const QString& key, int value) { modGlobals::gThePrefs->putPref(key, value); }
    static int stored(const QString& key)
    {
        return modGlobals::gThePrefs->getPref(key).IntegerValue();
    }

    winPDFviewer* newViewer()
    {
        app->makeNewViewerWindow();
        return app->viewerWindows().last();
    }

    // Both bars list exactly these viewers, in this order.
    static void expectEntriesFor(const std::vector<winPDFviewer*>& viewers)
    {
        for (fw::MenuBar* bar : {static_cast<fw::MenuBar*>(Menu::instance().get()),
                                 static_cast<fw::MenuBar*>(Menu_2_0::instance().get())}) {
            const auto listed = viewMenuEntries(*bar);
            ASSERT_EQ(listed.size(), viewers.size());
            for (std::size_t i = 0; i < viewers.size(); ++i)
                EXPECT_EQ(listed[i]->mMyWindow.data(), viewers[i]) << "entry " << i;
        }
    }

    AppProbe* app = nullptr;
};

// The view of a viewer zoomed to 200 % while no document is open (nothing to scroll).
modGlobals::pdfViewParams zoomedView()
{
    modGlobals::pdfViewParams view;
    view.scale = 2.0;
    return view;
}

} // namespace

TEST_F(AppViewerList, FirstViewerTakesTheSettingsOfIndexZero)
{
    store("winViewer_0_Top", 120);
    store("winViewer_0_Left", 200);
    store("winViewer_0_Width", 500);
    store("winViewer_0_Height", 400);
    store("winViewer_0_DisplayPDF", 2);
    EXPECT_EQ(app->getViewerWindowCount(), 0);
    EXPECT_EQ(app->getViewWindowCount(), 0);

    winPDFviewer* v = newViewer();
    EXPECT_EQ(v->geometry(), QRect(200, 120, 500, 400));
    EXPECT_EQ(v->mPDFBeingDisplayed, 2);
    EXPECT_EQ(v->Title(), "Difference @ 100 %");
    EXPECT_EQ(app->getViewerWindowCount(), 1);
    expectEntriesFor({v});
    EXPECT_EQ(viewMenuEntries(*Menu::instance())[0]->Text(), "View 1");
    EXPECT_EQ(viewMenuEntries(*Menu_2_0::instance())[0]->Text(), "View 1");
}

TEST_F(AppViewerList, SynchronisedNewViewerCopiesTheFirstButKeepsItsOwnPictureChoice)
{
    winPDFviewer* first = newViewer();
    first->resize(800, 620);
    first->zoomCtrl1->setValue(200, false); // as a zoom chosen by the user
    app->setSynch(true, first);
    store("winViewer_1_Width", 900);
    store("winViewer_1_Height", 800);
    store("winViewer_1_DisplayPDF", 1);

    winPDFviewer* second = newViewer();
    EXPECT_EQ(second->size(), QSize(800, 620));
    EXPECT_EQ(second->getRenderParams(), zoomedView());
    EXPECT_EQ(second->mPDFBeingDisplayed, 1);
    EXPECT_EQ(second->Title(), "PDF2 @ 200 %");
    EXPECT_EQ(viewMenuEntries(*Menu_2_0::instance())[1]->Text(), "View 2");
}

TEST_F(AppViewerList, ClosingTheFirstOfThreeMovesTheOthersUp)
{
    winPDFviewer* v0 = newViewer();
    winPDFviewer* v1 = newViewer();
    winPDFviewer* v2 = newViewer();
    EXPECT_EQ(app->getViewerWindowCount(), 3);
    EXPECT_EQ(app->getViewWindowCount(), 3);
    v1->setPDFbeingDisplayed(1);
    v2->setPDFbeingDisplayed(2);
    EXPECT_EQ(stored("winViewer_2_DisplayPDF"), 2);

    ASSERT_TRUE(v0->Close());
    EXPECT_EQ(app->viewerWindows(), (QVector<winPDFviewer*>{v1, v2}));
    expectEntriesFor({v1, v2});

    app->saveWindowProps(v1);
    app->saveWindowProps(v2);
    EXPECT_EQ(stored("winViewer_0_DisplayPDF"), 1);
    EXPECT_EQ(stored("winViewer_1_DisplayPDF"), 2);
    // The keys of index 2 stay as they were.
    EXPECT_TRUE(modGlobals::gThePrefs->hasPref("winViewer_2_DisplayPDF"));

    winPDFviewer* v3 = newViewer();
    EXPECT_EQ(v3->mPDFBeingDisplayed, 2);
    EXPECT_EQ(viewMenuEntries(*Menu::instance())[2]->Text(), "View 3");
    expectEntriesFor({v1, v2, v3});
}

// Two viewers showing the same picture at the same zoom carry the same title: closing one
// must take its own entry, not the other's.
TEST_F(AppViewerList, ClosingOneOfTwoEquallyTitledViewersRemovesItsOwnEntry)
{
    winPDFviewer* stays = newViewer();
    winPDFviewer* closes = newViewer();
    // As the enabling pass does: entries carry their viewer's title.
    for (fw::MenuBar* bar : {static_cast<fw::MenuBar*>(Menu::instance().get()),
                             static_cast<fw::MenuBar*>(Menu_2_0::instance().get())}) {
        for (const auto& entry : viewMenuEntries(*bar))
            entry->setText(entry->mMyWindow->Title());
    }
    ASSERT_EQ(stays->Title(), closes->Title());

    ASSERT_TRUE(closes->Close());
    expectEntriesFor({stays});
}

TEST_F(AppViewerList, AViewerNotInTheListChangesNothing)
{
    winPDFviewer* listed = newViewer();
    auto* stranger = new winPDFviewer(nullptr);
    stranger->setPDFbeingDisplayed(2);
    app->closeWindow(stranger);
    EXPECT_EQ(app->viewerWindows(), (QVector<winPDFviewer*>{listed}));
    EXPECT_EQ(stored("winViewer_0_DisplayPDF"), 0);
    expectEntriesFor({listed});
}

TEST_F(AppViewerList, ClosingTheActiveViewerClearsTheActiveWindow)
{
    winPDFviewer* v0 = newViewer();
    winPDFviewer* v1 = newViewer();
    app->activeWindow = v1;
    ASSERT_TRUE(v0->Close());
    EXPECT_EQ(app->activeWindow.data(), v1);
    ASSERT_TRUE(v1->Close());
    EXPECT_EQ(app->activeWindow.data(), nullptr);
}

TEST_F(AppViewerList, WithoutASettingsStoreANewViewerShowsPdf1)
{
    modGlobals::gThePrefs.reset();
    winPDFviewer* v = newViewer();
    EXPECT_EQ(v->mPDFBeingDisplayed, 0);
    EXPECT_EQ(v->Title(), "PDF1 @ 100 %");
    expectEntriesFor({v});
}

TEST_F(AppViewerList, SetSynchOffStillCopiesOnceAndLaterChangesStayPut)
{
    winPDFviewer* v0 = newViewer();
    winPDFviewer* v1 = newViewer();
    v0->resize(820, 600);
    app->setSynch(false, v0);
    EXPECT_FALSE(app->areWindwsSynched());
    EXPECT_EQ(v1->size(), QSize(820, 600));

    v0->zoomCtrl1->setValue(200, false); // as a zoom chosen by the user
    EXPECT_NE(v1->getRenderParams(), zoomedView());
}

// A synchronised change copies each viewer once and ends: the resizes the copying makes come
// back as the other viewers' own resize events and must not copy their older view back.
TEST_F(AppViewerList, ASynchronisedResizeEndsWithEveryViewerLikeTheOneTheUserChanged)
{
    std::vector<winPDFviewer*> viewers = {newViewer(), newViewer(), newViewer()};
    viewers[1]->resize(790, 500);
    viewers[2]->resize(800, 520);
    for (auto* v : viewers)
        v->Show();
    winPDFviewer* changed = viewers[0];
    // Zoomed while the viewers did not follow each other.
    changed->zoomCtrl1->setValue(200, false); // as a zoom chosen by the user
    changed->resize(900, 640);

    app->setSynch(true, changed);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    for (auto* v : viewers) {
        EXPECT_EQ(v->size(), QSize(900, 640));
        EXPECT_EQ(v->getRenderParams(), zoomedView());
    }
}

TEST_F(AppViewerList, ChoosingAnEntryBringsItsViewerForwardAndAClosedOneDoesNothing)
{
    winPDFviewer* v = newViewer();
    const auto entry = viewMenuEntries(*Menu_2_0::instance())[0];
    fw::MenuDispatch::choose(*entry);
    EXPECT_TRUE(v->isVisible());

    // An entry that outlives its viewer.
    auto orphan = std::make_shared<clsViewMenuItem>(new winPDFviewer(nullptr), "View 9");
    delete orphan->mMyWindow.data();
    EXPECT_FALSE(fw::MenuDispatch::choose(*orphan));
}

TEST_F(AppViewerList, RenderChangesReachEveryViewer)
{
    winPDFviewer* v0 = newViewer();
    winPDFviewer* v1 = newViewer();
    v0->setTitle("stale");
    v1->setTitle("stale");
    app->notifyRenderChange();
    EXPECT_EQ(v0->Title(), "PDF1 @ 100 %");
    EXPECT_EQ(v1->Title(), "PDF1 @ 100 %");
}
