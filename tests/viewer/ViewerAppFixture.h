#pragma once
// The fixture of the viewer tests that run over the real engine, bundles and application
// object: a fresh engine, the application with its menu handlers, a settings store that is
// never written, and no cursor changes. Tests open viewers with newViewer() and two small
// documents with openDocuments().

#include "../app/AppTestSupport.h"
#include "../support/EventPump.h"
#include "../support/PdfFixture.h"
#include "RenderTestSupport.h"
#include "app/AppStart.h"
#include "controller/winController.h"
#include "core/rcXMLPrefs.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/files/FolderItem.h"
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

    static std::shared_ptr<clsPDFRasterizationManager> engine()
    {
        return modGlobals::thePDFManager();
    }

    winPDFviewer* newViewer()
    {
        app->makeNewViewerWindow();
        return app->viewerWindows().last();
    }

    // Where openDocuments opens the documents: in the engine itself, or in the controller as
    // a person opens them there.
    enum class OpenIn { Engine, Controller };
    // What PDF 2 holds beside PDF 1's three blank pages.
    enum class Pdf2 { LikePdf1, SquareOnPage2 };

    // Two documents of three pages, one.pdf and two.pdf, on their first page once its
    // pictures are there.
    static void openDocuments(OpenIn where, Pdf2 pdf2)
    {
        std::vector<pdftest::PageSpec> pages(3);
        const QString one = pdftest::writeTempFile("one.pdf", pdftest::makePdf(pages));
        if (pdf2 == Pdf2::SquareOnPage2)
            pages[1].rects.push_back({{100, 500, 40, 40}, 0, 0, 0});
        const QString two = pdftest::writeTempFile("two.pdf", pdftest::makePdf(pages));
        if (where == OpenIn::Controller) {
            winController* controller = winController::instance();
            controller->ensureOpened();
            controller->loadPDF1(fw::FolderItem::FromPath(one));
            controller->loadPDF2(fw::FolderItem::FromPath(two));
        } else {
            engine()->setPDF1(fw::FolderItem::FromPath(one));
            engine()->setPDF2(fw::FolderItem::FromPath(two));
        }
        ASSERT_TRUE(testsupport::runEventsUntil([] { return engine()->getPDiff() != nullptr; }));
    }

    AppProbe* app = nullptr;
    fw::SeamOverride seams;
};
