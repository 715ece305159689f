#include "core/ProductAddresses.h"

// The build defines QV_UPDATE_FEED for this file alone (core/CMakeLists.txt), so that naming
// another feed recompiles nothing else.
#ifndef QV_UPDATE_FEED
#error "QV_UPDATE_FEED is defined by the build"
#endif

QString ProductAddresses::updateFeed()
{
    return QStringLiteral(QV_UPDATE_FEED);
}
