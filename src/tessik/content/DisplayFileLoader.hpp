#pragma once
// Loads a picture (PNG) as a bitmap node, or an art package as its main clip
// with its named symbols, from the application folder.

#include "platform/art/ArtPackage.hpp"
#include "platform/render/PictureLoads.hpp"
#include "tessik/content/AppFileLoader.hpp"

namespace tessik {

class DisplayFileLoader : public AppFileLoader {
  public:
    // A picture only read for its colours is decoded to be kept so.
    explicit DisplayFileLoader(platform::PictureUse use = platform::PictureUse::Shown) : m_use(use) {}

    // A picture, or the pictures an art package names, start decoding on
    // workers, so they are ready when the load reads them; learning the size
    // does the same.
    void prefetch(const std::string& url) override;
    void readSize(const std::string& url, SizeHandler onSize, ErrorHandler onError) override;
    void load(const std::string& url, ProgressHandler onProgress, CompleteHandler onComplete,
              ErrorHandler onError) override;
    void release(std::function<void()> onReleased) override;

    bool isArtPackage() const override;
    bool hasSymbol(const std::string& symbol) const override;
    SymbolClass symbolClass(const std::string& symbol) const override;

  private:
    platform::PictureUse m_use;
    std::string m_url;
    std::shared_ptr<platform::ArtPackage> m_package;
};

}  // namespace tessik
