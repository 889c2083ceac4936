#pragma once
// One file's loader behind a resource descriptor: it learns the file's size,
// loads it and releases it again. Reports come back later, through the frame
// loop's posted work, never from inside the call that started them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tessik/content/ResourceContent.hpp"

namespace tessik {

class ResourceLoader {
  public:
    using SizeHandler = std::function<void(std::uint32_t bytesTotal)>;
    using ErrorHandler = std::function<void(const std::string& error)>;
    using ProgressHandler = std::function<void(std::uint32_t bytesLoaded)>;
    using CompleteHandler = std::function<void(std::uint32_t bytesTotal, ResourceContent content)>;

    virtual ~ResourceLoader() = default;

    // Reports the size of the file, or an error, without loading it.
    virtual void readSize(const std::string& url, SizeHandler onSize, ErrorHandler onError) = 0;
    // Loads the file: any number of progress reports, then one completion or one error.
    virtual void load(const std::string& url, ProgressHandler onProgress, CompleteHandler onComplete,
                      ErrorHandler onError) = 0;
    // Begins work on the file ahead of its load, when that is worth it; the
    // load later takes what is done.
    virtual void prefetch(const std::string& /*url*/) {}
    // Releases what the load produced; onReleased runs once that is done.
    virtual void release(std::function<void()> onReleased) = 0;

    // Art packages offer their symbols by name once loaded.
    virtual bool isArtPackage() const { return false; }
    virtual bool hasSymbol(const std::string& /*symbol*/) const { return false; }
    virtual SymbolClass symbolClass(const std::string& /*symbol*/) const { return {}; }
};

using ResourceLoaderPtr = std::shared_ptr<ResourceLoader>;

}  // namespace tessik
