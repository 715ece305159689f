#pragma once
// The updater wrapper: one object for the whole run.

#include <memory>

class clsHSSUUpdater {
public:
    // The one updater wrapper, made on the first call and the same object on every call
    // until it is released.
    static std::shared_ptr<clsHSSUUpdater> getSingletonInstance();
    // Drops the wrapper (module finalisation); the next getSingletonInstance makes a new one.
    static void releaseSingletonInstance();

    // Starts an update check with its user interface. There is no update service on this
    // platform yet, so there is nothing to check.
    void checkForUpdates();

private:
    static std::shared_ptr<clsHSSUUpdater> myInstance;
};

namespace modGlobals {

// The updater wrapper. The update service is not part of the program yet: until it is, there
// is none, and every caller copes with null, as with a missing settings store.
std::shared_ptr<clsHSSUUpdater> theUpdateManager();

} // namespace modGlobals
