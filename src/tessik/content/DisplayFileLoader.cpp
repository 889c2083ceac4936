#include "tessik/content/DisplayFileLoader.hpp"

namespace tessik {

void DisplayFileLoader::load(const std::string& url, ProgressHandler, CompleteHandler, ErrorHandler onError) {
    later([url, onError = std::move(onError)] { onError("no display loader for \"" + url + "\""); });
}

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
