/*
 * Serves the edit menu items by acting on the text control that has the focus. The enabling pass
 * and the later command share one path: an item name leads to a Command through kBindings,
 * withFocusedControl finds the control's concrete type, and canDo judges whether the command has
 * something to act on. Only then does doIt call the control. Nothing is remembered between calls,
 * so focus, selection and clipboard are read afresh each time.
 */
#include "framework/menus/EditCommands.h"

#include "framework/menus/MenuItem.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace fw {
namespace {

enum class Command { Undo, Cut, Copy, Paste, Clear, SelectAll };

struct Binding {
    const char* itemName;
    Command command;
};

// The item names are matched exactly, including case. The table is static, so the pointer that
// bindingFor returns stays valid.
constexpr Binding kBindings[] = {
    {"EditUndo", Command::Undo},   {"EditCut", Command::Cut},
    {"EditCopy", Command::Copy},   {"EditPaste", Command::Paste},
    {"EditClear", Command::Clear}, {"EditSelectAll", Command::SelectAll},
};

const Binding* bindingFor(const QString& itemName)
{
    for (const Binding& binding : kBindings) {
        if (itemName == QLatin1String(binding.itemName))
            return &binding;
    }
    return nullptr;
}

bool clipboardHasText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

bool canDo(const QLineEdit& edit, Command command)
{
    // A password field never gives its text away, as QLineEdit itself refuses to.
    const bool revealable = edit.echoMode() == QLineEdit::Normal;
    // The echo mode limits only Cut and Copy, which put text on the clipboard. Clear, Undo and
    // Paste reveal nothing, so a password field still offers them while it is editable.
    const bool editable = !edit.isReadOnly();
    switch (command) {
    case Command::Undo:
        return editable && edit.isUndoAvailable();
    case Command::Cut:
        return editable && revealable && edit.hasSelectedText();
    case Command::Copy:
        return revealable && edit.hasSelectedText();
    case Command::Paste:
        return editable && clipboardHasText();
    case Command::Clear:
        return editable && edit.hasSelectedText();
    case Command::SelectAll:
        return !edit.text().isEmpty();
    }
    return false;
}

// QTextEdit and QPlainTextEdit offer the same calls under the same names; the QLineEdit
// overloads are preferred for line edits.
template <class TextEdit>
bool canDo(const TextEdit& edit, Command command)
{
    const bool editable = !edit.isReadOnly();
    const bool selection = edit.textCursor().hasSelection();
    switch (command) {
    case Command::Undo:
        return editable && edit.document()->isUndoAvailable();
    case Command::Cut:
        return editable && selection;
    case Command::Copy:
        return selection;
    // canPaste leaves the judgement to the control, as a QTextEdit can accept more than the plain
    // text a line edit needs.
    case Command::Paste:
        return editable && edit.canPaste();
    case Command::Clear:
        return editable && selection;
    case Command::SelectAll:
        return !edit.document()->isEmpty();
    }
    return false;
}

// With a selection, del() removes just the selection.
void clearSelection(QLineEdit& edit)
{
    // Without a selection del() would delete the character after the cursor, so callers must have
    // passed canDo for Clear first.
    edit.del();
}

template <class TextEdit>
void clearSelection(TextEdit& edit)
{
    // textCursor() returns a copy that works on the same document: the removal changes the text at
    // once, and setting the cursor back gives the control the new position.
    QTextCursor cursor = edit.textCursor();
    cursor.removeSelectedText();
    edit.setTextCursor(cursor);
}

// The three controls name the other commands alike.
template <class Edit>
void doIt(Edit& edit, Command command)
{
    switch (command) {
    case Command::Undo:
        edit.undo();
        break;
    case Command::Cut:
        edit.cut();
        break;
    case Command::Copy:
        edit.copy();
        break;
    case Command::Paste:
        edit.paste();
        break;
    case Command::Clear:
        clearSelection(edit);
        break;
    case Command::SelectAll:
        edit.selectAll();
        break;
    }
}

// Runs `visit` on the focused text control with its concrete type; false when none has focus.
template <class Visit>
bool withFocusedControl(Visit&& visit)
{
    // With no focus the pointer is null and each cast fails, giving false. Subclasses match too,
    // such as a QTextBrowser as a QTextEdit, but `visit` receives the base type, which selects the
    // right canDo and clearSelection overloads.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return visit(*line);
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return visit(*text);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return visit(*plain);
    return false;
}

bool focusedCanDo(Command command)
{
    return withFocusedControl([command](auto& control) { return canDo(control, command); });
}

} // namespace

void EditCommands::enable(MenuItem& root)
{
    for (const Binding& binding : kBindings) {
        const auto item = root.find(QString::fromLatin1(binding.itemName));
        // An item with children is skipped because it stands for a submenu, not a command.
        if (item && item->Count() == 0 && focusedCanDo(binding.command))
            item->setEnabled(true);
    }
}

bool EditCommands::perform(const MenuItem& item)
{
    // The check is repeated here because focus or selection may have changed since the enabling
    // pass. The result is also false when the control cannot do the command, such as Copy with
    // nothing selected, and the control is then left untouched.
    const Binding* binding = bindingFor(item.Name());
    if (binding == nullptr || !focusedCanDo(binding->command))
        return false;
    return withFocusedControl([binding](auto& control) {
        doIt(control, binding->command);
        return true;
    });
}

} // namespace fw
