#pragma once
// The descriptor of one outside file to load: its resource name, its url in the
// application folder, an optional symbol name and its kind. The manager drives
// it and keeps its bookkeeping on it while it is registered.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tessik/content/ResourceLoader.hpp"

namespace tessik {

class ResourceManager;

class ResourceInfo {
  public:
    static constexpr unsigned TYPE_DISPLAY = 0;
    static constexpr unsigned TYPE_BINARY = 1;
    static constexpr unsigned TYPE_SOUND = 2;
    // A picture only read for the colours of its pixels (a collision map):
    // loaded as a display file is, its pixels kept as colours when they fit.
    static constexpr unsigned TYPE_COLOURS = 3;

    explicit ResourceInfo(std::string name = {}, std::string url = {},
                          std::optional<std::string> symbolName = std::nullopt, unsigned type = TYPE_DISPLAY);

    const std::string& name() const { return m_name; }
    const std::string& url() const { return m_url; }
    const std::optional<std::string>& symbolName() const { return m_symbolName; }
    unsigned type() const { return m_type; }
    // The loader of the load phase; null before the load starts and after unloading.
    const ResourceLoaderPtr& loader() const { return m_loader; }
    // Text form for log lines.
    std::string toString() const;

  private:
    friend class ResourceManager;
    enum class State { Idle, Reading, Waiting, Loading, Loaded, Failed };

    std::string m_url;
    std::optional<std::string> m_symbolName;
    std::string m_name;
    unsigned m_type = TYPE_DISPLAY;
    ResourceLoaderPtr m_loader;
    ResourceLoaderPtr m_reader;
    ResourceManager* m_pManager = nullptr;

    // The manager's bookkeeping while the item takes part in a request.
    State m_state = State::Idle;
    std::uint64_t m_request = 0;        // the load request this item belongs to
    std::uint32_t m_bytesReceived = 0;  // of the load in flight
    bool m_cancelled = false;           // unloaded before its load finished
    bool m_sizeKnown = false;           // its size read reported a size
    std::optional<std::string> m_infoKey;
    std::optional<std::string> m_contentKey;
};

using ResourceInfoPtr = std::shared_ptr<ResourceInfo>;
using ResourceList = std::vector<ResourceInfoPtr>;

}  // namespace tessik
