#pragma once
// The progress of the running load request, kept by the resource manager for
// loading screens to read.

#include <memory>

#include "tessik/content/ResourceInfo.hpp"

namespace tessik {

class LoadingInfo {
  public:
    static unsigned loadPercent() { return m_loadPercent; }
    static unsigned totalResources() { return m_totalResources; }
    static const ResourceInfo& loadingResource() { return *m_loadingResource; }

  private:
    friend class ResourceManager;
    static void reset();

    static unsigned m_loadPercent;
    static unsigned m_totalResources;
    static std::shared_ptr<const ResourceInfo> m_loadingResource;
};

}  // namespace tessik
