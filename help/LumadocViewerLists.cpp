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

QString LumadocViewer::SearchHighlight(const QString& /*searchText*/, const FolderItemPtr& /*file*/)
{
    // Without a highlighted copy the page is shown as it is.
    return QString();
}

void LumadocViewer::OpenSearch(const QString& query)
{
    TabSelected(2);
    SearchField->setText(query);
}
