#pragma once
// The text of a help page that the full-text search looks in: the page from its first "<body"
// on, every tag replaced by one blank, and the character references of one fixed table decoded.
// Used by the search of the help book (LDFullTextSearch). Plain values; any thread.
//
// The steps, each on the result of the one before:
//   1. The head is cut: everything in front of the first "<body" (in any letter case) goes.
//   2. Tags go: each "<" with the text up to the nearest ">" after it becomes one blank. A "<"
//      with no ">" after it stays as it is. One pass over the text, however it is written.
//   3. References are decoded by the table below, row by row, each row's numeric form and then
//      its named form; "&amp;" is decoded last of all and its "&" is never read again, so
//      "&amp;quot;" ends as "&quot;". Numeric forms, and the named forms marked AnyCase, are
//      found in any letter case; the Exact ones only as written (they are the named forms
//      that differ from another only in case, such as "&Agrave;" and "&agrave;"). Nothing
//      else is decoded: "&nbsp;", "&lt;", "&gt;", "&#39;" and every other reference stay, and
//      white space and line ends are left alone. "&mdash;" gives the en dash and "&minus;"
//      the ASCII hyphen-minus, as the book's pages have always been searched.

#include <QString>
#include <span>

namespace LDStripHTML {

enum class NameCase { AnyCase, Exact };

// One row of the reference table. `numeric` is empty for the last row ("&amp;").
struct Reference {
    const char* numeric;
    const char* named;
    char16_t becomes;
    NameCase namedCase;
};

// The table, in the order the rows are applied.
std::span<const Reference> references();

// The page text for searching.
QString StripHTML(const QString& page);

} // namespace LDStripHTML
