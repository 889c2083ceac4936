#pragma once
// The one loader of outside files. Callers hand it lists of descriptors; each
// list is one request, served one at a time in the order made: first every
// file's size is learned, then at most three files load at once, so progress
// is a byte-weighted percentage of the whole request. Content is fetched by
// resource name and released by unload requests, which queue on their own.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/ArtPackage.hpp"
#include "tessik/content/ResourceContent.hpp"
#include "tessik/content/ResourceInfo.hpp"

namespace tessik {

class ResourceManager {
  public:
    using Callback = std::function<void()>;
    // Makes the loader (or size reader) for a descriptor; tests put in their own.
    using LoaderFactory = std::function<ResourceLoaderPtr(const ResourceInfo&)>;

    static constexpr std::string_view LOG_NAME = "[ResourceManager]";
    // The extension by which a url names an art package.
    static constexpr std::string_view ART_PACKAGE_EXTENSION = platform::ART_EXTENSION;

    explicit ResourceManager(unsigned concurrentLoads = 3);
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The loaders of the game's files; the default reads from the application folder.
    void setLoaderFactory(LoaderFactory factory);
    static ResourceLoaderPtr makeDefaultLoader(const ResourceInfo& info);
    static bool isArtPackageUrl(std::string_view url);

    void load(ResourceList list, Callback onComplete = {}, Callback onProgress = {});
    // Starts the slow part of loading a file that a request will ask for soon
    // (a picture, or an art package's pictures, begins decoding), so that the
    // request finds it done. Nothing is registered, counted or reported.
    void prefetch(const std::string& url, unsigned kind = ResourceInfo::TYPE_DISPLAY);
    void loadItem(ResourceInfoPtr info, Callback onComplete = {}, Callback onProgress = {});
    void unload(ResourceList list, Callback onComplete = {});
    void unloadItem(ResourceInfoPtr info, Callback onComplete = {});
    void replaceItem(ResourceInfoPtr info, const std::string& loadUrl,
                     std::optional<std::string> symbolName = std::nullopt, Callback onComplete = {},
                     Callback onProgress = {});

    ResourceContent getResource(const std::string& name,
                                const std::optional<std::string>& symbolName = std::nullopt);
    ResourceContent getResourceAndUnload(const std::string& name,
                                         const std::optional<std::string>& symbolName = std::nullopt);
    platform::NodePtr getResourceInstance(const std::string& name, const std::string& symbolName);
    platform::NodePtr getResourceInstanceAndUnload(const std::string& name, const std::string& symbolName);

    ResourceList findResourceInfo(std::initializer_list<std::string> names) const;
    ResourceList findResourceInfo(const std::vector<std::string>& names) const;
    ResourceInfoPtr getResourceInfo(const std::string& name) const;
    ResourceList getResourceInfoByPrefix(const std::string& pattern) const;

    // The content fetched for one descriptor, wherever it is stored.
    ResourceContent getResourceOf(const ResourceInfo& info) const;

    // Reading the state (loading screens, tests).
    bool isLoading() const { return m_isLoading; }
    bool isUnloading() const { return m_isUnloading; }
    unsigned numTotalResources() const { return m_numTotalResources; }
    unsigned loadPercent() const { return m_loadPercent; }
    unsigned lastLoadPercent() const { return m_lastLoadPercent; }
    std::uint32_t bytesLoaded() const { return m_bytesLoaded; }
    std::uint32_t bytesTotal() const { return m_bytesTotal; }
    std::size_t queuedLoads() const { return m_loadQueue.size(); }
    std::size_t queuedUnloads() const { return m_unloadQueue.size(); }

  private:
    struct StoredContent {
        ResourceContent content;
        const ResourceInfo* owner = nullptr;
    };
    struct Replacement {
        ResourceInfoPtr info;
        Callback onComplete;
        Callback onProgress;
    };

    void startNextLoad();
    void startLoads();
    void startItem(const ResourceInfoPtr& info);
    void completeLoad();
    void checkLoadComplete();
    void startNextUnload();
    void unloadOne(const ResourceInfoPtr& info);
    // Releases the item's loader, if any, and reports the item unloaded once that is confirmed.
    void releaseThenReport(const ResourceInfoPtr& info);
    void completeUnload();
    void forget(ResourceInfo& info);

    // Reports of the descriptors (each carries the request it belongs to).
    void updateTotalBytes(const ResourceInfoPtr& info, std::uint64_t request, std::uint32_t size);
    void finishedReading(const ResourceInfoPtr& info, std::uint64_t request, const std::string& error);
    void updateLoadedBytes(const ResourceInfoPtr& info, std::uint64_t request, std::uint32_t progress);
    void loadComplete(const ResourceInfoPtr& info, std::uint64_t request, std::uint32_t bytes,
                      ResourceContent content);
    void loadError(const ResourceInfoPtr& info, std::uint64_t request, const std::string& error);
    void unloadComplete(const ResourceInfoPtr& info);

    ResourceContent symbolOf(const std::string& name, const std::string& symbol);

    std::map<std::string, StoredContent> m_resourceDictionary;
    std::map<std::string, ResourceInfoPtr> m_resourceInfoDict;
    std::deque<ResourceList> m_loadQueue;
    std::deque<ResourceList> m_unloadQueue;
    ResourceList m_loadResourceList;
    std::uint32_t m_bytesLoaded = 0;
    std::uint32_t m_bytesTotal = 0;
    unsigned m_numResourcesUnloaded = 0;
    unsigned m_numResourcesToUnload = 0;
    unsigned m_loadPercent = 0;
    unsigned m_lastLoadPercent = 0;
    std::deque<Callback> m_loadCompleteList;
    std::deque<Callback> m_unloadCompleteList;
    std::deque<Callback> m_updateList;
    Callback m_updateFunc;
    bool m_isLoading = false;
    bool m_isUnloading = false;
    unsigned m_resourcesRead = 0;
    std::optional<Replacement> m_replaceInfo;
    unsigned m_currentLoads = 0;
    unsigned m_numTotalResources = 0;
    unsigned m_concurrentLoads = 3;

    // A request completes once each of its items has reported.
    unsigned m_numResourcesInRequest = 0;
    unsigned m_numResourcesFinished = 0;
    bool m_readPhaseDone = false;
    bool m_startingLoads = false;
    std::uint64_t m_requestSerial = 0;
    ResourceList m_unloadingList;
    LoaderFactory m_loaderFactory;
    // Reports that arrive after the manager has gone are dropped.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace tessik
