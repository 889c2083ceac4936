#include "tessik/content/DisplayFileLoader.hpp"

#include <limits>

#include "platform/Bitmap.hpp"
#include "platform/Files.hpp"
#include "platform/Png.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace tessik {

void DisplayFileLoader::load(const std::string& url, ProgressHandler onProgress, CompleteHandler onComplete,
                             ErrorHandler onError) {
    if (ResourceManager::isArtPackageUrl(url)) {
        later([url, onError = std::move(onError)] {
            onError("art packages cannot be loaded yet: \"" + url + "\"");
        });
        return;
    }
    later([url, onProgress = std::move(onProgress), onComplete = std::move(onComplete),
           onError = std::move(onError)] {
        std::optional<std::string> bytes = platform::Files::read(platform::Folder::App, url);
        if (!bytes) {
            onError("cannot read \"" + url + "\"");
            return;
        }
        const std::size_t limit = std::numeric_limits<std::uint32_t>::max();
        const auto size = static_cast<std::uint32_t>(bytes->size() > limit ? limit : bytes->size());
        if (onProgress) onProgress(size);
        std::string why;
        std::shared_ptr<platform::Bitmap> picture = platform::decodePngBitmap(*bytes, false, &why);
        if (!picture) {
            onError("\"" + url + "\" is not a picture that decodes: " + why);
            return;
        }
        onComplete(size, ResourceContent{nullptr, std::move(picture), {}});
    });
}

// A picture's pixels are not freed here: whoever fetched the bitmap (the collision
// map, the minimap) keeps it readable for as long as it holds it.
void DisplayFileLoader::release(std::function<void()> onReleased) {
    AppFileLoader::release(std::move(onReleased));
}

bool DisplayFileLoader::isArtPackage() const {
    return false;
}
bool DisplayFileLoader::hasSymbol(const std::string&) const {
    return false;
}
SymbolClass DisplayFileLoader::symbolClass(const std::string&) const {
    return {};
}

}  // namespace tessik
