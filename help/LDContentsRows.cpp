/*
 * Fills the help window's contents list from the table of contents and opens it down to the page
 * being shown. ListTOC adds only the top level; a chapter's children are added by ExpandRow when
 * its row opens, from the element kept in its tag. SelectListTopic turns the shown file's entry
 * into a path of names and hands them one by one to SelectListDig, which opens chapters until it
 * selects the page. FirstRow and RowsAdded carry the search range between these calls, and
 * ExpandRow also writes RowsAdded, so their order matters.
 */
#include "help/LDContentsRows.h"

#include "framework/base/UnhandledException.h"
#include "framework/controls/ListBoxRows.h"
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
    // Copying a QDomElement shares the underlying node, so the tag refers to the loaded document's
    // own element and does not duplicate the chapter's subtree.
    return fw::Variant::FromObject(std::make_shared<QDomElement>(chapter));
}

// A name as one piece of the walk's name path: its own "/" must not split it.
QString namePiece(const QDomNode& node)
{
    // "Print/Export" becomes "Print%2fExport" and stays whole when the path is split;
    // SelectListDig turns it back before comparing.
    return node.toElement()
        .attribute(QStringLiteral("name"))
        .replace(QLatin1Char('/'), QLatin1String("%2f"));
}

// Shows the alert for a failure while reading the table of contents, unless it is dropped.
void reportTocFailure(const std::exception_ptr& failure, LDTocFailure::Reader reader, int index = 0)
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

LDContentsRows::LDContentsRows(fw::ListBoxRows& rows, const PicturePtr& chapterClosed,
                               const PicturePtr& chapterOpen, const PicturePtr& page)
    : m_rows(rows), m_chapterClosed(chapterClosed), m_chapterOpen(chapterOpen), m_page(page)
{
}

// Chapters and pages are numbered separately from 1 under their parent, so the first page after
// two chapters gets "/page[1]", not "/page[3]". Any other node, such as an XML comment, adds no
// row and leaves both counters alone.
bool LDContentsRows::addEntry(const QDomNode& child, const QString& locator, int& chapters,
                              int& pages)
{
    const QDomElement entry = child.toElement();
    const QString name = entry.attribute(QStringLiteral("name"));
    if (!entry.isNull() && named(entry, kChapter)) {
        m_rows.AddFolder(name);
        const int row = m_rows.LastIndex();
        m_rows.setRowPicture(row, m_chapterClosed);
        m_rows.setCell(row, 1, locator + QStringLiteral("/chapter[%1]").arg(++chapters));
        m_rows.setCellTag(row, 1, chapterTag(entry));
        m_rows.setCell(row, 2, kChapter);
        return true;
    }
    if (!entry.isNull() && named(entry, kPage)) {
        m_rows.AddRow(name);
        const int row = m_rows.LastIndex();
        m_rows.setRowPicture(row, m_page);
        m_rows.setCell(row, 1, locator + QStringLiteral("/page[%1]").arg(++pages));
        m_rows.setCell(row, 2, kPage);
        m_rows.setCell(row, 3, entry.attribute(QStringLiteral("source")));
        return true;
    }
    return false;
}

// `index` counts every child passed, including those that give no row. It is the caller's
// variable, so it still tells how far the walk came when an exception leaves this method.
int LDContentsRows::addChildren(const QDomNode& parent, const QString& locator, int& index)
{
    int added = 0;
    int chapters = 0;
    int pages = 0;
    for (QDomNode child = parent.firstChild(); !child.isNull();
         child = child.nextSibling(), ++index) {
        if (addEntry(child, locator, chapters, pages))
            ++added;
        fw::yieldToOtherThreads();
    }
    return added;
}

void LDContentsRows::ListTOC(const std::shared_ptr<fw::XmlDocument>& toc,
                             const FolderItemPtr& helpFolder, const FolderItemPtr& page)
{
    int index = 0;
    try {
        // Emptied before the document is checked, so a missing table of contents leaves an empty
        // list and not the old rows.
        m_rows.DeleteAllRows();
        m_rows.setColumnCount(1);
        addChildren(rootOf(toc), QStringLiteral("helpbook"), index);
    } catch (...) {
        reportTocFailure(std::current_exception(), LDTocFailure::Reader::Listing, index);
        return;
    }
    SelectListTopic(toc, helpFolder, page);
}

