// LumadocViewer: the contents list. It is built from the table of contents with every chapter
// closed; a chapter's entries are read from its element each time it opens and go when it
// closes. Showing a page from outside the list rebuilds it and opens exactly the chapters
// above the page's entry, which is selected.
//
// A contents row: the shown text is the entry's name; cell 1 its locator ("helpbook/
// chapter[2]/page[1]"), cell 2 "chapter" or "page", cell 3 a page's source; the tag of cell 1
// of a chapter row is the chapter's element. FirstRow and RowsAdded are the range of rows in
// which SelectListDig seeks the next name; each opening stores its number of rows in RowsAdded.

#include "help/LumadocViewer.h"

#include "framework/base/UnhandledException.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/threads/Yield.h"
#include "framework/xml/XmlException.h"
#include "help/LDTocFailure.h"
#include "help/LDTocQuery.h"
#include "help/LumadocGlobals.h"

namespace {

const QString kChapter = QStringLiteral("chapter");
const QString kPage = QStringLiteral("page");

bool named(const QDomNode& node, const QString& name)
{
    return node.nodeName().compare(name, Qt::CaseInsensitive) == 0;
}

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A chapter row keeps its element in the tag of cell 1.
fw::Variant chapterTag(const QDomElement& chapter)
{
    return fw::Variant::FromObject(std::make_shared<QDomElement>(chapter));
}

// A name as one piece of the walk's name path: its own "/" must not split it.
QString namePiece(const QDomNode& node)
{
    return node.toElement().attribute(QStringLiteral("name")).replace(
        QLatin1Char('/'), QLatin1String("%2f"));
}

// Adds the row of one entry of the table of contents below `locator` and counts it; other
// children are skipped. Returns whether a row was added.
bool addTocEntry(fw::ListBox& list, const QDomNode& child, const QString& locator, int& chapters,
                 int& pages, const LumadocViewer& viewer)
{
    const QDomElement entry = child.toElement();
    const QString name = entry.attribute(QStringLiteral("name"));
    if (!entry.isNull() && named(entry, kChapter)) {
        list.AddFolder(name);
        const int row = list.LastIndex();
        list.setRowPicture(row, viewer.IconCategory);
        list.setCell(row, 1, locator + QStringLiteral("/chapter[%1]").arg(++chapters));
        list.setCellTag(row, 1, chapterTag(entry));
        list.setCell(row, 2, kChapter);
        return true;
    }
    if (!entry.isNull() && named(entry, kPage)) {
        list.AddRow(name);
        const int row = list.LastIndex();
        list.setRowPicture(row, viewer.IconPage);
        list.setCell(row, 1, locator + QStringLiteral("/page[%1]").arg(++pages));
        list.setCell(row, 2, kPage);
        list.setCell(row, 3, entry.attribute(QStringLiteral("source")));
        return true;
    }
    return false;
}

// Shows the alert for a failure while reading the table of contents, unless it is dropped.
void reportTocFailure(const std::exception_ptr& failure, LDTocFailure::Reader reader,
                      int index = 0)
{
    if (const auto text = LDTocFailure::explanation(failure, reader, index))
        LumadocGlobals::LDError(*text);
}

QDomElement rootOf(const std::shared_ptr<fw::XmlDocument>& toc)
{
    if (!toc || toc->IsEmpty())
        throw fw::NilObjectException(QStringLiteral("There is no table of contents."));
    return toc->DocumentElement();
}

} // namespace

void LumadocViewer::ListTOC(const FolderItemPtr& page)
{
    int index = 0;
    try {
        HelpList->DeleteAllRows();
        HelpList->setColumnCount(1);
        int chapters = 0;
        int pages = 0;
        for (QDomNode child = rootOf(tocxml).firstChild(); !child.isNull();
             child = child.nextSibling(), ++index) {
            addTocEntry(*HelpList, child, QStringLiteral("helpbook"), chapters, pages, *this);
            fw::yieldToOtherThreads();
        }
    } catch (...) {
        reportTocFailure(std::current_exception(), LDTocFailure::Reader::Listing, index);
        return;
    }
    SelectListTopic(page);
}

