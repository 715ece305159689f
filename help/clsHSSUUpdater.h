#pragma once
// The updater wrapper: one object for the whole run.

#include <memory>

class clsHSSUUpdater {
public:
    // The one updater wrapper, the same object on every call.
    static std::shared_ptr<clsHSSUUpdater> getSingletonInstance();

    // Starts an update check with its user interface. There is no update service on this
    // platform yet, so there is nothing to check.
    void checkForUpdates();
};

namespace modGlobals {

// The updater wrapper. The update service is not part of the program yet: until it is, there
// is none, and every caller copes with null, as with a missing settings store.
std::shared_ptr<clsHSSUUpdater> theUpdateManager();

} // namespace modGlobals
