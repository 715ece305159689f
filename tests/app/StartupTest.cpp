#include "EventPump.h"
#include "FakeFeedLoader.h"
#include "PdfFixture.h"
#include "about/clsHSSUUpdater.h"
#include "app/App.h"
#include "app/AppStart.h"
#include "app/Menu.h"
#include "app/Menu_2_0.h"
#include "controller/winController.h"
#include "core/FileTypes.h"
#include "core/PluginTable.h"
#include "core/modDebug.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/base/LiveObject.h"
#include "framework/base/UnhandledException.h"
#include "framework/files/FolderItem.h"
#include "framework/files/OpenDialog.h"
#include "framework/seams/Seams.h"
#include "framework/threads/Yield.h"
#include "help/LumadocGlobals.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// clang-format off
const QStringList kMenuCommands = {
    "About",        "FileOpen", "helpCheckForUpdates", "HelpEmailBugReportComment",
    "HelpGoToWebSite", "helpSparkleUpdatePrefs", "MoveFirst", "MoveLast",
    "MoveNext",     "MovePrevious", "QVRXHelp", "ViewCloseView", "ViewNewView"};
// clang-format on

// Runs the start-up sequence as the program does (without making a second Qt application)
// and records every step and event the framework reports.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application's Open and Close read and write the settings file: keep it here.
        m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        m_seams->keyDown = [](fw::AsyncKey) { return false; };
        // The splash closes as soon as it shows, and the updater reads no network.
        m_seams->runModal = [](QWidget* window) { window->close(); };
        clsHSSUUpdater::setSetupSource([this] {
            fw::SUUpdaterSetup setup;
            setup.feedURL = QStringLiteral("https://updates.invalid/appcast.xml");
            setup.settingsFile = m_config.path() + QStringLiteral("/updates.ini");
            setup.loader = std::make_shared<FakeFeedLoader>();
            return setup;
        });
        PluginTable::setFolder(QStringLiteral(QV_PLUGIN_DIR));
        fw::Application::setEventObserver([this](const QString& e) { events.append(e); });
        AppStart::InitModules();
    }
    void TearDown() override
    {
        AppStart::FinalizeModules();
        clsHSSUUpdater::setSetupSource({});
        fw::Application::setEventObserver({});
        if (m_savedConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    }
    QStringList events;

private:
    QTemporaryDir m_config;
    QByteArray m_savedConfigHome;
    fw::SeamOverride m_seams;
};

} // namespace

TEST_F(StartupTest, ModuleInitialisationGivesTheLogAndTheHelpWindowTheirStartValues)
{
    modDebug::gDebuggingON = false;
    modDebug::subscribers.push_back(nullptr);
    LumadocGlobals::LDHelpLeft = 1;
    AppStart::InitModules();
    EXPECT_TRUE(modDebug::gDebuggingON);
    EXPECT_TRUE(modDebug::subscribers.empty());
    EXPECT_EQ(LumadocGlobals::LDHelpLeft, 75);
    EXPECT_EQ(LumadocGlobals::LDHelpWidth, 300);
}

TEST_F(StartupTest, StepsRunInOrderAndTheApplicationIsCompleteBeforeTheControllerExists)
{
    ASSERT_EQ(AppStart::Startup(), 0);
    EXPECT_EQ(events, (QStringList{"InitModules", "InitPlugins", "InitFileTypes", "NewAppInstance",
                                   "ApplicationAddMenuHandlers", "MakeDefaultView"}));
    App& app = App::instance();
    EXPECT_EQ(app.MenuBar(), Menu::instance());
    for (const auto& name : kMenuCommands)
        EXPECT_TRUE(app.menuHandlers().isBound(name)) << name.toStdString();
    ASSERT_NE(winController::existing(), nullptr);
    EXPECT_EQ(winController::existing()->Title(), "Quorvex Control");
    // The controller's Open waits for the application's Open.
    EXPECT_FALSE(winController::existing()->isOpened());
    EXPECT_FALSE(app.openDelivered());
}

