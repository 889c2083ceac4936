/*
 * Loads and unloads lists of files, one load request and one unload request at a time, with later
 * ones queued. A load request first asks for the sizes of its files, then loads them with a limit
 * on how many run at once, and ends when each item has loaded, failed or been cancelled. Reports
 * carry the serial of their request, and checkLoadComplete() decides after each accepted one
 * whether to start more loads or finish. Descriptors and content sit in two dictionaries, keyed by
 * name or, when that is taken, by url; unloading clears both entries before the loader is
 * released.
 */
#include "tessik/content/ResourceManager.hpp"

#include <algorithm>
#include <regex>

#include "tessik/content/AppFileLoader.hpp"
#include "tessik/content/DisplayFileLoader.hpp"
#include "tessik/content/LoadingInfo.hpp"
#include "tessik/content/TextFileLoader.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace tessik {

namespace {

void log(const std::string& message) {
    Tracer::traceLog(message, ResourceManager::LOG_NAME);
}

// Truncates rather than rounds: 1 of 3 gives 33. The callers keep whole above zero, since a
// division by zero could not be converted to unsigned.
unsigned percentOf(double part, double whole) {
    return static_cast<unsigned>(part / whole * 100.0);
}

ResourceList withoutEmptyEntries(ResourceList list) {
    std::erase_if(list, [](const ResourceInfoPtr& p) { return !p; });
    return list;
}

// A descriptor named twice in one request takes part once: its one size report
// and its one load could never answer for two entries.
ResourceList withEachItemOnce(ResourceList list) {
    list = withoutEmptyEntries(std::move(list));
    ResourceList out;
    out.reserve(list.size());
    // The first occurrence keeps its place: a, null, b, a becomes a, b. Load order therefore
    // follows the order of the request.
    for (auto& info : list)
        if (std::find(out.begin(), out.end(), info) == out.end()) out.push_back(std::move(info));
    return out;
}

}  // namespace

// A limit of zero becomes one, because startLoads() would otherwise never start an item and the
// request would never end.
ResourceManager::ResourceManager(unsigned concurrentLoads)
    : m_concurrentLoads(concurrentLoads == 0 ? 1 : concurrentLoads), m_loaderFactory(&makeDefaultLoader) {
    LoadingInfo::reset();
}

// Loaders may still report after this. Their handlers hold a weak pointer to m_life and return
// before touching the manager once it has expired.
ResourceManager::~ResourceManager() = default;

void ResourceManager::setLoaderFactory(LoaderFactory factory) {
    // An empty function restores the default, so m_loaderFactory can be called without a test.
    m_loaderFactory = factory ? std::move(factory) : LoaderFactory(&makeDefaultLoader);
}

ResourceLoaderPtr ResourceManager::makeDefaultLoader(const ResourceInfo& info) {
    switch (info.type()) {
        case ResourceInfo::TYPE_DISPLAY:
            return std::make_shared<DisplayFileLoader>();
        case ResourceInfo::TYPE_COLOURS:
            return std::make_shared<DisplayFileLoader>(platform::PictureUse::Colours);
        case ResourceInfo::TYPE_BINARY:
            return std::make_shared<TextFileLoader>();
        // Callers must expect null here: the read phase logs it as a read error, startItem() turns
        // it into a load error, and prefetch() skips it.
        default:
            // Sounds go through the sound engine; nothing loads them here.
            return nullptr;
    }
}

bool ResourceManager::isArtPackageUrl(std::string_view url) {
    // The strict comparison means that a url consisting of the extension alone does not count as a
    // package.
    return url.size() > ART_PACKAGE_EXTENSION.size() && url.ends_with(ART_PACKAGE_EXTENSION);
}

// ---------------------------------------------------------------- loading

