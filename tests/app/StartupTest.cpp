#include "app/App.h"
#include "app/AppStart.h"
#include "app/Menu.h"
#include "controller/winController.h"
#include "core/FileTypes.h"
#include "core/PluginTable.h"
#include "core/modDebug.h"
#include "core/modGlobals.h"
#include "framework/base/UnhandledException.h"
#include "framework/files/OpenDialog.h"
#include "framework/seams/Seams.h"
#include "help/LumadocGlobals.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QStringList kMenuCommands = {
    "About",        "FileOpen", "helpCheckForUpdates", "HelpEmailBugReportComment",
    "HelpGoToWebSite", "helpSparkleUpdatePrefs", "MoveFirst", "MoveLast",
    "MoveNext",     "MovePrevious", "QVRXHelp", "ViewCloseView", "ViewNewView"};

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
        PluginTable::setFolder(QStringLiteral(QV_PLUGIN_DIR));
        fw::Application::setEventObserver([this](const QString& e) { events.append(e); });
        AppStart::InitModules();
    }
    void TearDown() override
    {
        AppStart::FinalizeModules();
        fw::Application::setEventObserver({});
        modGlobals::gThePrefs.reset();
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
    EXPECT_EQ(events, (QStringList{"InitModules", "InitPlugins", "InitFileTypes",
                                   "NewAppInstance", "ApplicationAddMenuHandlers",
                                   "MakeDefaultView"}));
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
    std::weak_ptr<Menu> bar = Menu::instance();
    AppStart::FinalizeModules();
    EXPECT_EQ(App::registeredApp(), nullptr);
    EXPECT_EQ(FileTypes::pPdf, nullptr);
    EXPECT_EQ(FileTypes::pSpecialAny, nullptr);
    EXPECT_TRUE(bar.expired());
    EXPECT_EQ(winController::existing(), nullptr);
    EXPECT_THROW(App::instance(), fw::NilObjectException);
}
