/*
 * Gives the interface's virtual destructor its one definition, outside the header.
 */
#include "framework/update/UpdateFeedLoader.h"

namespace fw {

UpdateFeedLoader::~UpdateFeedLoader() = default;

} // namespace fw
