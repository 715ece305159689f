#pragma once
// What a window implements to follow the comparison engine: it subscribes when it opens,
// unsubscribes when it closes, and fetches whatever it shows from the engine when one of
// these is called. Calls arrive on the cooperative thread that caused them (see
// clsPDFRasterizationManager) and the engine yields to the other threads after each listener.
// Every notification does nothing unless overridden, so a listener writes only those it uses.
//
// The engine keeps plain pointers to its listeners. Each listener carries a token that dies
// with it, so a window destroyed without unsubscribing is skipped instead of called.

#include <QtGlobal>
#include <memory>
#include <vector>

class ifPDFRasterListener {
public:
    virtual ~ifPDFRasterListener() = default;

    // The automatic check was cancelled: `flag` True when its results no longer apply (the
    // documents were cleared or replaced), False when the user cancelled.
    virtual void autoCheckCancelled(bool /*flag*/) {}
    // The automatic check has ended; element k holds the changed-pixel count of comparison
    // page k (-1: the page could not be compared), element 0 holds 0. Read it during the
    // call; the engine owns it.
    virtual void autoCheckComplete(const std::vector<qint32>& /*results*/) {}
    // One page of the automatic check is done: number of comparison pages, the page just
    // compared, its changed-pixel count.
    virtual void autoCheckProgress(qint32 /*numPages*/, qint32 /*page*/, qint32 /*count*/) {}
    // The current page's pictures and count have changed (new results, or cleared).
    virtual void newPixReady() {}
    // The comparison settings were replaced, or both documents were dropped.
    virtual void paramsChanged() {}
    // The unit of measure was set to this code.
    virtual void uomChanged(qint32 /*uom*/) {}

    // Alive exactly as long as the listener.
    std::weak_ptr<const void> listenerToken() const { return m_token; }

protected:
    ifPDFRasterListener() = default;
    ifPDFRasterListener(const ifPDFRasterListener&) : ifPDFRasterListener() {}
    ifPDFRasterListener& operator=(const ifPDFRasterListener&) { return *this; }

private:
    std::shared_ptr<const void> m_token = std::make_shared<char>(0);
};
