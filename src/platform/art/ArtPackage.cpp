/*
 * Turns an art file into a package and manages what that package owns until it is released.
 * Loading checks the size, reads the bytes and hands them to the reader, and each refusal is
 * logged and, on request, passed back as text. The finished package holds its symbols by name, a
 * list of the clips made from them, shared with those symbols, and a main clip made on demand.
 * Release is final: it stops the clips, empties the symbol map and makes later lookups come back
 * null.
 */
#include "platform/art/ArtPackage.hpp"

#include "platform/art/ArtPackageReader.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/LoadPhases.hpp"
#include "platform/runtime/Log.hpp"

namespace platform {

namespace {
constexpr const char* LOG_CATEGORY = "art";
}

std::shared_ptr<ArtPackage> ArtPackage::parse(std::string_view bytes, const std::string& url,
                                              std::string* error) {
    const LoadPhaseScope phase(LoadPhase::Art);
    ArtPackageReader reader(url);
    auto package = reader.read(bytes);
    // On success *error is left as it was, so callers should judge the outcome by the returned
    // pointer.
    if (!package) {
        logError(LOG_CATEGORY, "art package \"" + url + "\" is refused: " + reader.error());
        if (error) *error = reader.error();
    }
    return package;
}

std::shared_ptr<ArtPackage> ArtPackage::loadFile(const std::string& url, std::string* error) {
    const std::int64_t size = Files::size(Folder::App, url);
    // An empty file has size 0 and passes this check; it is refused later, as it holds no root
    // element.
    if (size < 0) {
        const std::string why = "file not found: " + url;
        logError(LOG_CATEGORY, "art package \"" + url + "\" is refused: " + why);
        if (error) *error = why;
        return nullptr;
    }
    // Checked before reading, so an oversized file is not brought into memory. A file of exactly
    // 33554432 bytes is still accepted.
    if (static_cast<std::uint64_t>(size) > ART_MAX_FILE_BYTES) {
        const std::string why = "the file is larger than " + std::to_string(ART_MAX_FILE_BYTES) + " bytes";
        logError(LOG_CATEGORY, "art package \"" + url + "\" is refused: " + why);
        if (error) *error = why;
        return nullptr;
    }
    const auto bytes = Files::read(Folder::App, url);
    if (!bytes) {
        const std::string why = "file cannot be read: " + url;
        logError(LOG_CATEGORY, "art package \"" + url + "\" is refused: " + why);
        if (error) *error = why;
        return nullptr;
    }
    return parse(*bytes, url, error);
}

bool ArtPackage::isPackageUrl(std::string_view url) {
    const std::string_view ext = ART_EXTENSION;
    // The name must be longer than the extension and match its case: "a.art" passes, while ".art"
    // and "a.ART" do not.
    return url.size() > ext.size() && url.substr(url.size() - ext.size()) == ext;
}

ArtPackage::ArtPackage(std::string url, std::string mainSymbol,
                       std::map<std::string, ArtSymbolPtr, std::less<>> symbols,
                       std::shared_ptr<ArtInstanceList> instances, std::uint64_t bytes)
    : m_url(std::move(url)),
      m_mainSymbol(std::move(mainSymbol)),
      m_symbols(std::move(symbols)),
      m_instances(instances ? std::move(instances) : std::make_shared<ArtInstanceList>()),
      m_bytes(bytes) {}

ArtPackage::~ArtPackage() = default;

bool ArtPackage::hasSymbol(std::string_view name) const {
    return m_symbols.find(name) != m_symbols.end();
}

ArtSymbolPtr ArtPackage::findSymbol(std::string_view name) const {
    const auto it = m_symbols.find(name);
    return it == m_symbols.end() ? nullptr : it->second;
}

std::shared_ptr<Clip> ArtPackage::makeSymbol(std::string_view name) const {
    if (ArtSymbolPtr sym = findSymbol(name)) return sym->make();
    logError(LOG_CATEGORY, "art package \"" + m_url + "\" has no symbol \"" + std::string(name) + "\"" +
                               (m_released ? " (it was released)" : ""));
    return nullptr;
}

std::shared_ptr<Clip> ArtPackage::root() {
    if (m_released) return nullptr;
    if (!m_root) {
        // A main symbol that cannot be found falls back to an empty clip, just as an unnamed one
        // does, so the caller gets null only after release.
        ArtSymbolPtr main = m_mainSymbol.empty() ? nullptr : findSymbol(m_mainSymbol);
        m_root = main ? main->make() : make<Clip>();
    }
    return m_root;
}

void ArtPackage::release() {
    if (m_released) return;
    // Raised before anything is stopped, so a second call, even one made while clips are stopping,
    // returns at once.
    m_released = true;
    m_instances->stopAll();
    // The root is stopped on its own because a fallback root is not made by a symbol of this
    // package.
    if (m_root) m_root->stopRecursive();
    m_root.reset();
    m_symbols.clear();
}

}  // namespace platform
