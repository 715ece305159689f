#pragma once
// A help window on the example book, made the way the engine makes one: settings copied in,
// start-up checks run, shown at a given size. Alerts, the installed fonts and URL opening are
// replaced; windows left open are destroyed after each test.

#include "AlertSink.h"
#include "EventPump.h"
#include "ExampleHelpBook.h"
#include "framework/files/SpecialFolders.h"
#include "framework/seams/Seams.h"
#include "help/LumadocViewer.h"

#include <QApplication>
#include <QPointer>

class HelpWindowFixture : public ExampleHelpBook {
public:
    void SetUp() override
    {
        ExampleHelpBook::SetUp();
        fw::setResourcesFolder(fw::FolderItem::FromPath(QStringLiteral(QV_BUILT_RESOURCES)));
        fonts = {QStringLiteral("DejaVu Sans"), QStringLiteral("Helvetica")};
        m_seams->installedFonts = [this] { return fonts; };
        // A desktop's screen: the framework pulls a window wholly onto the main screen, and
        // these windows are larger than the offscreen platform's 800 × 600 one.
        m_seams->mainScreenBounds = [] { return QRect(0, 0, 1920, 1200); };
        m_seams->openURL = [this](const QString& url) {
            opened << url;
            return true;
        };
    }

    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<LumadocViewer*>(widget) != nullptr)
                delete widget;
        }
        fw::setResourcesFolder(nullptr);
    }

    // A started help window on the example book, shown at width × height.
    LumadocViewer* openWindow(int width = 1000, int height = 700)
    {
        auto* window = new LumadocViewer();
        window->HelpFolder = helpFolder;
        window->HomePage = helpFolder->Child(QStringLiteral("Introduction.html"));
        window->FontName = QStringLiteral("LucidaGrande");
        window->AltFont = QStringLiteral("Helvetica");
        window->FontSize = 11;
        window->ShowPrintButton = true;
        window->CustomizeHelp();
        window->Show();
        window->resizeFromCode(QSize(width, height));
        return window;
    }

    AlertSink alerts;
    QStringList fonts;
    QStringList opened; // addresses handed to the system

private:
    fw::SeamOverride m_seams;
};
