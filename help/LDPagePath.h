#pragma once
// Page paths of the help book: from an entry's `source` to the file it names, and from a shown
// file back to the text a `source` must hold to name it. Used by the contents, index and
// search lists and the page history. It also makes the book's gate (bookGate), shared by the
// documents' reader and the containment check below. Main thread: resolve() yields to the
// other cooperative threads after each step.
//
// A page path is decoded ("%20" to a blank, then "%26" to "&", nothing else) and split at
// every "/"; each piece names a child of the item reached so far, starting at the help
// folder. There is no leading "/", no "." or ".." step and no "#" fragment.
//
// Only files inside the help folder are ever handed out: a path with a "." or ".." piece, a
// piece holding a separator or a NUL, or one whose real location (symbolic links followed)
// lies outside the help folder's real location is refused.

#include "framework/files/FolderItem.h"
#include "framework/html/HTMLFileGate.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace LDPagePath {

enum class Outcome {
    Found,         // `file` is an existing item inside the help folder
    NotFound,      // nothing there: open nothing
    MissingObject, // a step had no item to take its child from (a piece below a folder
                   // that does not exist, an empty piece, no help folder): the readers
                   // report it as the contents' location message
    Refused,       // the path would leave the help folder: open nothing
};

struct Resolution {
    Outcome outcome = Outcome::NotFound;
    std::shared_ptr<fw::FolderItem> file; // set only when Found
};

// The decoded pieces of a page path.
QStringList pieces(const QString& pagePath);

// The item a page path names inside `helpFolder`.
Resolution resolve(const std::shared_ptr<fw::FolderItem>& helpFolder, const QString& pagePath);

// The gate through which a file of the book is judged and read: its root is the help folder
// (none allows nothing). The same judgement as the help view's when it reads a file for a page.
fw::HTMLFileGate bookGate(const std::shared_ptr<fw::FolderItem>& helpFolder);

// Whether the item's real location (symbolic links followed) lies inside the real location
// of the help folder. False when either does not exist.
bool liesInside(const std::shared_ptr<fw::FolderItem>& helpFolder,
                const std::shared_ptr<fw::FolderItem>& item);

// The path of `file` relative to the help folder, pieces joined with "/"
// ("compare/settings/box.html"): the text an entry's `source` must equal to name the file.
// Empty when the file does not lie inside the help folder.
QString relativePathOf(const std::shared_ptr<fw::FolderItem>& helpFolder,
                       const std::shared_ptr<fw::FolderItem>& file);

} // namespace LDPagePath
