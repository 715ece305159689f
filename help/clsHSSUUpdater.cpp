/*
 * Keeps one shared updater object, made on demand; the global accessor does not use it and returns
 * null.
 */
#include "help/clsHSSUUpdater.h"

std::shared_ptr<clsHSSUUpdater> clsHSSUUpdater::myInstance;

std::shared_ptr<clsHSSUUpdater> clsHSSUUpdater::getSingletonInstance()
{
    if (!myInstance)
        myInstance = std::make_shared<clsHSSUUpdater>();
    return myInstance;
}

void clsHSSUUpdater::releaseSingletonInstance()
{
    // Drops only this reference; a caller still holding the pointer keeps the old object alive.
    myInstance.reset();
}

void clsHSSUUpdater::checkForUpdates() {}

std::shared_ptr<clsHSSUUpdater> modGlobals::theUpdateManager()
{
    return nullptr;
}