TEST_F(StartupTest, EveryPluginMemberTheProgramCallsIsBoundBeforeAnyWindowExists)
{
    ASSERT_EQ(AppStart::Startup(), 0);
    for (const auto& requirement : PluginTable::requirements()) {
        for (const auto& declaration : requirement.declarations)
            EXPECT_TRUE(PluginTable::member(declaration).isBound()) << declaration.toStdString();
    }
}

TEST_F(StartupTest, AMissingBundleEndsStartUpWithOneAlertAndNoWindow)
{
    QTemporaryDir empty;
    PluginTable::setFolder(empty.path());
    fw::SeamOverride seams;
    QList<fw::MessageDialogRequest> alerts;
    seams->messageDialog = [&alerts](const fw::MessageDialogRequest& r) {
        alerts.append(r);
        return 0;
    };
    EXPECT_NE(AppStart::Startup(), 0);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].icon, fw::MessageIcon::Stop);
    const QString text = alerts[0].message + alerts[0].explanation;
    for (const char* bundle : {"comparer", "mixer", "imagefx"})
        EXPECT_TRUE(text.contains(QLatin1String(bundle))) << text.toStdString();
    EXPECT_EQ(App::registeredApp(), nullptr);
    EXPECT_EQ(winController::existing(), nullptr);
}

TEST_F(StartupTest, FileTypesAreBuiltAsRegistered)
{
    ASSERT_EQ(AppStart::Startup(), 0);
    ASSERT_TRUE(FileTypes::pPdf && FileTypes::pSpecialAny);
    EXPECT_EQ(FileTypes::pPdf->Name, "application/pdf");
    EXPECT_EQ(FileTypes::pPdf->Extensions, ".pdf");
    EXPECT_EQ(FileTypes::pPdf->MacType, "PDF");
    EXPECT_EQ(FileTypes::pPdf->MacCreator, "????");
    EXPECT_EQ(FileTypes::pSpecialAny->Name, "special/any");
    EXPECT_EQ(FileTypes::pSpecialAny->Extensions, "");
    EXPECT_EQ(FileTypes::pSpecialAny->MacType, "????");
    EXPECT_EQ(FileTypes::pSpecialAny->MacCreator, "????");
}

TEST_F(StartupTest, OpenDialogsFilteredByThePdfTypeOfferOnlyPdfFiles)
{
    ASSERT_EQ(AppStart::Startup(), 0);
    fw::SeamOverride seams;
    fw::OpenDialogRequest seen;
    seams->openDialog = [&seen](const fw::OpenDialogRequest& r) {
        seen = r;
        return QString();
    };
    EXPECT_EQ(fw::GetOpenFolderItem(QStringLiteral("application/pdf"),
                                    QStringLiteral("Select PDF file 1")),
              nullptr);
    EXPECT_EQ(seen.filterTypes, QStringList{"application/pdf"});
    EXPECT_EQ(seen.extensions, QStringList{".pdf"});
}

TEST_F(StartupTest, ApplicationOpensFirstThenTheControllerAndQuitClosesBoth)
{
    ASSERT_EQ(AppStart::Startup(), 0);
    App& app = App::instance();
    bool controllerOpenAtFirstTurn = false;
    QTimer::singleShot(0, &app, [&] {
        controllerOpenAtFirstTurn = winController::existing()->isOpened();
        app.Quit();
    });
    EXPECT_EQ(app.runEventLoop(), 0);
    EXPECT_TRUE(controllerOpenAtFirstTurn);
    const QStringList expected = {"App.Open", "winController.Open", "winController.Close",
                                  "App.Close"};
    // Other windows Open makes (the splash) come and go between these.
    QStringList ours;
    for (const auto& event : events.mid(events.indexOf("App.Open"))) {
        if (event.startsWith("App.") || event.startsWith("winController."))
            ours.append(event);
    }
    EXPECT_EQ(ours, expected);
}

