/*
 * Turns a shortcut written as text into a QKeySequence. The parser first splits off the key at the
 * end of the text, looks it up with namedKey, and then reads the words before it one by one
 * through modifierFor. Any part that is not recognised makes the whole result empty, so a shortcut
 * is never applied with a modifier missing.
 */
#include "framework/menus/KeyboardShortcut.h"

#include <QHash>
#include <optional>

namespace fw {
namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Only these three words are known: "ctrl" or "alt" gives nullopt, and with it an empty shortcut.
std::optional<Qt::KeyboardModifier> modifierFor(const QString& word)
{
    const QString w = word.toLower();
    if (w == QLatin1String("cmd"))
        return Qt::ControlModifier;
    if (w == QLatin1String("option"))
        return Qt::AltModifier;
    if (w == QLatin1String("shift"))
        return Qt::ShiftModifier;
    return std::nullopt;
}

// Tries the word table, then function keys, then single characters. A lone "f" is too short for
// the function key branch and so becomes the letter key.
std::optional<Qt::Key> namedKey(const QString& name)
{
    // clang-format off
    static const QHash<QString, Qt::Key> keys = {
        {QStringLiteral("pagedown"), Qt::Key_PageDown}, {QStringLiteral("pageup"), Qt::Key_PageUp},
        {QStringLiteral("home"), Qt::Key_Home},         {QStringLiteral("end"), Qt::Key_End},
        {QStringLiteral("left"), Qt::Key_Left},         {QStringLiteral("right"), Qt::Key_Right},
        {QStringLiteral("up"), Qt::Key_Up},             {QStringLiteral("down"), Qt::Key_Down},
        {QStringLiteral("return"), Qt::Key_Return},     {QStringLiteral("enter"), Qt::Key_Enter},
        {QStringLiteral("tab"), Qt::Key_Tab},           {QStringLiteral("escape"), Qt::Key_Escape},
        {QStringLiteral("esc"), Qt::Key_Escape},        {QStringLiteral("delete"), Qt::Key_Delete},
        {QStringLiteral("del"), Qt::Key_Delete},        {QStringLiteral("backspace"), Qt::Key_Backspace},
        {QStringLiteral("space"), Qt::Key_Space},       {QStringLiteral("help"), Qt::Key_Help},
        {QStringLiteral("clear"), Qt::Key_Clear},
    };
    // clang-format on
    const QString lower = name.toLower();
    if (const auto it = keys.constFind(lower); it != keys.constEnd())
        return it.value();

    // Function keys F1 to F35.
    if (lower.size() >= 2 && lower.front() == QLatin1Char('f')) {
        bool ok = false;
        const int n = lower.mid(1).toInt(&ok);
        // Qt numbers the function keys consecutively, so "F5" gives Key_F1 + 4. "F0", "F01" and
        // "F36" are refused.
        if (ok && n >= 1 && n <= 35 && lower.at(1) != QLatin1Char('0'))
            return static_cast<Qt::Key>(Qt::Key_F1 + (n - 1));
    }

    // A single printable character: Qt numbers these keys by their (upper-case) code.
    if (name.size() == 1) {
        // Upper-casing makes "o" and "O" the same key, 0x4F, and adds no Shift. The range leaves
        // out the blank, which has to be written "space", and everything beyond ASCII.
        const char16_t c = name.front().toUpper().unicode();
        if (c > 0x20 && c < 0x7f)
            return static_cast<Qt::Key>(c);
    }
    return std::nullopt;
}

} // namespace

QKeySequence parseKeyboardShortcut(const QString& text)
{
    // Only the outer blanks go. In "Cmd + O" the key would be " O", which is unknown, so the
    // result is empty.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};

    // The key is what follows the last separator, except that "+" and "-" are keys themselves
    // when they stand alone or right after a separator ("Cmd+-", "Cmd++").
    QString key;
    QString modifiers;
    const auto last = trimmed.size() - 1;
    // For "Cmd++" last is 4 and both final characters are separators: the key is "+" and the
    // modifiers are the first three characters, "Cmd". "Cmd+" does not qualify and ends below with
    // an empty key, which namedKey refuses.
    if (isSeparator(trimmed.at(last)) && (last == 0 || isSeparator(trimmed.at(last - 1)))) {
        key = trimmed.mid(last);
        modifiers = trimmed.left(last > 0 ? last - 1 : 0);
    } else {
        // For "Cmd+Option+1" split stops at 10, giving the key "1" and the modifiers "Cmd+Option".
        // Without a separator it reaches -1, and the whole text is the key, as in "PageUp".
        qsizetype split = last;
        while (split >= 0 && !isSeparator(trimmed.at(split)))
            --split;
        key = trimmed.mid(split + 1);
        modifiers = split > 0 ? trimmed.left(split) : QString();
        if (split == 0)
            return {}; // "+O": a separator with no modifier before it
    }

    const auto qtKey = namedKey(key);
    if (!qtKey)
        return {};

    Qt::KeyboardModifiers mods;
    if (!modifiers.isEmpty()) {
        qsizetype start = 0;
        // Running one step past the end lets the last word be handled like those followed by a
        // separator. A doubled separator, as in "Cmd++O", yields an empty word and so an empty
        // result.
        for (qsizetype i = 0; i <= modifiers.size(); ++i) {
            if (i < modifiers.size() && !isSeparator(modifiers.at(i)))
                continue;
            const auto word = modifierFor(modifiers.mid(start, i - start));
            if (!word)
                return {};
            mods |= *word;
            start = i + 1;
        }
    }
    return QKeySequence(QKeyCombination(mods, *qtKey));
}

} // namespace fw
