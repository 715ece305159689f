#include "framework/seams/KeyTracker.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace fw {

KeyTracker* KeyTracker::instance()
{
    static KeyTracker* tracker = nullptr;
    if (tracker == nullptr && QCoreApplication::instance() != nullptr) {
        tracker = new KeyTracker(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tracker);
    }
    return tracker;
}

KeyTracker::KeyTracker(QObject* parent) : QObject(parent) {}

bool KeyTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        m_down.insert(static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            m_down.remove(key->key());
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        m_down.clear();  // releases outside our windows are never seen
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fw
