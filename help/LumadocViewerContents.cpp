// LumadocViewer: the contents list's events and the design's contents methods, which forward
// to the rows of HelpList (LDContentsRows holds how they are listed, opened and shown).

#include "help/LumadocViewer.h"

#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "help/LDContentsRows.h"

LDContentsRows& LumadocViewer::contents()
{
    if (!m_contents)
        m_contents = std::make_unique<LDContentsRows>(HelpList->rows(), IconCategory,
                                                      IconCategoryOpen, IconPage);
    return *m_contents;
}

void LumadocViewer::ListTOC(const FolderItemPtr& page)
{
    contents().ListTOC(tocxml, HelpFolder, page);
}

void LumadocViewer::HelpList_ExpandRow(int row)
{
    contents().ExpandRow(row);
}

void LumadocViewer::HelpList_CollapseRow(int row)
{
    contents().CollapseRow(row);
}

void LumadocViewer::HelpList_DoubleClick()
{
    const int row = HelpList->ListIndex();
    if (row < 0)
        return;
    // A page row is no folder: the list leaves it alone.
    HelpList->setExpanded(row, !HelpList->Expanded(row));
}

bool LumadocViewer::HelpList_CellClick(int row, int /*column*/, int /*x*/, int /*y*/)
{
    try {
        GetSelectedTopic(row, 0);
    } catch (...) {
    }
    return false;
}

void LumadocViewer::SelectListTopic(const FolderItemPtr& file)
{
    contents().SelectListTopic(tocxml, HelpFolder, file);
}

void LumadocViewer::setAllChapters(bool open)
{
    if (HelpTabs->Value() != 0)
        return;
    contents().setAllChapters(open);
}
