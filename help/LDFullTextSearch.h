#pragma once
// The search of the help book: the hits of a query among the pages of the table of contents,
// in the order the help window's Search tab lists them. The window's SearchTOC asks it and
// puts the hits into SearchList; this class knows no window and no list. Main
// thread: the walk yields to the other cooperative threads after each page and after each
// step of a page path.
//
// A page is a hit when its `name`, `key` or `desc` holds the query (in any letter case) or, with
// full-text search on, when its file does. The query is taken as given: not trimmed, not
// folded, matched as literal text. Hits follow the document order of the `page` elements at any
// depth; chapters are not searched, nothing is sorted and a page listed twice is two hits. A
// page found by its attributes is a hit whatever its source (an outside address or a script).
//
// The full-text test reads only the book's pages (stripped by LDStripHTML) and plain texts (as
// written), never pictures or other files, never an outside address or a script, and only
// through the gate it is handed: a file the view would not show (outside the book, no ordinary
// file, larger than the gate allows) is not searched and is no hit by its text.
//
// Failures end the walk; the hits found so far stay. A failure of the table of contents itself
// comes with the explanation the help alert shows: the format message for an XML failure, the
// location message for a missing document. Any other failure ends the walk without one.

#include "framework/files/FolderItem.h"
#include "framework/html/HTMLFileGate.h"
#include "framework/xml/XmlDocument.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class LDFullTextSearch {
public:
    // One row of the search list: the page's name shown, its source as the book writes it and
    // the query it was found with.
    struct Hit {
        QString name;
        QString source;
        QString query;
        bool operator==(const Hit&) const = default;
    };

    struct Result {
        std::vector<Hit> hits;
        // The explanation for the help alert when the table of contents failed; none otherwise.
        std::optional<QString> problem;
    };

    // A search of the book in `helpFolder`, whose files are read through `gate`; the page files
    // are searched only when `useFullTextSearch` is set.
    LDFullTextSearch(std::shared_ptr<fw::FolderItem> helpFolder, fw::HTMLFileGate gate,
                     bool useFullTextSearch);

    // The hits of `query` among the pages of `toc`; without a document, none and the location
    // message. The document is held while the walk yields.
    Result SearchTOC(std::shared_ptr<fw::XmlDocument> toc, const QString& query) const;

    // Whether the file a page's `source` names holds `query` in its text. False for anything
    // but a page or plain text of the book the gate reads, and on any failure.
    bool SearchPage(const QString& query, const QString& source) const;

private:
    std::shared_ptr<fw::FolderItem> m_helpFolder;
    fw::HTMLFileGate m_gate;
    bool m_useFullTextSearch = false;
};
