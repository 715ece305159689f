#pragma once
// How a page opened from a search shows the query: every occurrence, the query's text taken
// literally (each character a pattern gives a meaning to stands for itself) in any letter
// case, is marked bold on light yellow (0xFFFF66), merged into the page's own format. Used by
// the help window's SearchHighlight and the help search benchmark, so both mark alike; it
// knows no window. GUI thread, as the view it is handed.

#include <QString>

namespace fw {
class HTMLViewer;
}

namespace LDSearchMark {

// The query as a pattern that finds it literally: every character a pattern gives a meaning
// to stands for itself.
QString ConvertSafeText(const QString& text);

// Asks `view` to mark the query in the page its next load shows (the view stays the
// caller's). False, asking nothing, when the query makes no valid pattern.
bool markOnNextPage(fw::HTMLViewer& view, const QString& searchText);

} // namespace LDSearchMark
