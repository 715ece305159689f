#pragma once
// The standard edit commands the framework serves by itself: items named "EditUndo",
// "EditCut", "EditCopy", "EditPaste", "EditClear" and "EditSelectAll" act on the focused text
// control (a QLineEdit, QTextEdit or QPlainTextEdit) when no handler takes them. During the
// enabling pass each of these items is enabled when the focused control can do it; the pass
// never disables one, so an item that is enabled by itself stays so.

namespace fw {

class MenuItem;

class EditCommands {
public:
    // Enables the edit items below `root` that the focused text control can act on.
    static void enable(MenuItem& root);
    // Runs the item's edit command on the focused text control. Returns false when the item
    // is no edit command or there is no text control in focus to act on.
    static bool perform(const MenuItem& item);
};

} // namespace fw
