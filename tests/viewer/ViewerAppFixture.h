#pragma once
// The fixture of the viewer tests that run over the real engine, bundles and application
// object: a fresh engine, the application with its menu handlers, a settings store that is
// never written, and no cursor changes. Tests open viewers with newViewer().

#include "../app/AppTestSupport.h"
#include "RenderTestSupport.h"

#include "app/AppStart.h"
#include "core/rcXMLPrefs.h"
#include "engine/clsPDFRasterizationManager.h"
#include "viewer/winPDFviewer.h"

#include <gtest/gtest.h>

class ViewerAppFixture : public AppTestBase {
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        // Pages are drawn and compared through the program's bundles.
        ASSERT_TRUE(rendertest::bundlesLoaded());
        clsPDFRasterizationManager::releaseSingletonInstance();
        app = &makeApp();
        AppStart::ApplicationAddMenuHandlers();
        modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(QStringLiteral("no/file"), false);
        seams->setCursor = [](fw::CursorKind) {};
    }

    void TearDown() override
    {
        clsPDFRasterizationManager::releaseSingletonInstance();
        AppTestBase::TearDown();
    }

    static std::shared_ptr<clsPDFRasterizationManager> engine() { return modGlobals::thePDFManager(); }

    winPDFviewer* newViewer()
    {
        app->makeNewViewerWindow();
        return app->viewerWindows().last();
    }

    AppProbe* app = nullptr;
    fw::SeamOverride seams;
};
