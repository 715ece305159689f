#pragma once
// What the contents list tells the user about a failure met while it reads the table of
// contents: one fixed explanation for the help alert per kind of failure, or nothing. Used by
// the contents list's readers (LDContentsRows) and the search's walk over the entries
// (LDFullTextSearch, as EntryWalk); main thread.
//
//   kind of failure         explanation                                     readers
//   an XML failure          the table of contents' format message           all
//   a missing object        the table of contents' location message         all
//   an index out of range   "TOC Error: " and the 0-based index of the      Listing only
//                           child being read
//   anything else           nothing: dropped without a message              -
//
// Listing is the reading of a level's children one by one (building the list, opening a
// chapter); EntryWalk is the search for the shown page's entry and the walk up its chapters,
// which reads no child by index and drops an index out of range like any other failure.

#include <QString>
#include <exception>
#include <optional>

namespace LDTocFailure {

enum class Reader { Listing, EntryWalk };

// The explanation for `failure`, met by `reader` while reading child `childIndex` (Listing).
std::optional<QString> explanation(const std::exception_ptr& failure, Reader reader,
                                   int childIndex = 0);

} // namespace LDTocFailure