TEST_F(StartupTest, ClosingTheControllerWindowQuitsTheApplication)
{
    ASSERT_EQ(AppStart::Startup(), 0);
    App& app = App::instance();
    QTimer::singleShot(0, &app, [] { winController::existing()->Close(); });
    EXPECT_EQ(app.runEventLoop(), 0);
    EXPECT_TRUE(events.contains("App.Close"));
}

TEST_F(StartupTest, FinalisationReleasesTheModuleObjects)
{
    ASSERT_EQ(AppStart::Startup(), 0);
    App& app = App::instance();
    // A whole run: the application's Open makes the settings store, the log's table and the
    // help engine.
    QTimer::singleShot(0, &app, [&app] { app.Quit(); });
    ASSERT_EQ(app.runEventLoop(), 0);
    ASSERT_NE(modGlobals::gThePrefs, nullptr);
    ASSERT_TRUE(modDebug::errorCodesDict.has_value());
    ASSERT_NE(LumadocGlobals::Lumadoc, nullptr);
    std::weak_ptr<rcXMLPrefs> store = modGlobals::gThePrefs;
    std::weak_ptr<Menu> bar = Menu::instance();
    std::weak_ptr<Menu_2_0> otherBar = Menu_2_0::instance();
    std::weak_ptr<clsPDFRasterizationManager> engine = modGlobals::thePDFManager();
    std::weak_ptr<clsHSSUUpdater> updater = clsHSSUUpdater::getSingletonInstance();
    ASSERT_EQ(clsHSSUUpdater::getSingletonInstance(), updater.lock());
    struct Receiver : ifDebugReceiver {
        void handleMessage(const QString&) override {}
    };
    const auto receiver = std::make_shared<Receiver>();
    modDebug::subscribe(receiver);

    AppStart::FinalizeModules();
    EXPECT_EQ(App::registeredApp(), nullptr);
    EXPECT_EQ(FileTypes::pPdf, nullptr);
    EXPECT_EQ(FileTypes::pSpecialAny, nullptr);
    EXPECT_TRUE(bar.expired());
    EXPECT_TRUE(otherBar.expired());
    EXPECT_EQ(winController::existing(), nullptr);
    EXPECT_EQ(modGlobals::gThePrefs, nullptr);
    EXPECT_TRUE(store.expired());
    EXPECT_TRUE(modDebug::subscribers.empty());
    EXPECT_FALSE(modDebug::errorCodesDict.has_value());
    EXPECT_TRUE(engine.expired());
    EXPECT_EQ(LumadocGlobals::Lumadoc, nullptr);
    EXPECT_TRUE(updater.expired());
    EXPECT_THROW(App::instance(), fw::NilObjectException);
}

// ---- Going down while pages are still drawn ----

namespace {

// The program as Main runs it, around pages that are still being drawn on workers when the
// user quits: once finalisation is over, nothing the run made may be left, since the exit
// handlers then destroy the bundles' worker pools and the plug-in table under anything still
// running.
class ShutdownTest : public StartupTest {
protected:
    // A page that takes a good while to draw: many overlapping rectangles over a large page.
    static pdftest::PageSpec heavyPage()
    {
        pdftest::PageSpec page;
        page.media = {0, 0, 3000, 3000};
        for (int i = 0; i < 30; ++i)
            page.rects.push_back({{0, 0, 3000, 3000}, (i % 3) / 2.0, (i % 5) / 4.0, 0.5});
        return page;
    }
    // A page whose media box is far beyond any picture the engine makes: refused at once.
    static pdftest::PageSpec absurdPage()
    {
        pdftest::PageSpec page;
        page.media = {0, 0, 5'000'000, 5'000'000};
        return page;
    }

