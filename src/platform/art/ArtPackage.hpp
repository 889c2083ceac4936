#pragma once
// One loaded art package: its named symbols and its main clip. Packages are
// files in the project's own XML format (docs/art-format.md), one extension for
// all of them; the reader refuses anything it does not fully understand, so a
// package either loads whole or not at all.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/art/ArtSymbol.hpp"
#include "platform/art/Clip.hpp"

namespace platform {

constexpr const char* ART_EXTENSION = ".art";
// Bigger files are refused before they are parsed.
constexpr std::uint64_t ART_MAX_FILE_BYTES = 32ull * 1024 * 1024;

class ArtPackage {
  public:
    // The url is the package's path relative to the application folder; the
    // package's pictures are looked up beside it. Null (and a log line, and the
    // reason in *error when given) when the text is not a whole, well-formed package.
    static std::shared_ptr<ArtPackage> parse(std::string_view bytes, const std::string& url,
                                             std::string* error = nullptr);
    // Reads the file from the application folder and parses it.
    static std::shared_ptr<ArtPackage> loadFile(const std::string& url, std::string* error = nullptr);
    // Does the url name an art package (by its extension)?
    static bool isPackageUrl(std::string_view url);

    ArtPackage(std::string url, std::string mainSymbol,
               std::map<std::string, ArtSymbolPtr, std::less<>> symbols,
               std::shared_ptr<ArtInstanceList> instances, std::uint64_t bytes);
    ~ArtPackage();
    ArtPackage(const ArtPackage&) = delete;
    ArtPackage& operator=(const ArtPackage&) = delete;

    const std::string& url() const { return m_url; }
    std::uint64_t bytes() const { return m_bytes; }
    bool released() const { return m_released; }

    bool hasSymbol(std::string_view name) const;
    // The symbol's maker, or null (silently: the caller says what was missing).
    ArtSymbolPtr findSymbol(std::string_view name) const;
    // A fresh instance; a symbol the package lacks is logged and gives null.
    std::shared_ptr<Clip> makeSymbol(std::string_view name) const;
    std::size_t symbolCount() const { return m_symbols.size(); }
    const std::map<std::string, ArtSymbolPtr, std::less<>>& symbols() const { return m_symbols; }

    // The package's main clip, made on first use and kept; a package without a
    // main symbol has an empty one-frame clip. Null once released.
    std::shared_ptr<Clip> root();

    // Stops every clip the package made and drops its symbols. Clips that
    // callers hold stay usable; no new ones can be made.
    void release();

    // Forgets the clips it made that are gone (see ArtInstanceList); how many
    // records of made clips it keeps.
    void forgetGoneInstances() { m_instances->forgetGone(); }
    std::size_t instanceRecords() const { return m_instances->size(); }

  private:
    std::string m_url;
    std::string m_mainSymbol;
    std::map<std::string, ArtSymbolPtr, std::less<>> m_symbols;
    std::shared_ptr<ArtInstanceList> m_instances;
    std::uint64_t m_bytes;
    std::shared_ptr<Clip> m_root;
    bool m_released = false;
};

using ArtPackagePtr = std::shared_ptr<ArtPackage>;

}  // namespace platform
