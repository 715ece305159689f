#pragma once
// One item of a help window's history pop-up: a page of the history with its title. Choosing
// it shows the page again in the window whose pop-up it belongs to (LoadHistoryTopic), which
// adds the page to that window's history once more; whichever window is in front plays no
// part. An item whose page file is gone by then, or whose window has closed, does nothing.
//
// Made by LumadocViewer::AddLDHistoryMenu; the window keeps the last pop-up (LDHistoryMenu)
// and with it its items. Main thread only.

#include "framework/files/FolderItem.h"
#include "framework/menus/MenuItem.h"

#include <QPointer>
#include <QString>
#include <memory>

class LumadocViewer;

class LumadocHistory : public fw::MenuItem {
public:
    LumadocHistory(const QString& title, std::shared_ptr<fw::FolderItem> file,
                   LumadocViewer* window);

protected:
    // Shows the page in the item's window; the choice counts as handled in every case.
    bool Event_Action() override;

    std::shared_ptr<fw::FolderItem> mPageFile;
    QString mPageTitle;

private:
    // Guarded: the window may close while its pop-up is still held by a caller.
    QPointer<LumadocViewer> m_window;
};
