/*
 * Turns a string into key presses sent straight to one widget: type walks the characters, keyOf
 * picks the key code and press delivers the event at once, so the widget need not have the focus.
 */
#pragma once
// Typing into a widget the way a keyboard does, for the length control tests.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace lengthtests {

inline void press(QWidget* widget, int key, const QString& text = {},
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
}

inline int keyOf(QChar ch)
{
    if (ch.isDigit())
        return Qt::Key_0 + ch.digitValue();
    // Reckoned from A in upper case: 'c' gives Key_A + 2, which is Key_C.
    if (ch.isLetter())
        return Qt::Key_A + (ch.toUpper().unicode() - 'A');
    switch (ch.unicode()) {
    case '.':
        return Qt::Key_Period;
    case ',':
        return Qt::Key_Comma;
    case '-':
        return Qt::Key_Minus;
    case ' ':
        return Qt::Key_Space;
    case '"':
        return Qt::Key_QuoteDbl;
    default:
        // The character still travels as the event's text, so an unmapped sign can be typed too.
        return Qt::Key_unknown;
    }
}

inline void type(QWidget* widget, const QString& text)
{
    for (QChar ch : text)
        press(widget, keyOf(ch), QString(ch));
}

} // namespace lengthtests
