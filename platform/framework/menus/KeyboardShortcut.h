#pragma once
// Menu shortcuts are written as text in the program's own notation: modifier words and a key
// joined by "+" or "-", e.g. "Cmd+O", "Cmd+Option+1", "Cmd-PageDown", "PageUp", "Cmd+=",
// "Cmd+-". "Cmd" is the platform's command modifier (Ctrl here), "Option" is Alt and "Shift"
// is Shift. Words are matched without regard to case.

#include <QKeySequence>
#include <QString>

namespace fw {

// The key combination the text describes. An empty text, an unknown modifier word or key
// name, or a text without a key gives an empty sequence: the item then has no shortcut.
QKeySequence parseKeyboardShortcut(const QString& text);

} // namespace fw
