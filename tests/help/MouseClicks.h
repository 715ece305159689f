#pragma once
// Left-button presses and releases sent straight to a widget, as Qt delivers them (they pass
// up to the parents while nobody accepts them).

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace mouse {

inline void send(QWidget* target, QEvent::Type type, QPoint at)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void press(QWidget* target, QPoint at)
{
    send(target, QEvent::MouseButtonPress, at);
}
inline void release(QWidget* target, QPoint at)
{
    send(target, QEvent::MouseButtonRelease, at);
}
inline void click(QWidget* target, QPoint at)
{
    press(target, at);
    release(target, at);
}

} // namespace mouse
