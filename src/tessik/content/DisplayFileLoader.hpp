#pragma once
// Loads a picture (PNG) as a bitmap node, or an art package as its main clip
// with its named symbols, from the application folder.

#include "tessik/content/AppFileLoader.hpp"

namespace tessik {

class DisplayFileLoader : public AppFileLoader {
  public:
    void load(const std::string& url, ProgressHandler onProgress, CompleteHandler onComplete,
              ErrorHandler onError) override;
    void release(std::function<void()> onReleased) override;

    bool isArtPackage() const override;
    bool hasSymbol(const std::string& symbol) const override;
    SymbolClass symbolClass(const std::string& symbol) const override;
};

}  // namespace tessik
