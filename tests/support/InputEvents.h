#pragma once
// Input as the window system delivers it, for the tests of what widgets do with it: a notch of
// the wheel over a widget, a key to the focus widget.

#include <QApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWheelEvent>
#include <QWidget>

namespace testsupport {

// A notch of the wheel over the middle of a widget (angle in eighths of a degree, negative
// towards the end); true when the widget took it. Qt hands a wheel event from the window
// system that a widget ignores on to its parent.
inline bool wheelNotch(QWidget* over, int angle)
{
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &event);
    return event.isAccepted();
}

// A key pressed or released (type KeyPress or KeyRelease) as the keyboard delivers it: to the
// focus widget, with the text it types.
inline void keyToFocus(QEvent::Type type, int key, const QString& text)
{
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

} // namespace testsupport
