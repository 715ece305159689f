#pragma once
// Clicks and hovers on the text a QTextBrowser shows, as a person's mouse would make them.

#include <QApplication>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace testsupport {

// A point inside the shown text, in the browser's viewport.
inline QPoint pointOfText(QTextBrowser* browser, const QString& text)
{
    const QTextCursor found = browser->document()->find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside(browser->document());
    inside.setPosition(found.selectionStart() + 2);
    return browser->cursorRect(inside).center() + QPoint(2, 0);
}

inline void sendMouse(QTextBrowser* browser, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QWidget* viewport = browser->viewport();
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

inline void clickText(QTextBrowser* browser, const QString& text)
{
    const QPoint at = pointOfText(browser, text);
    sendMouse(browser, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(browser, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

} // namespace testsupport
