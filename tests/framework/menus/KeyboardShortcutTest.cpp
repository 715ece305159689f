/*
 * Checks how shortcut text from a menu is turned into a key combination. One parameterised test
 * runs over two tables: texts that name a shortcut, and texts that must give an empty sequence
 * instead of a guess.
 */
#include "framework/menus/KeyboardShortcut.h"

#include <gtest/gtest.h>

namespace {

// An empty expected sequence means that the text names no shortcut.
struct ShortcutCase {
    const char* text;
    QKeySequence expected;
};

class KeyboardShortcutParse : public ::testing::TestWithParam<ShortcutCase> {};

// The failure message parses the text again to show what came out, because the key sequence is
// easier to read as text.
TEST_P(KeyboardShortcutParse, GivesTheKeyCombination)
{
    const auto& c = GetParam();
    EXPECT_EQ(fw::parseKeyboardShortcut(QString::fromUtf8(c.text)), c.expected)
        << "text \"" << c.text << "\" gave "
        << fw::parseKeyboardShortcut(QString::fromUtf8(c.text)).toString().toStdString();
}

// Builds the expected value from Qt's own constants, so the tables don't depend on Qt's parsing of
// shortcut text.
QKeySequence combo(Qt::KeyboardModifiers mods, Qt::Key key)
{
    return QKeySequence(QKeyCombination(mods, key));
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
// On macOS Qt reports the Command key as ControlModifier, so one constant serves there and for
// Ctrl elsewhere.
const Qt::KeyboardModifiers kCmd = Qt::ControlModifier;

// Words may be joined by "+" or "-", and either sign can also be the key itself when it comes
// last: "Cmd++" is Cmd with plus, "Cmd--" is Cmd with minus, and a lone "-" is the minus key.
// Letter case makes no difference to the key, and "F" alone is a letter while "F5" is a function
// key.
INSTANTIATE_TEST_SUITE_P(
    BothNotations, KeyboardShortcutParse,
    ::testing::Values(ShortcutCase{"Cmd+O", combo(kCmd, Qt::Key_O)},
                      ShortcutCase{"Cmd+o", combo(kCmd, Qt::Key_O)},
                      ShortcutCase{"Cmd+Option+1", combo(kCmd | Qt::AltModifier, Qt::Key_1)},
                      ShortcutCase{"Cmd+Shift+N", combo(kCmd | Qt::ShiftModifier, Qt::Key_N)},
                      ShortcutCase{"Cmd+0", combo(kCmd, Qt::Key_0)},
                      ShortcutCase{"Cmd+=", combo(kCmd, Qt::Key_Equal)},
                      ShortcutCase{"Cmd+-", combo(kCmd, Qt::Key_Minus)},
                      ShortcutCase{"Cmd++", combo(kCmd, Qt::Key_Plus)},
                      ShortcutCase{"Cmd--", combo(kCmd, Qt::Key_Minus)},
                      ShortcutCase{"-", combo(kNone, Qt::Key_Minus)},
                      ShortcutCase{"PageDown", combo(kNone, Qt::Key_PageDown)},
                      ShortcutCase{"PageUp", combo(kNone, Qt::Key_PageUp)},
                      ShortcutCase{"Cmd-PageDown", combo(kCmd, Qt::Key_PageDown)},
                      ShortcutCase{"Cmd-PageUp", combo(kCmd, Qt::Key_PageUp)},
                      ShortcutCase{"Option-Shift-Left",
                                   combo(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Left)},
                      ShortcutCase{"F5", combo(kNone, Qt::Key_F5)},
                      ShortcutCase{"Cmd+F12", combo(kCmd, Qt::Key_F12)},
                      ShortcutCase{"F", combo(kNone, Qt::Key_F)},
                      ShortcutCase{"Cmd+Down", combo(kCmd, Qt::Key_Down)}));

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NoShortcut, KeyboardShortcutParse,
    ::testing::Values(ShortcutCase{"", QKeySequence()},
                      ShortcutCase{"   ", QKeySequence()},
                      ShortcutCase{"Cmd+", QKeySequence()},       // no key
                      ShortcutCase{"Cmd", QKeySequence()},        // a modifier is not a key
                      ShortcutCase{"+O", QKeySequence()},         // empty modifier word
                      ShortcutCase{"Cmd++O", QKeySequence()},     // empty modifier word
                      ShortcutCase{"Hyper+O", QKeySequence()},    // unknown modifier
                      ShortcutCase{"Cmd+PageSideways", QKeySequence()},
                      ShortcutCase{"F0", QKeySequence()},
                      ShortcutCase{"F36", QKeySequence()},
                      ShortcutCase{"Cmd+\xC3\xA9", QKeySequence()}));  // not a key we name
// clang-format on

} // namespace
