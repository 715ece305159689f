#pragma once
// The rows of the help window's contents list and the rules that make them: the table of
// contents listed with every chapter closed, a chapter's entries read from its element each
// time it opens, and the chapters above a shown page's entry opened with the entry selected.
// It works on the list's rows (fw::ListBoxRows), which it is handed and which must outlive it,
// and knows no window: the help window keeps one over HelpList's rows and its ListTOC,
// SelectListTopic and chapter handlers forward here. Main thread;
// the walks yield to the other cooperative threads after each entry or row.
//
// A row: the shown text is the entry's name (a chapter is a folder row, a page a plain row);
// cell 1 its locator ("helpbook/chapter[2]/page[1]", chapters and pages counted apart on each
// level from 1), cell 2 "chapter" or "page", cell 3 a page's source as written; the tag of
// cell 1 of a chapter row is the chapter's element. A chapter row shows the closed or the open
// chapter's picture, a page row the page's.
//
// Showing a page (SelectListTopic) follows the names from the outermost chapter down to the
// entry, seeking each among the rows from FirstRow to RowsAdded, letter case aside: a chapter
// of that name is opened and the range becomes its new rows; a page of that name is selected
// and the range stays, even when a chapter was sought; a name not found leaves the range as it
// was. The entry is the first page whose source equals the page's path in the book
// (LDTocQuery); a page the table does not list selects nothing.
//
// Failures are told in the help alert (LumadocGlobals::LDError) with the contents' messages
// (LDTocFailure); the rows added so far stay.

#include "framework/files/FolderItem.h"
#include "framework/graphics/Picture.h"
#include "framework/xml/XmlDocument.h"

#include <QDomElement>
#include <QString>
#include <memory>

namespace fw {
class ListBoxRows;
}

class LDContentsRows {
public:
    using PicturePtr = std::shared_ptr<fw::Picture>;
    using FolderItemPtr = std::shared_ptr<fw::FolderItem>;

    // The pictures are read at each use, so they may be set after the rows are made; they stay
    // the caller's, as do the rows.
    LDContentsRows(fw::ListBoxRows& rows, const PicturePtr& chapterClosed,
                   const PicturePtr& chapterOpen, const PicturePtr& page);

    // Lists the top level of `toc` anew, every chapter closed, and shows `page` in it.
    void ListTOC(const std::shared_ptr<fw::XmlDocument>& toc, const FolderItemPtr& helpFolder,
                 const FolderItemPtr& page);
    // Adds the rows of the entries of a chapter's element, whose row has `locator`; returns how
    // many (0 after a failure).
    int ListTOCFolder(const QDomElement& node, const QString& locator, int row);
    // A chapter row opened (its rows are the ones added now) or closed (the list has removed
    // its rows; the next opening reads them anew).
    void ExpandRow(int row);
    void CollapseRow(int row);
    // Opens the chapters above the entry of `file` and selects it (see above).
    void SelectListTopic(const std::shared_ptr<fw::XmlDocument>& toc,
                         const FolderItemPtr& helpFolder, const FolderItemPtr& file);
    // One step of that walk: the name (its "/" written "%2f") sought in the current range.
    void SelectListDig(const QString& name);
    // Opens (true) every chapter at every level, or closes every chapter (false).
    void setAllChapters(bool open);

private:
    // Adds the row of one entry below `locator`; other children are skipped. Whether it added.
    bool addEntry(const QDomNode& child, const QString& locator, int& chapters, int& pages);
    // Adds the rows of the entries among `parent`'s children below `locator`, yielding after
    // each child; returns how many. `index` counts the children read, so after a failure it
    // names the child that failed.
    int addChildren(const QDomNode& parent, const QString& locator, int& index);

    fw::ListBoxRows& m_rows;
    const PicturePtr& m_chapterClosed;
    const PicturePtr& m_chapterOpen;
    const PicturePtr& m_page;
    // The range of rows in which SelectListDig seeks the next name; each opening stores its
    // number of rows in RowsAdded first.
    int FirstRow = 0;
    int RowsAdded = 0;
};
