/*
 * Follows the keyboard for the whole application: as a filter on the application object, it sees
 * key events before their receivers do. eventFilter first updates the set of keys that are down,
 * then offers the event to handOver, which asks claimantFor for an area and sends it a copy; the
 * original is then swallowed. Losing activation clears both key sets.
 */
#include "framework/seams/KeyTracker.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>

namespace fw {

// Returns null until an application object exists, and a later call tries again, so callers check
// the result.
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

void KeyTracker::claimKeyOver(QWidget* area, int qtKey)
{
    m_claims.removeIf([](const Claim& claim) { return claim.area.isNull(); });
    m_claims.append({area, qtKey});
}

QWidget* KeyTracker::claimantFor(QObject* receiver, const QKeyEvent& key) const
{
    // Key events reach the window first and then its focus widget; the hand-over happens at
    // the widget, where the key would otherwise act.
    auto* focus = qobject_cast<QWidget*>(receiver);
    if (focus == nullptr || QApplication::activePopupWidget() != nullptr)
        return nullptr;
    for (const Claim& claim : m_claims) {
        QWidget* area = claim.area.data();
        if (area == nullptr || claim.qtKey != key.key() || !area->isVisible()
            || !area->window()->isActiveWindow() || area->isAncestorOf(focus) || area == focus)
            continue;
        // A press goes by where the pointer is now, a release by whether its press was handed
        // over: space pressed over the area and let go after the pointer has left still ends
        // there.
        if (key.type() == QEvent::KeyRelease
                ? m_handedOver.contains(key.key())
                : area->rect().contains(area->mapFromGlobal(QCursor::pos())))
            return area;
    }
    return nullptr;
}

bool KeyTracker::handOver(QObject* receiver, QKeyEvent& key)
{
    // Sending the copy runs this filter again, also for the parents an unaccepted key climbs to;
    // without the flag those deliveries would be handed over anew.
    if (m_handingOver)
        return false;
    QWidget* area = claimantFor(receiver, key);
    if (area == nullptr)
        return false;
    // Auto-repeat releases leave the mark in place, so the real release still finds its area.
    if (key.type() == QEvent::KeyPress)
        m_handedOver.insert(key.key());
    else if (!key.isAutoRepeat())
        m_handedOver.remove(key.key());
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                   static_cast<quint16>(key.count()));
    m_handingOver = true;
    QCoreApplication::sendEvent(area, &copy);
    m_handingOver = false;
    return true;
}

bool KeyTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        m_down.insert(key->key());
        if (handOver(watched, *key))
            return true;
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            m_down.remove(key->key());
        if (handOver(watched, *key))
            return true;
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        // Releases outside our windows are never seen.
        m_down.clear();
        m_handedOver.clear();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fw
