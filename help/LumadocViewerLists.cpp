// LumadocViewer: the list side's tabs, the contents list, the search and the page history, as
// far as the page display needs them. The lists are not filled and the history keeps no
// pages yet: these calls keep their places in the page display's steps.

#include "help/LumadocViewer.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/PagePanel.h"

#include <QLineEdit>

void LumadocViewer::TabSelected(int list)
{
    HelpTabs->setValue(list);
}

void LumadocViewer::ListTOC(const FolderItemPtr& /*page*/) {}

void LumadocViewer::AddToHistory(const FolderItemPtr& /*file*/) {}

void LumadocViewer::PaintBack()
{
    BtnBack->update();
}

void LumadocViewer::PaintHistory()
{
    BtnHistory->update();
}
