// The listener list and the six notifications.
//
// Every notification yields to the other cooperative threads after each listener, and
// during those yields windows may close (and unsubscribe, or simply be destroyed) and new
// ones may subscribe. So a walk goes over a snapshot of the list taken at its start and
// calls an entry only while that very subscription still stands and its listener still
// lives: it never runs past the end of a list that shrank, never calls a listener twice
// because the list moved under it, and never calls one that is gone.

#include "engine/clsPDFRasterizationManager.h"

#include "engine/ifPDFRasterListener.h"
#include "framework/threads/Yield.h"

#include <algorithm>

namespace {

// Same listener object: two tokens of one owner.
bool sameToken(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

void clsPDFRasterizationManager::subscribe(ifPDFRasterListener* listener)
{
    if (!listener)
        return;
    dropDeadListeners();
    theListeners.push_back({listener, listener->listenerToken(), ++m_nextListenerSerial});
}

void clsPDFRasterizationManager::unsubscribe(ifPDFRasterListener* listener)
{
    if (!listener)
        return;
    dropDeadListeners();
    // By token as well as address: a new listener may live where a destroyed one did.
    const auto token = listener->listenerToken();
    // A walk over the entries as they stand now, from the first, that gives the other threads
    // a turn after each entry that is not the listener. They may change the list meanwhile,
    // so an entry is removed by its subscription and only while it still stands: what goes is
    // the listener's first subscription that is still there.
    const std::vector<ListenerEntry> snapshot = theListeners;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        if (i > 0)
            fw::yieldToOtherThreads();
        const ListenerEntry& entry = snapshot[i];
        if (entry.listener != listener || !sameToken(entry.token, token))
            continue;
        const auto thisSubscription = [&entry](const ListenerEntry& current) {
            return current.serial == entry.serial;
        };
        if (std::erase_if(theListeners, thisSubscription) > 0)
            return;
    }
}

void clsPDFRasterizationManager::dropDeadListeners()
{
    std::erase_if(theListeners, [](const ListenerEntry& entry) { return entry.token.expired(); });
}

bool clsPDFRasterizationManager::isSubscribed(quint64 serial) const
{
    return std::any_of(theListeners.begin(), theListeners.end(),
                       [serial](const ListenerEntry& entry) { return entry.serial == serial; });
}

void clsPDFRasterizationManager::walkListeners(
    Walk order, const std::function<void(ifPDFRasterListener&)>& call)
{
    const std::vector<ListenerEntry> snapshot = theListeners;
    const auto visit = [&](const ListenerEntry& entry) {
        if (!isSubscribed(entry.serial) || entry.token.expired())
            return;
        call(*entry.listener);
        fw::yieldToOtherThreads();
    };
    if (order == Walk::Down) {
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            visit(*it);
    } else {
        for (const auto& entry : snapshot)
            visit(entry);
    }
}

void clsPDFRasterizationManager::notifyListenersAutoCheckCancelled(bool flag)
{
    walkListeners(Walk::Down, [flag](ifPDFRasterListener& l) { l.autoCheckCancelled(flag); });
}

void clsPDFRasterizationManager::notifyListenersAutoCheckComplete()
{
    // Every listener of the walk hears the results the check ended with. The walk yields after
    // each listener, and a check started meanwhile (from the main thread) empties the engine's
    // list: handed the list itself, the later listeners would be told of an empty check. The
    // copy costs one small list per check end.
    const std::vector<qint32> results = mAutoCheckResults;
    walkListeners(Walk::Down, [&results](ifPDFRasterListener& l) { l.autoCheckComplete(results); });
}

void clsPDFRasterizationManager::notifyListenersAutoCheckProgress()
{
    const qint32 page = currentAutoCheckPageNum;
    const qint32 count = page >= 0 && static_cast<size_t>(page) < mAutoCheckResults.size()
                             ? mAutoCheckResults[static_cast<size_t>(page)]
                             : 0;
    // The page count is read for each listener: a start page may change in between.
    walkListeners(Walk::Down, [this, page, count](ifPDFRasterListener& l) {
        l.autoCheckProgress(getNumPages(), page, count);
    });
}

void clsPDFRasterizationManager::notifyListenersNewPix()
{
    walkListeners(Walk::Down, [](ifPDFRasterListener& l) { l.newPixReady(); });
}

void clsPDFRasterizationManager::notifyListenersNewUOM()
{
    walkListeners(Walk::Up, [this](ifPDFRasterListener& l) { l.uomChanged(mUOM); });
}

void clsPDFRasterizationManager::notifyListenersParamsChanged()
{
    walkListeners(Walk::Up, [](ifPDFRasterListener& l) { l.paramsChanged(); });
}