    // Start-up, then the event loop, whose first turn opens the two documents, lets page 1
    // be compared in full (so the image-effects bundle has its pool running) and then calls
    // `then`; the loop runs until something quits; then module finalisation.
    void runProgram(const std::vector<pdftest::PageSpec>& pages1,
                    const std::vector<pdftest::PageSpec>& pages2,
                    const std::function<void(App&, clsPDFRasterizationManager&)>& then)
    {
        const auto name =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_documents = {pdftest::writeTempFile(name + "1.pdf", pdftest::makePdf(pages1)),
                       pdftest::writeTempFile(name + "2.pdf", pdftest::makePdf(pages2))};
        m_start = fw::LiveObject(QStringLiteral("ShutdownTest")).id();
        ASSERT_EQ(AppStart::Startup(), 0);
        App& app = App::instance();
        bool pageOneCompared = false;
        QTimer::singleShot(0, &app, [&] {
            const auto engine = modGlobals::thePDFManager();
            engine->setPDF1(fw::FolderItem::FromPath(m_documents[0]));
            engine->setPDF2(fw::FolderItem::FromPath(m_documents[1]));
            pageOneCompared =
                testsupport::runEventsUntil([&] { return engine->getPDiff() != nullptr; });
            if (!pageOneCompared)
                app.Quit();
            else
                then(app, *engine);
        });
        EXPECT_EQ(app.runEventLoop(), 0);
        AppStart::FinalizeModules();
        EXPECT_TRUE(pageOneCompared);
    }

    // What the run left behind: a picture or a plug-in object it made that is still alive,
    // or one of its documents still open. Work on a worker holds its page's document open
    // from the moment it is handed over, and its picture while it draws and greys it.
    QStringList leftOver() const
    {
        QStringList left;
        for (const auto& object : fw::LiveObjects::snapshot()) {
            if (object.id > m_start)
                left.append(object.className);
        }
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        for (const auto& entry : descriptors.entryInfoList(QDir::Files | QDir::System)) {
            const QString target = entry.symLinkTarget();
            if (m_documents.contains(target))
                left.append(QStringLiteral("open ") + QFileInfo(target).fileName());
        }
        return left;
    }

    QList<fw::MessageDialogRequest> alerts;
    fw::SeamOverride seams;

private:
    QStringList m_documents;
    quint64 m_start = 0;
};

} // namespace

TEST_F(ShutdownTest, QuitWhilePdf2IsDrawnAfterPdf1WasRefusedLeavesNothingRunning)
{
    seams->messageDialog = [this](const fw::MessageDialogRequest& request) {
        alerts.append(request);
        // The user quits as soon as the refusal shows; PDF 2's page is still being drawn.
        App::instance().Quit();
        return 0;
    };
    runProgram({pdftest::PageSpec{}, absurdPage()}, {pdftest::PageSpec{}, heavyPage()},
               [](App&, clsPDFRasterizationManager& engine) { engine.moveNext(); });
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message, "Page 2 could not be compared.");
    EXPECT_TRUE(alerts[0].explanation.contains("too large")) << alerts[0].explanation.toStdString();
    EXPECT_TRUE(leftOver().isEmpty()) << leftOver().join(", ").toStdString();
}

TEST_F(ShutdownTest, QuitRightAfterQuickPageTurnsLeavesNothingRunning)
{
    const std::vector<pdftest::PageSpec> pages = {pdftest::PageSpec{}, heavyPage(), heavyPage(),
                                                  heavyPage(), heavyPage()};
    runProgram(pages, pages, [](App& app, clsPDFRasterizationManager& engine) {
        for (int turn = 0; turn < 4; ++turn) {
            engine.moveNext();
            // The render thread's turn: it starts both pages and waits for them.
            fw::yieldToOtherThreads();
        }
        app.Quit();
    });
    EXPECT_TRUE(leftOver().isEmpty()) << leftOver().join(", ").toStdString();
}
