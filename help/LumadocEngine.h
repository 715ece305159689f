#pragma once
// The help engine: holds the settings every help window is opened with (the help book's
// folder, the home page, the title, the list side's fonts and row pictures, the options) and
// opens the help window on a page or on a search. Made once by the application's Open event
// and held in LumadocGlobals::Lumadoc; its settings do not change after the constructor.
//
// Only one help window exists at a time: each Run closes the open ones first. A window whose
// start-up checks fail (no HTML view, no help folder, a book document that cannot be read)
// has shown its alerts and is closed unseen. The engine keeps no reference to its window.
//
// The book's folder is "Help" beside the executable. Taking the book from a single archive
// file instead (the virtual-volume option) is not offered. Main thread only.
//
// Sources: LumadocEngine.cpp the settings and opening the window; LumadocEngineScript.cpp
// RunScript.

#include "framework/files/FolderItem.h"
#include "framework/graphics/Picture.h"

#include <QString>
#include <memory>

class LumadocViewer;

class LumadocEngine {
public:
    using PicturePtr = std::shared_ptr<fw::Picture>;
    using FolderItemPtr = std::shared_ptr<fw::FolderItem>;

    LumadocEngine();

    // Opens a new help window on `page`, or on the home page when `page` is null.
    void Run(const FolderItemPtr& page);
    // Opens a new help window on a full-text search for `query`.
    void Run(const QString& query);

    // Runs the decoded code of a script link of the help book in the script sandbox; a compile
    // or run-time error shows one help alert. Returns when the script has ended.
    void RunScript(const QString& code);

    // The help book's folder.
    FolderItemPtr HelpFolder;

protected:
    QString AltFont;
    bool AutoSet = false;
    QString FontName;
    int FontSize = 0;
    QString HelpTitle;
    QString HomePage;
    PicturePtr IconCategory;
    PicturePtr IconCategoryOpen;
    PicturePtr IconPage;
    bool ShowPrintButton = false;
    bool ShowSearchHighlights = false;
    bool UseFullTextSearch = false;
    bool UseVirtualVolume = false;

private:
    // Closes every open help window, then makes a new one with the engine's settings and runs
    // its start-up checks. nullptr when a check failed (the window is closed then).
    LumadocViewer* openWindow();
    // Gives a shown window the stored place and size, unless the engine leaves placing to
    // the framework.
    void placeWindow(LumadocViewer& window) const;
};
