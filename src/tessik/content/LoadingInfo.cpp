/*
 * Holds the shared load progress; reset() installs an empty descriptor rather than null, so
 * loadingResource() can still dereference it.
 */
#include "tessik/content/LoadingInfo.hpp"

namespace tessik {

unsigned LoadingInfo::m_loadPercent = 0;
unsigned LoadingInfo::m_totalResources = 0;
std::shared_ptr<const ResourceInfo> LoadingInfo::m_loadingResource = std::make_shared<ResourceInfo>();

void LoadingInfo::reset() {
    m_loadPercent = 0;
    m_totalResources = 0;
    m_loadingResource = std::make_shared<ResourceInfo>();
}

}  // namespace tessik
