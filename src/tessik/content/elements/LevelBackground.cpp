#include "tessik/content/elements/LevelBackground.hpp"

#include "tessik/content/ResourceManager.hpp"

namespace tessik {

std::string LevelBackground::withArtExtension(std::string_view url) {
    if (url.empty()) return {};
    // Only the file's own name can carry the extension; a dot in a folder name does not count.
    const std::size_t slash = url.find_last_of('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = url.find_last_of('.');
    std::string out(url);
    if (dot != std::string_view::npos && dot >= nameStart) out.erase(dot);
    out += ResourceManager::ART_PACKAGE_EXTENSION;
    return out;
}

void LevelBackground::setResourceExtension() { resourceUrl = withArtExtension(resourceUrl); }

}  // namespace tessik