int LDContentsRows::ListTOCFolder(const QDomElement& node, const QString& locator, int /*row*/)
{
    int added = 0;
    int index = 0;
    try {
        // Rows added while the chapter opens become its children: the n-th stands at row + n.
        added = addChildren(node, locator, index);
    } catch (...) {
        reportTocFailure(std::current_exception(), LDTocFailure::Reader::Listing, index);
        return 0;
    }
    return added;
}

void LDContentsRows::ExpandRow(int row)
{
    try {
        m_rows.setRowPicture(row, m_chapterOpen);
        const QString locator = m_rows.Cell(row, 1);
        const fw::Variant tag = m_rows.CellTag(row, 1);
        if (tag.IsNil())
            return;
        const auto chapter = std::static_pointer_cast<QDomElement>(tag.ObjectValue());
        if (!chapter)
            throw fw::RuntimeException(QStringLiteral("The chapter row's tag is no element."));
        // SelectListDig relies on this count as soon as its setExpanded call returns.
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

void LDContentsRows::CollapseRow(int row)
{
    m_rows.setRowPicture(row, m_chapterClosed);
}

void LDContentsRows::SelectListTopic(const std::shared_ptr<fw::XmlDocument>& toc,
                                     const FolderItemPtr& helpFolder, const FolderItemPtr& file)
{
    FirstRow = 0;
    // Here RowsAdded is the last row to search, not a count: five rows give the range 0 to 4, and
    // an empty list gives -1, so no row is visited.
    RowsAdded = FirstRow + m_rows.ListCount() - 1;
    try {
        // Called only for its check: it throws before toc is dereferenced below.
        rootOf(toc);
        const QDomElement entry = LDTocQuery::entryOfShownFile(*toc, helpFolder, file);
        if (entry.isNull())
            return;
        // The names from the outermost chapter down to the page.
        QString namePath = namePiece(entry);
        QDomNode current = entry;
        // A page "Setup" in chapter "Start" gives "Start/Setup"; an entry directly under helpbook
        // skips the loop. The parent of a null node is null again, so without the check inside, a
        // tree with no helpbook above the entry would never end the walk.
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

// Handles one name of the path. The search keeps to the current range, so after a chapter opens, a
// page of the same name in another chapter is not picked.
void LDContentsRows::SelectListDig(const QString& name)
{
    const QString target =
        QString(name).replace(QLatin1String("%2f"), QLatin1String("/"), Qt::CaseInsensitive);
    try {
        for (int i = FirstRow; i <= RowsAdded; ++i) {
            if (sameText(m_rows.Cell(i, 0), target)) {
                if (sameText(m_rows.Cell(i, 2), kChapter)) {
                    // The opening has stored its number of rows by the time the setter returns.
                    m_rows.setExpanded(i, true);
                    FirstRow = i + 1;
                    // ExpandRow has just replaced RowsAdded with the number of child rows; adding
                    // i makes it a last row again. Opening row 2 with 4 children gives 4 + 2 = 6,
                    // and the next name is sought in rows 3 to 6.
                    RowsAdded = RowsAdded + i;
                    return;
                }
                if (sameText(m_rows.Cell(i, 2), kPage)) {
                    m_rows.setListIndex(i);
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

void LDContentsRows::setAllChapters(bool open)
{
    try {
        int last = m_rows.ListCount() - 1;
        for (int i = 0; i <= last; ++i) {
            if (sameText(m_rows.Cell(i, 2), kChapter)) {
                // Closing drops the chapter's rows and opening inserts them right below it, so
                // the walk goes on after the block, or into it.
                m_rows.setExpanded(i, open);
                // Opening a chapter with two children at row 0 of three moves the last row from 2
                // to 4, so the new rows are visited and nested chapters open too. Closing shrinks
                // it, which keeps the loop from running past the end.
                last = m_rows.ListCount() - 1;
            }
            fw::yieldToOtherThreads();
        }
    } catch (...) {
    }
}