int LumadocViewer::ListTOCFolder(const QDomElement& node, const QString& locator, int /*row*/)
{
    int added = 0;
    int index = 0;
    try {
        // Rows added while the chapter opens become its children: the n-th stands at row + n.
        int chapters = 0;
        int pages = 0;
        for (QDomNode child = node.firstChild(); !child.isNull();
             child = child.nextSibling(), ++index) {
            if (addTocEntry(*HelpList, child, locator, chapters, pages, *this))
                ++added;
            fw::yieldToOtherThreads();
        }
    } catch (...) {
        reportTocFailure(std::current_exception(), LDTocFailure::Reader::Listing, index);
        return 0;
    }
    return added;
}

void LumadocViewer::HelpList_ExpandRow(int row)
{
    try {
        HelpList->setRowPicture(row, IconCategoryOpen);
        const QString locator = HelpList->Cell(row, 1);
        const fw::Variant tag = HelpList->CellTag(row, 1);
        if (tag.IsNil())
            return;
        const auto chapter = std::static_pointer_cast<QDomElement>(tag.ObjectValue());
        if (!chapter)
            throw fw::RuntimeException(QStringLiteral("The chapter row's tag is no element."));
        RowsAdded = ListTOCFolder(*chapter, locator, row);
    } catch (const fw::XmlException&) {
        LumadocGlobals::LDError(QStringLiteral(
            "Lumadoc cannot read the XMLNode for this Chapter. Please make sure that ldtoc.xml "
            "is a valid XML file that is compatible with Lumadoc's TOC format."));
    } catch (...) {
        LumadocGlobals::LDError(
            QStringLiteral("An error occurred in Lumadoc's HelpList.ExpandRow event."));
    }
}

void LumadocViewer::HelpList_CollapseRow(int row)
{
    // The list has removed the chapter's rows; the next opening reads them anew.
    HelpList->setRowPicture(row, IconCategory);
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
    FirstRow = 0;
    RowsAdded = FirstRow + HelpList->ListCount() - 1;
    try {
        rootOf(tocxml);
        const QDomElement entry = LDTocQuery::entryOfShownFile(*tocxml, HelpFolder, file);
        if (entry.isNull())
            return;
        // The names from the outermost chapter down to the page.
        QString namePath = namePiece(entry);
        QDomNode current = entry;
        while (!named(current.parentNode(), QStringLiteral("helpbook"))) {
            current = current.parentNode();
            if (current.isNull())
                throw fw::NilObjectException(
                    QStringLiteral("The walk up the chapters passed the top of the document."));
            namePath = namePiece(current) + QLatin1Char('/') + namePath;
            fw::yieldToOtherThreads();
        }
        for (const QString& piece : namePath.split(QLatin1Char('/'))) {
            SelectListDig(piece);
            fw::yieldToOtherThreads();
        }
    } catch (...) {
        reportTocFailure(std::current_exception(), LDTocFailure::Reader::EntryWalk);
    }
}

void LumadocViewer::SelectListDig(const QString& name)
{
    const QString target = QString(name).replace(QLatin1String("%2f"), QLatin1String("/"),
                                                 Qt::CaseInsensitive);
    try {
        for (int i = FirstRow; i <= RowsAdded; ++i) {
            if (sameText(HelpList->Cell(i, 0), target)) {
                if (sameText(HelpList->Cell(i, 2), kChapter)) {
                    // The opening has stored its number of rows by the time the setter returns.
                    HelpList->setExpanded(i, true);
                    FirstRow = i + 1;
                    RowsAdded = RowsAdded + i;
                    return;
                }
                if (sameText(HelpList->Cell(i, 2), kPage)) {
                    HelpList->setListIndex(i);
                    return;
                }
            }
            fw::yieldToOtherThreads();
        }
    } catch (...) {
        LumadocGlobals::LDError(
            QStringLiteral("An Error occurred when attempting to highlight the selected item."));
    }
}

void LumadocViewer::setAllChapters(bool open)
{
    if (HelpTabs->Value() != 0)
        return;
    try {
        int last = HelpList->ListCount() - 1;
        for (int i = 0; i <= last; ++i) {
            if (sameText(HelpList->Cell(i, 2), kChapter)) {
                // Closing drops the chapter's rows and opening inserts them right below it, so
                // the walk goes on after the block, or into it.
                HelpList->setExpanded(i, open);
                last = HelpList->ListCount() - 1;
            }
            fw::yieldToOtherThreads();
        }
    } catch (...) {
    }
}
