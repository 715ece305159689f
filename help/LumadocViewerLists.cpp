// LumadocViewer: the search, as far as the page display needs it. The search list is not
// filled yet: these calls keep their places in the page display's steps.

#include "help/LumadocViewer.h"

#include <QLineEdit>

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
