// The unit of measure chosen in the controller reaches the pointer read-out of every viewer
// that is open, and a viewer opened later starts in it.

#include "../app/AppTestSupport.h"
#include "controller/winController.h"
#include "controls/PictureViewContainer.h"
#include "controls/contCoordinateDisplay.h"
#include "controls/gaUnitsEditField.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/controls/PopupMenu.h"
#include "viewer/winPDFviewer.h"

#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class ViewerUnits : public AppTestBase {
protected:
    // No documents, no settings store: the viewers and the controller over a fresh engine.
    void SetUp() override
    {
        AppTestBase::SetUp();
        clsPDFRasterizationManager::releaseSingletonInstance();
        app = &makeApp();
    }

    void TearDown() override
    {
        delete winController::existing();
        clsPDFRasterizationManager::releaseSingletonInstance();
        AppTestBase::TearDown();
    }

    // A new viewer with the pointer at (144, -72) points over its picture.
    winPDFviewer* viewerPointingAt144ByMinus72()
    {
        app->makeNewViewerWindow();
        winPDFviewer* v = app->viewerWindows().last();
        emit v->PictureViewContainer1->mouseMoved(144, -72);
        return v;
    }

    // The unit row chosen in the controller's units popup, as a person picks it.
    static void chooseUnit(int row)
    {
        fw::PopupMenu* units = winController::instance()->puUnits;
        units->setListIndex(row);
        emit units->activated(row);
    }

    static void expectReadOut(winPDFviewer* v, const char* label, const char* x, const char* y)
    {
        const contCoordinateDisplay* readout = v->coordDisplay1;
        EXPECT_EQ(readout->stUnits->text(), QString::fromLatin1(label)) << label;
        EXPECT_EQ(readout->gaUnitsX->text(), QString::fromLatin1(x)) << label;
        EXPECT_EQ(readout->gaUnitsY->text(), QString::fromLatin1(y)) << label;
    }

    AppProbe* app = nullptr;
};

} // namespace

TEST_F(ViewerUnits, AUnitChosenInTheControllerReachesTheReadOutOfEveryOpenViewer)
{
    chooseUnit(0);
    winPDFviewer* first = viewerPointingAt144ByMinus72();
    winPDFviewer* second = viewerPointingAt144ByMinus72();
    QPointer<winPDFviewer> third = viewerPointingAt144ByMinus72();
    for (winPDFviewer* v : {first, second, third.data()})
        expectReadOut(v, "pt.", "144.0", "-72.0");

    chooseUnit(3);
    for (winPDFviewer* v : {first, second, third.data()})
        expectReadOut(v, "mm.", "50.8", "-25.4");

    // Closing one leaves the others following the unit.
    ASSERT_TRUE(third->Close());
    chooseUnit(1);
    for (winPDFviewer* v : {first, second})
        expectReadOut(v, "", "12p", "-6p");

    // A viewer opened now starts in the unit chosen.
    chooseUnit(2);
    expectReadOut(first, "in.", "2.0", "-1.0");
    expectReadOut(second, "in.", "2.0", "-1.0");
    expectReadOut(viewerPointingAt144ByMinus72(), "in.", "2.0", "-1.0");
    EXPECT_EQ(modGlobals::thePDFManager()->getUOM(), 2);
}
