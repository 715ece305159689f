#pragma once
// The two look-ups of the help book's table of contents (ldtoc.xml), as walks over the
// document's tree in document order. Names and values compare exactly here, as a query on
// the document would; the lists' own readers ignore case. Main thread; the results are
// elements of the document handed in and stay valid while it is held.
//
// The source is compared as a value, never pasted into a query text, so any character, an
// apostrophe included, may be part of a page path.

#include "framework/files/FolderItem.h"
#include "framework/xml/XmlDocument.h"

#include <QDomElement>
#include <QList>
#include <QString>
#include <memory>

namespace LDTocQuery {

// Every `page` element at any depth, the root included, in document order (the search's
// list of candidates).
QList<QDomElement> allPages(const fw::XmlDocument& toc);

// The first `page` element in document order whose `source` attribute equals the relative
// path exactly; a null element when there is none or the path is empty.
QDomElement firstPageWithSource(const fw::XmlDocument& toc, const QString& relativePath);

// The entry of a shown file: firstPageWithSource of the file's path relative to the help
// folder (LDPagePath::relativePathOf). A null element for a file outside the help folder.
QDomElement entryOfShownFile(const fw::XmlDocument& toc,
                             const std::shared_ptr<fw::FolderItem>& helpFolder,
                             const std::shared_ptr<fw::FolderItem>& file);

} // namespace LDTocQuery
