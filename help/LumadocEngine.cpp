/*
 * Sets the help book's fixed settings once in the constructor and copies them into a fresh window
 * on each Run. Both Run overloads keep one order: openWindow closes earlier windows and checks the
 * new one, then the window is shown, given its content and finally placed. The place travels
 * through the LumadocGlobals variables, which a shown window overwrites when it closes, so the
 * next one opens where the last one stood.
 */
#include "help/LumadocEngine.h"

#include "core/ProjectPictures.h"
#include "framework/app/Application.h"
#include "framework/files/SpecialFolders.h"
#include "framework/threads/Yield.h"
#include "help/LumadocGlobals.h"
#include "help/LumadocViewer.h"

#include <QPointer>
#include <vector>

LumadocEngine::LumadocEngine()
{
    AutoSet = false;
    // The first help window of a run opens here, until a window stores its own place.
    LumadocGlobals::LDHelpWidth = 1000;
    LumadocGlobals::LDHelpHeight = 700;
    LumadocGlobals::LDHelpTop = 150;
    LumadocGlobals::LDHelpLeft = 200;
    IconCategory = ProjectPictures::bookblue();
    IconCategoryOpen = ProjectPictures::bookblueopen();
    IconPage = ProjectPictures::docwhite();
    FontName = QStringLiteral("LucidaGrande");
    AltFont = QStringLiteral("Helvetica");
    FontSize = 11;
    UseFullTextSearch = true;
    ShowSearchHighlights = true;
    ShowPrintButton = true;
    UseVirtualVolume = false;
    // Without an executable folder HelpFolder stays null, and openWindow then hands the window a
    // null home page as well.
    if (const FolderItemPtr folder = fw::executableFolder())
        HelpFolder = folder->Child(QStringLiteral("Help"));
    HomePage = QStringLiteral("Introduction.html");
    HelpTitle = QStringLiteral("Quorvex Help");
}

void LumadocEngine::Run(const FolderItemPtr& page)
{
    if (LumadocViewer* window = openWindow()) {
        window->Show();
        window->OpenPage(page);
        placeWindow(*window);
    }
}

void LumadocEngine::Run(const QString& query)
{
    if (LumadocViewer* window = openWindow()) {
        window->Show();
        window->OpenSearch(query);
        placeWindow(*window);
    }
}

LumadocViewer* LumadocEngine::openWindow()
{
    // The windows are collected first: closing one changes the application's window list,
    // and the yields let other threads open or close windows meanwhile.
    std::vector<QPointer<LumadocViewer>> open;
    if (auto* app = fw::Application::registered()) {
        for (fw::Window* window : app->windows()) {
            if (auto* viewer = qobject_cast<LumadocViewer*>(window))
                open.emplace_back(viewer);
        }
    }
    for (const QPointer<LumadocViewer>& held : open) {
        // The guarded pointer reads null once its window is destroyed, and the second test skips a
        // window that was closed during an earlier yield.
        if (LumadocViewer* viewer = held.data(); viewer != nullptr && !viewer->isClosed())
            viewer->Close();
        fw::yieldToOtherThreads();
    }

    auto* window = new LumadocViewer();
    window->UseFullTextSearch = UseFullTextSearch;
    window->ShowSearchHighlights = ShowSearchHighlights;
    window->ShowPrintButton = ShowPrintButton;
    window->IconCategory = IconCategory;
    window->IconCategoryOpen = IconCategoryOpen;
    window->IconPage = IconPage;
    window->FontName = FontName;
    window->AltFont = AltFont;
    window->FontSize = FontSize;
    window->HelpFolder = HelpFolder;
    window->setTitle(HelpTitle);
    // The engine keeps the home page as a file name, while the window wants a file, so the name is
    // resolved against the help folder here.
    window->HomePage = HelpFolder ? HelpFolder->Child(HomePage) : nullptr;

    window->CustomizeHelp();
    // The window is still hidden at this point. Closing it therefore leaves the stored place
    // alone, because storeGeometry ignores a window that was never shown.
    if (window->StartError) {
        window->Close();
        return nullptr;
    }
    return window;
}

void LumadocEngine::placeWindow(LumadocViewer& window) const
{
    if (AutoSet)
        return;
    // setGeometry measures without title bar and frame, as does the geometry() call that stores
    // these values, so the window does not creep from one opening to the next.
    window.setGeometry(LumadocGlobals::LDHelpLeft, LumadocGlobals::LDHelpTop,
                       LumadocGlobals::LDHelpWidth, LumadocGlobals::LDHelpHeight);
}
