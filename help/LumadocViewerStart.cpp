// LumadocViewer: the start-up checks of a new window and the reading of the book's documents.

#include "help/LumadocViewer.h"

#include "framework/controls/Canvas.h"
#include "framework/html/HTMLViewer.h"
#include "help/LDBookLoader.h"
#include "help/LumadocGlobals.h"

void LumadocViewer::CustomizeHelp()
{
    StartError = false;

    if (!LumadocGlobals::LDViewerStatus(HelpView->IsAvailable())) {
        LumadocGlobals::LDError(QStringLiteral(
            "The WebKit library required by the HTML Help Viewer is not installed."));
        StartError = true;
        return;
    }

    if (!HelpFolder || !HelpFolder->Exists() || !HelpFolder->IsDirectory()) {
        // Without a folder item at all the book would still be the one called Help.
        const QString name = HelpFolder ? HelpFolder->Name() : QStringLiteral("Help");
        LumadocGlobals::LDError(QStringLiteral("The \"") + name
                                + QStringLiteral("\" folder is missing! This folder must remain "
                                                 "in the same directory as the application."));
        StartError = true;
        return;
    }
    // The view reads pictures and follows links only inside the book.
    HelpView->setRootFolder(HelpFolder);

    centreOnMainScreen();

    SetFontName(FontName);
    SetFontSize(FontSize);
    ConfigureGraphics();

    if (ShowPrintButton) {
        BtnPrint->setVisible(true);
        BtnPrint->setEnabled(true);
    } else {
        BtnPrint->setEnabled(false);
        BtnPrint->setVisible(false);
    }

    // Both documents are read whatever the first one's outcome, so the user hears of every
    // file that is wrong at once.
    LoadTOC();
    ListIndex();
}

void LumadocViewer::LoadTOC()
{
    LDBookLoader::load(LDBookLoader::BookFile::TOC, HelpFolder, tocxml, StartError);
}
