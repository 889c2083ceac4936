/*
 * Turns an application-folder url into a display node by one of two paths, picked by the kind of
 * url: an art package gives its root clip, and a picture decoded on a worker is wrapped in a
 * bitmap. Learning the size starts the same decoding, so a load that follows finds the work under
 * way. A finished package load leaves the package in the loader, and the symbol queries answer
 * from it until release lets it go.
 */
#include "tessik/content/DisplayFileLoader.hpp"

#include <limits>

#include "platform/art/ArtLibrary.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/render/PictureLoads.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace tessik {

void DisplayFileLoader::prefetch(const std::string& url) {
    // Reading ahead only saves time, so it can be skipped without a runtime: load asks for the
    // picture again itself.
    if (!platform::Runtime::currentOrNull()) return;
    if (ResourceManager::isArtPackageUrl(url)) {
        platform::prefetchPackagePictures(url);
    } else {
        platform::prefetchPicture(url, m_use);
    }
}

void DisplayFileLoader::readSize(const std::string& url, SizeHandler onSize, ErrorHandler onError) {
    prefetch(url);
    AppFileLoader::readSize(url, std::move(onSize), std::move(onError));
}

void DisplayFileLoader::load(const std::string& url, ProgressHandler onProgress, CompleteHandler onComplete,
                             ErrorHandler onError) {
    m_url = url;
    if (ResourceManager::isArtPackageUrl(url)) {
        // The pending load holds the loader weakly, so an abandoned loader can die before the
        // package arrives.
        std::weak_ptr<AppFileLoader> self = weak_from_this();
        platform::loadArtPackage(
            url,
            [onProgress](std::uint64_t loaded, std::uint64_t) {
                // Sizes are 64-bit here but the handlers take 32 bits: 5,000,000,000 bytes is
                // reported as 4,294,967,295 instead of wrapping to 705,032,704.
                const std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
                if (onProgress) onProgress(static_cast<std::uint32_t>(loaded > limit ? limit : loaded));
            },
            [self, onComplete, onError](const platform::ArtLoadResult& result) {
                if (!result.ok()) {
                    onError(result.error.empty() ? "cannot load the art package" : result.error);
                    return;
                }
                auto me = std::static_pointer_cast<DisplayFileLoader>(self.lock());
                if (!me) {
                    // Nobody waits for it any more: it must not stay in the library.
                    platform::ArtLibrary::release(result.package);
                    return;
                }
                // Stored before the report, so that the completion handler can already ask for
                // symbols.
                me->m_package = result.package;
                const std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
                onComplete(static_cast<std::uint32_t>(result.bytes > limit ? limit : result.bytes),
                           ResourceContent{nullptr, result.package->root(), {}});
            },
            chained());
        return;
    }
    // The picture decodes on a worker until the report takes it.
    platform::prefetchPicture(url, m_use);
    later([url, use = m_use, onProgress = std::move(onProgress), onComplete = std::move(onComplete),
           onError = std::move(onError)] {
        platform::whenDecoded({url}, [url, use, onProgress, onComplete, onError] {
            platform::PictureFile file = platform::takePicture(url, use);
            // The two failures differ in what the caller sees: an unread file gives only the
            // error, while a file that was read but does not decode reports its size as progress
            // first.
            if (!file.read) {
                onError("cannot read \"" + url + "\"");
                return;
            }
            const std::size_t limit = std::numeric_limits<std::uint32_t>::max();
            const auto size = static_cast<std::uint32_t>(file.bytes > limit ? limit : file.bytes);
            if (onProgress) onProgress(size);
            if (!file.picture) {
                onError("\"" + url + "\" is not a picture that decodes: " + file.error);
                return;
            }
            onComplete(size, ResourceContent{
                                 nullptr, platform::make<platform::Bitmap>(std::move(file.picture)), {}});
        });
    });
}

// A picture's pixels are not freed here: whoever fetched the bitmap (the collision
// map, the minimap) keeps it readable for as long as it holds it. A package is
// released for good: its clips stop and its symbols go.
void DisplayFileLoader::release(std::function<void()> onReleased) {
    if (m_package) {
        platform::ArtLibrary::release(m_package);
        m_package.reset();
    }
    AppFileLoader::release(std::move(onReleased));
}

bool DisplayFileLoader::isArtPackage() const {
    return ResourceManager::isArtPackageUrl(m_url);
}

bool DisplayFileLoader::hasSymbol(const std::string& symbol) const {
    return m_package && !m_package->released() && m_package->hasSymbol(symbol);
}

SymbolClass DisplayFileLoader::symbolClass(const std::string& symbol) const {
    if (!hasSymbol(symbol)) return {};
    // The maker may outlive the loader, so it does not keep the package alive. It checks again on
    // each call, and gives null once the package is gone or released.
    std::weak_ptr<platform::ArtPackage> package = m_package;
    return [package, symbol]() -> platform::NodePtr {
        auto p = package.lock();
        if (!p || p->released()) return nullptr;
        return p->makeSymbol(symbol);
    };
}

}  // namespace tessik
