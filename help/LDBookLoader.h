#pragma once
// Reads the help book's two documents, the table of contents "ldtoc.xml" and the index
// "ldindex.xml", from the help folder when a help window starts (the window's LoadTOC and the
// first steps of ListIndex), and holds the four messages that tell the user a document could
// not be read. Main thread; the alerts are modal.
//
// A document is read only from inside the help folder (symbolic links resolved, through the
// same fw::HTMLFileGate as every page), only when it is an ordinary file, and only up to
// kMaxDocumentBytes, 1 MB: the shipped book's documents hold a few kilobytes, while an index
// of 1 MB already lists some 30,000 topics and takes a third of a second and 100 MB to parse
// (16 MB would take five seconds and 1.5 GB). Its elements may nest at most
// fw::XmlDocument::kMaxDepth (64) levels deep, refused while the text is scanned, before any
// tree is built.
//
// A load that fails shows one alert through LumadocGlobals::LDError and sets the window's
// StartError, so the window is closed unseen and no list is built from a failed document:
//   the location message  the file is missing, cannot be read, lies outside the help folder
//                         (a symbolic link leading out), is a device, pipe or folder, is
//                         larger than the bound, or there is no help folder
//   the format message    the file is not well-formed XML, or nests deeper than the bound
// Nothing beyond that is checked; the lists skip the elements they do not know.
// The two loads do not look at each other's outcome: with both files missing the user sees
// both location messages, the contents' first, as the window loads them in that order.

#include "framework/files/FolderItem.h"
#include "framework/xml/XmlDocument.h"

#include <QString>
#include <memory>

namespace LDBookLoader {

enum class BookFile { TOC, Index };

// The most either document may hold.
constexpr qint64 kMaxDocumentBytes = 1024 * 1024;

// "ldtoc.xml" or "ldindex.xml".
QString fileName(BookFile file);
// "Lumadoc cannot read the ... file. Please make sure that it is located in the help folder
// ...": the file is missing or something needed on the way was missing.
QString locationMessage(BookFile file);
// "Lumadoc cannot read the ... file. Please make sure that it is a valid XML file ...": the
// file is not well-formed.
QString formatMessage(BookFile file);

// Reads the file of the help folder into a new document stored in `document` (replacing the
// one there; after a failed parse it holds an empty document, after a missing file it is left
// as it was). On failure shows the alert, sets `StartError` and returns false.
bool load(BookFile file, const std::shared_ptr<fw::FolderItem>& helpFolder,
          std::shared_ptr<fw::XmlDocument>& document, bool& StartError);

} // namespace LDBookLoader
