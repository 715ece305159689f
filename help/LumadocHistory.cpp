/*
 * Tests for the page file when the item is chosen, not when the pop-up is built, because the file
 * may disappear in between.
 */
#include "help/LumadocHistory.h"

#include "help/LumadocViewer.h"

LumadocHistory::LumadocHistory(const QString& title, std::shared_ptr<fw::FolderItem> file,
                               LumadocViewer* window)
    : mPageFile(std::move(file)), mPageTitle(title), m_window(window)
{
}

bool LumadocHistory::Event_Action()
{
    if (mPageFile && mPageFile->Exists()) {
        if (LumadocViewer* window = m_window.data())
            window->LoadHistoryTopic(mPageTitle, mPageFile);
    }
    return true;
}
