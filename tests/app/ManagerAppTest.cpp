// The engine with a real application object: the first rendering opens a viewer, and the
// application's Close event lets the engine store its settings before the file is written.

#include "AppTestSupport.h"
#include "ManagerTestSupport.h"
#include "core/PrefKeys.h"

using namespace enginetest;

namespace {

class ManagerWithApp : public AppTestBase {
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        script() = ThreadScript{};
        clsPDFRasterizationManager::releaseSingletonInstance();
        clsPDFRasterizationManager::setThreadFactories(
            [] { return std::make_shared<ScriptedRenderThread>(); },
            [] { return std::make_shared<ScriptedCheckThread>(); });
    }

    void TearDown() override
    {
        clsPDFRasterizationManager::releaseSingletonInstance();
        clsPDFRasterizationManager::setThreadFactories({}, {});
        AppTestBase::TearDown();
    }
};

} // namespace

TEST_F(ManagerWithApp, TheFirstRenderingOpensExactlyOneViewer)
{
    AppProbe& app = makeApp();
    modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(QStringLiteral("no/file"), false);
    auto engine = modGlobals::thePDFManager();
    ASSERT_NE(engine, nullptr);

    // One document: no rendering, so no viewer either.
    engine->setPDF1(pdfWithPages(QStringLiteral("pages4.pdf"), 4));
    EXPECT_EQ(app.getViewerWindowCount(), 0);

    engine->setPDF2(pdfWithPages(QStringLiteral("pages4.pdf"), 4));
    EXPECT_EQ(app.getViewerWindowCount(), 1);
    engine->setPage(2);
    engine->moveNext();
    ASSERT_TRUE(pumpUntil([&] { return engine->getNumDiffPixels() == renderCountFor(3); }));
    EXPECT_EQ(app.getViewerWindowCount(), 1);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(ManagerWithApp, CloseStoresTheEngineSettingsInTheFile)
{
    AppProbe& app = makeApp();
    modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(false);
    auto engine = modGlobals::thePDFManager();
    auto p = engine->getRasterParams();
    p.toleranceVal = 0;
    p.diffColor = fw::Color(0x336699);
    p.pdfBoxIndex = 3;
    engine->setRasterParams(p);
    app.Event_Close();
    ASSERT_TRUE(dialogs.isEmpty());

    // What a restart reads: the file as written, a tolerance of 0 included.
    modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(false);
    EXPECT_EQ(modGlobals::gThePrefs->getPref(PrefKeys::diffColorG).IntegerValue(), 0x66);
    clsPDFRasterizationManager::releaseSingletonInstance();
    const auto back = modGlobals::thePDFManager()->getRasterParams();
    EXPECT_EQ(back.toleranceVal, 0.0);
    EXPECT_EQ(back.diffColor, fw::Color(0x336699));
    EXPECT_EQ(back.pdfBoxIndex, 3);
}
