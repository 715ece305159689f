#include "help/clsHSSUUpdater.h"

std::shared_ptr<clsHSSUUpdater> clsHSSUUpdater::getSingletonInstance()
{
    static const auto instance = std::make_shared<clsHSSUUpdater>();
    return instance;
}

void clsHSSUUpdater::checkForUpdates() {}

std::shared_ptr<clsHSSUUpdater> modGlobals::theUpdateManager()
{
    return nullptr;
}