void ResourceManager::load(ResourceList list, Callback onComplete, Callback onProgress) {
    // An empty list completes inside this call, even while another request is running, and never
    // enters the queue.
    if (list.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // An item handed in anew may load again even if an earlier unload cancelled it.
    for (const auto& info : list)
        if (info && info->m_state != ResourceInfo::State::Loading) info->m_cancelled = false;
    // The three queues grow together, so their fronts belong to the same request. The completion
    // callback stays in its queue until completeLoad(), while the other two are popped when the
    // request starts.
    m_loadQueue.push_back(std::move(list));
    m_loadCompleteList.push_back(std::move(onComplete));
    m_updateList.push_back(std::move(onProgress));
    if (!m_isLoading) startNextLoad();
}

void ResourceManager::prefetch(const std::string& url, unsigned kind) {
    // This temporary descriptor just lets the factory choose a loader by kind; nothing is
    // registered under its empty name.
    const ResourceInfo info("", url, std::nullopt, kind);
    if (const ResourceLoaderPtr loader = m_loaderFactory(info)) loader->prefetch(url);
}

void ResourceManager::loadItem(ResourceInfoPtr info, Callback onComplete, Callback onProgress) {
    // A null item leaves the list empty, so load() runs onComplete at once.
    ResourceList list;
    if (info) list.push_back(std::move(info));
    load(std::move(list), std::move(onComplete), std::move(onProgress));
}

void ResourceManager::startNextLoad() {
    if (m_isLoading || m_loadQueue.empty()) return;
    m_isLoading = true;
    m_loadResourceList = withEachItemOnce(std::move(m_loadQueue.front()));
    m_loadQueue.pop_front();
    m_updateFunc = std::move(m_updateList.front());
    m_updateList.pop_front();
    LoadingInfo::m_totalResources = m_numTotalResources;

    // The handlers capture this number, and a report whose number is no longer current is dropped.
    // completeLoad() raises it as well: if a request runs as 1, its end makes the serial 2 and the
    // next request runs as 3, so nothing matches in between.
    const std::uint64_t request = ++m_requestSerial;
    // Counted after nulls and repeats are gone, since both the read phase and the load phase wait
    // for exactly this many reports.
    m_numResourcesInRequest = static_cast<unsigned>(m_loadResourceList.size());
    m_numResourcesFinished = 0;
    m_resourcesRead = 0;
    m_readPhaseDone = false;

    // Read phase: every size read starts at once. Inside a report the reads
    // report at once too, and the last can complete the request (and start
    // the next) before the loop ends.
    const ResourceList reading = m_loadResourceList;
    // Walks a copy because the last report may run startLoads(), which erases from
    // m_loadResourceList.
    for (const auto& info : reading) {
        if (request != m_requestSerial) break;
        info->m_request = request;
        info->m_pManager = this;
        // Must be set before the read begins: both report handlers ignore an item that is not in
        // Reading, and a report may come from inside readSize().
        info->m_state = ResourceInfo::State::Reading;
        info->m_reader = m_loaderFactory(*info);
        if (!info->m_reader) {
            finishedReading(info, request, "no loader for the kind " + std::to_string(info->type()));
            continue;
        }
        std::weak_ptr<int> life = m_life;
        // The local pointer keeps the reader alive while readSize() runs, as a report from inside
        // it resets m_reader.
        auto reader = info->m_reader;
        reader->readSize(
            info->url(),
            [this, life, info, request](std::uint32_t size) {
                if (!life.expired()) updateTotalBytes(info, request, size);
            },
            [this, life, info, request](const std::string& error) {
                if (!life.expired()) finishedReading(info, request, error);
            });
    }
    // A list of nothing but nulls gets no reports, so it is finished here. The serial is tested
    // too because a request that completed inside the loop has also left the count at zero.
    if (request == m_requestSerial && m_numResourcesInRequest == 0) {
        m_readPhaseDone = true;
        checkLoadComplete();
    }
}

void ResourceManager::updateTotalBytes(const ResourceInfoPtr& info, std::uint64_t request,
                                       std::uint32_t size) {
    // Leaving Reading on the first report makes a second one for the same item a no-op, so no size
    // or item is counted twice.
    if (request != m_requestSerial || info->m_state != ResourceInfo::State::Reading) return;
    m_bytesTotal += size;
    info->m_sizeKnown = true;
    info->m_reader.reset();
    info->m_state = ResourceInfo::State::Waiting;
    if (++m_resourcesRead == m_numResourcesInRequest) {
        m_readPhaseDone = true;
        checkLoadComplete();
    }
}

// The failure side of the size read. The item still goes on to load; its size is left out of the
// total, and m_sizeKnown keeps its bytes out of the progress as well.
void ResourceManager::finishedReading(const ResourceInfoPtr& info, std::uint64_t request,
                                      const std::string& error) {
    if (request != m_requestSerial || info->m_state != ResourceInfo::State::Reading) return;
    log("! Error Reading File: " + error);
    info->m_sizeKnown = false;
    info->m_reader.reset();
    info->m_state = ResourceInfo::State::Waiting;
    if (++m_resourcesRead == m_numResourcesInRequest) {
        m_readPhaseDone = true;
        checkLoadComplete();
    }
}

// Fills the free slots in request order. A loader that reports from inside load() frees its slot
// at once, and the loop condition sees that: with a limit of 1, three such items all load in this
// one call.
void ResourceManager::startLoads() {
    while (m_currentLoads < m_concurrentLoads && !m_loadResourceList.empty()) {
        ResourceInfoPtr info = m_loadResourceList.front();
        m_loadResourceList.erase(m_loadResourceList.begin());
        if (info->m_cancelled) {
            // Unloaded while it waited: it never loads and counts as done.
            info->m_state = ResourceInfo::State::Idle;
            info->m_cancelled = false;
            // No slot was taken for this item, so m_currentLoads stays as it is.
            ++m_numResourcesFinished;
            continue;
        }
        startItem(info);
    }
}

void ResourceManager::startItem(const ResourceInfoPtr& info) {
    // The slot is taken before anything can fail, because loadComplete() and loadError() both give
    // one back, even when there is no loader.
    ++m_currentLoads;
    // A descriptor loaded again without an unload keeps its one entry.
    const bool registered = info->m_infoKey && getResourceInfo(*info->m_infoKey) == info;
    if (!registered) {
        std::string key = info->name();
        // Two descriptors named "map" with urls a.png and b.png end up under "map" and "b.png".
        // The chosen key is kept in m_infoKey so that forget() can find the entry again.
        if (m_resourceInfoDict.contains(key)) {
            log("WARNING: resource named " + info->name() + " already exists; using " + info->url() +
                " as key.");
            key = info->url();
        }
        m_resourceInfoDict[key] = info;
        info->m_infoKey = key;
        ++m_numTotalResources;
    }

    const std::uint64_t request = info->m_request;
    // Set before the loader is made, since loadError() and the other handlers ignore an item that
    // is not in Loading.
    info->m_state = ResourceInfo::State::Loading;
    info->m_bytesReceived = 0;
    // Loaded again: the earlier package goes, or it would stay in the library
    // with everything it runs.
    if (auto earlier = std::move(info->m_loader)) earlier->release([] {});
    info->m_loader = m_loaderFactory(*info);
    // With several loads in flight this names the one started last.
    LoadingInfo::m_loadingResource = info;
    log("Loading... \"" + info->name() + "\", [URL:" + info->url() + "]");
    if (!info->m_loader) {
        loadError(info, request, "no loader for the kind " + std::to_string(info->type()));
        return;
    }
    std::weak_ptr<int> life = m_life;
    // Keeps the loader alive during its own load() call, because an error reported from inside it
    // resets m_loader.
    auto loader = info->m_loader;
    loader->load(
        info->url(),
        [this, life, info, request](std::uint32_t progress) {
            if (!life.expired()) updateLoadedBytes(info, request, progress);
        },
        [this, life, info, request](std::uint32_t bytes, ResourceContent content) {
            if (!life.expired()) loadComplete(info, request, bytes, std::move(content));
        },
        [this, life, info, request](const std::string& error) {
            if (!life.expired()) loadError(info, request, error);
        });
}

void ResourceManager::updateLoadedBytes(const ResourceInfoPtr& info, std::uint64_t request,
                                        std::uint32_t progress) {
    if (request != m_requestSerial || info->m_state != ResourceInfo::State::Loading) return;
    info->m_bytesReceived = progress;
    // An item whose size is unknown is not in the total, so its bytes do not count.
    const double loaded = static_cast<double>(m_bytesLoaded) + (info->m_sizeKnown ? progress : 0.0);
    // With no known size there is nothing to divide by, so such a request makes no progress calls.
    if (m_bytesTotal == 0) return;
    // A file that grew after its size was read cannot take the bar past full.
    m_loadPercent = std::min(percentOf(loaded, m_bytesTotal), 100u);
    // The sum holds finished files plus this one item, so it can fall when parallel loads take
    // turns. With 100 of 400 bytes finished, one item at 100 gives 50% and another at 20 gives
    // 30%; the second is not published, and the bar never moves back.
    if (m_loadPercent > m_lastLoadPercent) {
        m_lastLoadPercent = m_loadPercent;
        // Published before the callback runs, because LoadingScreen::updateLoadingScreen() reads
        // the value from LoadingInfo.
        LoadingInfo::m_loadPercent = m_loadPercent;
        log("progress... " + std::to_string(static_cast<std::uint64_t>(loaded)) + "/" +
            std::to_string(m_bytesTotal) + ", " + std::to_string(m_loadPercent) + "%");
        if (m_updateFunc) {
            Callback update = m_updateFunc;
            update();
        }
    }
}

void ResourceManager::loadComplete(const ResourceInfoPtr& info, std::uint64_t request, std::uint32_t bytes,
                                   ResourceContent content) {
    if (request != m_requestSerial || info->m_state != ResourceInfo::State::Loading) return;
    // Adds the size reported by the load itself, which may differ from the size read earlier.
    if (info->m_sizeKnown) m_bytesLoaded += bytes;
    log("Completed \"" + info->name() + "\"");
    --m_currentLoads;
    ++m_numResourcesFinished;

    if (info->m_cancelled) {
        // Unloaded while in flight: its descriptor is gone already, so the
        // content is dropped and the loader released.
        info->m_cancelled = false;
        info->m_state = ResourceInfo::State::Idle;
        if (auto loader = std::move(info->m_loader)) loader->release([] {});
        checkLoadComplete();
        return;
    }
    info->m_state = ResourceInfo::State::Loaded;
    // A descriptor with a symbol name stores the maker of that symbol in place of the whole file's
    // content. If the symbol is missing nothing is stored, but the item stays Loaded and
    // registered.
    if (info->symbolName()) {
        const std::string& symbol = *info->symbolName();
        if (info->m_loader && info->m_loader->hasSymbol(symbol)) {
            content = ResourceContent{nullptr, nullptr, info->m_loader->symbolClass(symbol)};
        } else {
            log("Error: Resource \"" + info->name() + "\" [URL: " + info->url() +
                "] does not contain definition \"" + symbol + "\"");
            content = {};
        }
    }
    // This has to come before the name test below, or a reloaded descriptor would find its own old
    // entry and move to its url. The owner test protects an entry that now belongs to another
    // descriptor.
    if (info->m_contentKey) {
        // Content of an earlier load of this same descriptor is replaced in place.
        auto earlier = m_resourceDictionary.find(*info->m_contentKey);
        if (earlier != m_resourceDictionary.end() && earlier->second.owner == info.get())
            m_resourceDictionary.erase(earlier);
        info->m_contentKey.reset();
    }
    if (!content.empty()) {
        std::string key = info->name();
        if (m_resourceDictionary.contains(key)) {
            log("WARNING: Resource \"" + key +
                "\" already exists... using source URL for dictionary key instead of name property!");
            key = info->url();
        }
        // The owner is a plain pointer used to compare identity; it does not keep the descriptor
        // alive.
        m_resourceDictionary[key] = StoredContent{std::move(content), info.get()};
        info->m_contentKey = key;
    }
    // Comes last because it may end the request and run the completion callback, which expects to
    // find the content stored.
    checkLoadComplete();
}

// A failure counts as finished, so one bad file does not hold up the request. The descriptor stays
// registered until it is unloaded.
void ResourceManager::loadError(const ResourceInfoPtr& info, std::uint64_t request,
                                const std::string& error) {
    if (request != m_requestSerial || info->m_state != ResourceInfo::State::Loading) return;
    log("! Error Loading File: " + error);
    --m_currentLoads;
    ++m_numResourcesFinished;
    info->m_state = ResourceInfo::State::Failed;
    info->m_loader.reset();
    info->m_cancelled = false;
    checkLoadComplete();
}

// Called after each change in the counts; it either tops up the running loads or ends the request.
void ResourceManager::checkLoadComplete() {
    // A report that comes back from inside startLoads is judged once it returns.
    if (!m_isLoading || !m_readPhaseDone || m_startingLoads) return;
    if (m_numResourcesFinished < m_numResourcesInRequest) {
        // Reports arrive as posted work, a frame after the request: the loads
        // they start do their work at once instead of waiting another frame.
        const AppFileLoader::Chain chain;
        m_startingLoads = true;
        startLoads();
        m_startingLoads = false;
    }
    // Tested again after startLoads(), since reports that came in during that call returned early
    // above.
    if (m_numResourcesFinished >= m_numResourcesInRequest) completeLoad();
}

void ResourceManager::completeLoad() {
    // Guards against a second completion while the callback runs.
    m_readPhaseDone = false;
    Callback done = std::move(m_loadCompleteList.front());
    m_loadCompleteList.pop_front();
    // m_isLoading is still true here, so a load() made by the callback is queued and started by
    // startNextLoad() below, after the counters are cleared.
    if (done) done();

    m_isLoading = false;
    m_resourcesRead = 0;
    m_bytesLoaded = 0;
    m_bytesTotal = 0;
    m_loadPercent = 0;
    m_lastLoadPercent = 0;
    m_currentLoads = 0;
    m_numResourcesInRequest = 0;
    m_numResourcesFinished = 0;
    m_updateFunc = nullptr;
    m_loadResourceList.clear();
    ++m_requestSerial;
    // This also zeroes the published total; startNextLoad() sets it again from
    // m_numTotalResources, which carries on across requests.
    LoadingInfo::reset();
    // A request made in the completion callback starts here, still inside the
    // report: its files are read and loaded now as well, so that a load in
    // two steps (a level file, then the pictures it names) ends on the frame
    // of the first step's report instead of one frame later.
    const AppFileLoader::Chain chain;
    startNextLoad();
}

// ---------------------------------------------------------------- unloading

void ResourceManager::unload(ResourceList list, Callback onComplete) {
    if (list.empty()) {
        if (onComplete) onComplete();
        return;
    }
    m_unloadQueue.push_back(std::move(list));
    m_unloadCompleteList.push_back(std::move(onComplete));
    if (!m_isUnloading) startNextUnload();
}

void ResourceManager::unloadItem(ResourceInfoPtr info, Callback onComplete) {
    ResourceList list;
    if (info) list.push_back(std::move(info));
    unload(std::move(list), std::move(onComplete));
}

void ResourceManager::startNextUnload() {
    if (m_isUnloading || m_unloadQueue.empty()) return;
    m_isUnloading = true;
    // Repeats are kept, unlike in a load. For a, a the count is 2: the second pass finds no loader
    // left and reports at once, so the count is still reached.
    m_unloadingList = withoutEmptyEntries(std::move(m_unloadQueue.front()));
    m_unloadQueue.pop_front();
    m_numResourcesToUnload = static_cast<unsigned>(m_unloadingList.size());
    m_numResourcesUnloaded = 0;
    if (m_numResourcesToUnload == 0) {
        completeUnload();
        return;
    }
    // From the last item to the first; reports may come back at once.
    const ResourceList items = m_unloadingList;
    // Walks a copy because the last report runs completeUnload(), which clears m_unloadingList and
    // may start the next unload.
    for (auto it = items.rbegin(); it != items.rend(); ++it) unloadOne(*it);
}

// Drops both registrations, each only if the entry still belongs to this descriptor. The keys are
// reset, so a second call changes nothing.
void ResourceManager::forget(ResourceInfo& info) {
    if (info.m_contentKey) {
        auto c = m_resourceDictionary.find(*info.m_contentKey);
        if (c != m_resourceDictionary.end() && c->second.owner == &info) m_resourceDictionary.erase(c);
        info.m_contentKey.reset();
    }
    if (info.m_infoKey) {
        auto d = m_resourceInfoDict.find(*info.m_infoKey);
        if (d != m_resourceInfoDict.end() && d->second.get() == &info) {
            m_resourceInfoDict.erase(d);
            if (m_numTotalResources > 0) --m_numTotalResources;
        }
        info.m_infoKey.reset();
    }
}

void ResourceManager::unloadOne(const ResourceInfoPtr& info) {
    using State = ResourceInfo::State;
    forget(*info);
    switch (info->m_state) {
        case State::Loading:
            // Not loaded yet: it must not register anything when it gets there.
            info->m_cancelled = true;
            // Reported without waiting for the load; loadComplete() releases the loader when the
            // file arrives.
            unloadComplete(info);
            return;
        case State::Reading:
        case State::Waiting:
            // Waiting to load again: the package of its earlier load goes now.
            info->m_cancelled = true;
            releaseThenReport(info);
            return;
        default:
            break;
    }
    // Also cancels it in a request that is still queued.
    info->m_cancelled = std::any_of(m_loadQueue.begin(), m_loadQueue.end(), [&](const ResourceList& l) {
        return std::find(l.begin(), l.end(), info) != l.end();
    });
    info->m_state = State::Idle;
    releaseThenReport(info);
}

void ResourceManager::releaseThenReport(const ResourceInfoPtr& info) {
    // Moving the pointer out leaves the descriptor without a loader, so a repeated unload cannot
    // release it twice.
    ResourceLoaderPtr loader = std::move(info->m_loader);
    if (!loader || info->type() == ResourceInfo::TYPE_BINARY) {
        if (loader) loader->release([] {});
        unloadComplete(info);
        return;
    }
    std::weak_ptr<int> life = m_life;
    // Completion waits for the loader's own report here, whereas text files and items without a
    // loader are reported at once.
    loader->release([this, life, info] {
        if (!life.expired()) unloadComplete(info);
    });
}

void ResourceManager::unloadComplete(const ResourceInfoPtr& info) {
    if (!m_isUnloading) return;
    ++m_numResourcesUnloaded;
    log("unloaded: " + std::to_string(m_numResourcesUnloaded) + "/" + std::to_string(m_numResourcesToUnload) +
        ", " + std::to_string(percentOf(m_numResourcesUnloaded, m_numResourcesToUnload)) +
        "% = " + info->name());
    if (m_numResourcesUnloaded >= m_numResourcesToUnload) completeUnload();
}

// Unlike completeLoad(), this starts the next unload before running the callback. The callback is
// taken off its queue first, because a next unload that finishes at once pops the front too, and
// its callback then runs before this one.
void ResourceManager::completeUnload() {
    m_isUnloading = false;
    m_numResourcesUnloaded = 0;
    m_numResourcesToUnload = 0;
    m_unloadingList.clear();
    Callback done = std::move(m_unloadCompleteList.front());
    m_unloadCompleteList.pop_front();
    startNextUnload();
    if (done) done();
}

void ResourceManager::replaceItem(ResourceInfoPtr info, const std::string& loadUrl,
                                  std::optional<std::string> symbolName, Callback onComplete,
                                  Callback onProgress) {
    // A refused replacement leaves the old resource in place and runs neither callback.
    if (!info || loadUrl.empty()) {
        log("!  Error: Insufficient 'resource' (" + (info ? info->toString() : std::string("null")) +
            ") and/or 'loadUrl' (" + loadUrl + ") to conduct replacement.");
        return;
    }
    m_replaceInfo = Replacement{
        std::make_shared<ResourceInfo>(info->name(), loadUrl, std::move(symbolName), info->type()),
        std::move(onComplete), std::move(onProgress)};
    // Loading waits for the unload so that the name is free again; otherwise the new file would be
    // stored under its url.
    unloadItem(info, [this] {
        if (!m_replaceInfo) return;
        // Taken out and cleared before the load, so a callback run by loadItem() can ask for
        // another replacement.
        Replacement r = std::move(*m_replaceInfo);
        m_replaceInfo.reset();
        loadItem(r.info, std::move(r.onComplete), std::move(r.onProgress));
    });
}

// ---------------------------------------------------------------- fetching

ResourceContent ResourceManager::getResource(const std::string& name,
                                             const std::optional<std::string>& symbolName) {
    // Symbols come from the loader of the package, not from the content dictionary.
    if (symbolName) return symbolOf(name, *symbolName);
    auto it = m_resourceDictionary.find(name);
    return it == m_resourceDictionary.end() ? ResourceContent{} : it->second.content;
}

// Needs the descriptor to be registered with its loader in place, so it yields empty content after
// an unload or a failed load.
ResourceContent ResourceManager::symbolOf(const std::string& name, const std::string& symbol) {
    ResourceInfoPtr info = getResourceInfo(name);
    if (!info || !isArtPackageUrl(info->url())) {
        log("Error: Resource \"" + name + "\" does not reference an art package!");
        return {};
    }
    if (!info->m_loader || !info->m_loader->hasSymbol(symbol)) {
        log("Error: Resource \"" + name + "\" [URL: " + info->url() + "] does not contain definition \"" +
            symbol + "\"");
        return {};
    }
    return ResourceContent{nullptr, nullptr, info->m_loader->symbolClass(symbol)};
}

ResourceContent ResourceManager::getResourceAndUnload(const std::string& name,
                                                      const std::optional<std::string>& symbolName) {
    // Fetched first, because the unload removes the dictionary entry. The unload is requested even
    // if nothing was found, as long as the name has a descriptor.
    ResourceContent content = getResource(name, symbolName);
    if (ResourceInfoPtr info = getResourceInfo(name)) unloadItem(info);
    return content;
}

platform::NodePtr ResourceManager::getResourceInstance(const std::string& name,
                                                       const std::string& symbolName) {
    ResourceContent content = getResource(name, symbolName);
    if (!content.symbol) {
        log("Error: Class definition not found!");
        return nullptr;
    }
    return content.symbol();
}

platform::NodePtr ResourceManager::getResourceInstanceAndUnload(const std::string& name,
                                                                const std::string& symbolName) {
    // The instance must be made before the unload, which takes away the loader that supplies the
    // symbol.
    platform::NodePtr instance = getResourceInstance(name, symbolName);
    if (ResourceInfoPtr info = getResourceInfo(name)) unloadItem(info);
    return instance;
}

ResourceList ResourceManager::findResourceInfo(std::initializer_list<std::string> names) const {
    return findResourceInfo(std::vector<std::string>(names));
}

// Unknown names are skipped, so the result can be shorter than names and positions need not match.
ResourceList ResourceManager::findResourceInfo(const std::vector<std::string>& names) const {
    ResourceList out;
    for (const auto& n : names)
        if (auto info = getResourceInfo(n)) out.push_back(std::move(info));
    return out;
}

ResourceInfoPtr ResourceManager::getResourceInfo(const std::string& name) const {
    auto it = m_resourceInfoDict.find(name);
    return it == m_resourceInfoDict.end() ? nullptr : it->second;
}

// The pattern is searched for anywhere in the key: "map" also finds "oldmap", and "^map" is needed
// to match just the start. An invalid pattern gives an empty list.
ResourceList ResourceManager::getResourceInfoByPrefix(const std::string& pattern) const {
    ResourceList out;
    std::regex re;
    try {
        re = std::regex(pattern);
    } catch (const std::regex_error&) {
        log("! Error: \"" + pattern + "\" is not a valid pattern.");
        return out;
    }
    for (const auto& [key, info] : m_resourceInfoDict)
        if (std::regex_search(key, re)) out.push_back(info);
    return out;
}

// Finds content by descriptor, which also works when it was stored under the url. The owner test
// avoids returning content that another descriptor has put under the same key.
ResourceContent ResourceManager::getResourceOf(const ResourceInfo& info) const {
    if (!info.m_contentKey) return {};
    auto it = m_resourceDictionary.find(*info.m_contentKey);
    if (it == m_resourceDictionary.end() || it->second.owner != &info) return {};
    return it->second.content;
}

}  // namespace tessik
