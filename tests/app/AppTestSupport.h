#pragma once
// A registered application object over fresh folders: the settings file lives in a folder of
// the test's own ($XDG_CONFIG_HOME), the Resources folder is empty, Shift is up, dialogs are
// recorded instead of shown. Everything the application made is gone again after the test.

#include "../framework/files/TempFolder.h"
#include "FakeFeedLoader.h"
#include "about/clsHSSUUpdater.h"
#include "app/App.h"
#include "app/Menu.h"
#include "app/Menu_2_0.h"
#include "core/modDebug.h"
#include "core/modGlobals.h"
#include "framework/files/SpecialFolders.h"
#include "framework/seams/Seams.h"
#include "help/LumadocGlobals.h"
#include "viewer/clsViewMenuItem.h"

#include <QDir>
#include <QPointer>
#include <QVector>
#include <memory>
#include <vector>

// The viewers' entries of one bar's View menu, in menu order.
inline std::vector<std::shared_ptr<clsViewMenuItem>> viewMenuEntries(fw::MenuBar& bar)
{
    std::vector<std::shared_ptr<clsViewMenuItem>> found;
    const auto viewMenu = bar.find("ViewMenu");
    for (int i = 0; viewMenu && i < viewMenu->Count(); ++i) {
        if (auto entry = std::dynamic_pointer_cast<clsViewMenuItem>(viewMenu->Item(i)))
            found.push_back(entry);
    }
    return found;
}

// Opens the protected lifecycle events to the tests, as the framework would deliver them.
class AppProbe : public App {
public:
    using App::Event_Activate;
    using App::Event_Close;
    using App::Event_Deactivate;
    using App::Event_Open;
};

struct RecordedDialog {
    fw::MessageIcon icon;
    QString message;
    QString explanation;
};

class AppTestBase : public TempFolder {
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        ASSERT_TRUE(QDir().mkpath(root->NativePath() + "/config"));
        qputenv("XDG_CONFIG_HOME", (root->NativePath() + "/config").toLocal8Bit());
        ASSERT_TRUE(QDir().mkpath(root->NativePath() + "/Resources"));
        resources = root->Child(QStringLiteral("Resources"));
        fw::setResourcesFolder(resources);

        m_seams->keyDown = [this](fw::AsyncKey key) {
            return key == fw::AsyncKey::Shift && shiftHeld;
        };
        m_seams->mainScreenBounds = [] { return QRect(0, 0, 1600, 1000); };
        m_seams->messageDialog = [this](const fw::MessageDialogRequest& request) {
            dialogs.append({request.icon, request.message, request.explanation});
            return 0;
        };
        // Modal windows (the splash, the about box) close as soon as they are shown, and the
        // updater reads no network and keeps its settings in the test's folder.
        m_seams->runModal = [this](QWidget* window) {
            modalTitles.append(window->windowTitle());
            window->close();
        };
        clsHSSUUpdater::releaseSingletonInstance();
        clsHSSUUpdater::setSetupSource([this] {
            fw::SUUpdaterSetup setup;
            setup.hostName = QStringLiteral("Quorvex");
            setup.hostVersion = QStringLiteral("1.0");
            setup.feedURL = QStringLiteral("https://updates.invalid/appcast.xml");
            setup.settingsFile = root->NativePath() + QStringLiteral("/config/updates.ini");
            setup.loader = feedLoader;
            return setup;
        });
    }

    void TearDown() override
    {
        if (m_app) {
            QVector<QPointer<fw::Window>> open;
            for (auto* window : m_app->windows())
                open.append(window);
            for (const auto& window : open)
                delete window.data();
        }
        m_app.reset();
        clsHSSUUpdater::releaseSingletonInstance();
        clsHSSUUpdater::setSetupSource({});
        Menu_2_0::release();
        Menu::release();
        modGlobals::gThePrefs.reset();
        modDebug::finalize();
        modDebug::gDebuggingON = true;
        LumadocGlobals::finalize();
        LumadocGlobals::initialize();
        fw::setResourcesFolder(nullptr);
        if (m_savedConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    }

    // Makes and registers the application object with its bar, as start-up does.
    template <class T = AppProbe>
    T& makeApp()
    {
        auto app = std::make_unique<T>();
        T& ref = *app;
        m_app = std::move(app);
        m_app->setMenuBar(Menu::instance());
        m_app->registerAsApplication();
        return ref;
    }

    QString settingsFilePath() const
    {
        return root->NativePath() + QStringLiteral("/config/Halvorn Systems Quorvex.plist");
    }

    std::shared_ptr<fw::FolderItem> resources;
    bool shiftHeld = false;
    QVector<RecordedDialog> dialogs;
    // Titles of the windows shown modally, in order.
    QStringList modalTitles;
    std::shared_ptr<FakeFeedLoader> feedLoader = std::make_shared<FakeFeedLoader>();

private:
    fw::SeamOverride m_seams;
    std::unique_ptr<App> m_app;
    QByteArray m_savedConfigHome;
};
