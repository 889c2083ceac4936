#pragma once
// Turns the text of an art package into symbols. The reader trusts nothing: a
// package that is not well-formed, uses an element or attribute it does not
// know, names a symbol or picture that is not there, nests symbols in a loop or
// too deep, or would make absurdly many nodes is refused whole, with the reason.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ArtPackage;

constexpr int ART_FORMAT_VERSION = 1;
constexpr int ART_MAX_FRAMES = 100000;
// Symbols inside symbols; deeper packages are refused, so instantiating one can
// never run the stack dry.
constexpr int ART_MAX_NESTING = 32;
// The most nodes one instance of a symbol may hold, counting every span.
constexpr std::uint64_t ART_MAX_NODES = 100000;
constexpr std::size_t ART_MAX_NAME_LENGTH = 256;

class ArtPackageReader {
  public:
    explicit ArtPackageReader(std::string url);
    ~ArtPackageReader();
    ArtPackageReader(const ArtPackageReader&) = delete;
    ArtPackageReader& operator=(const ArtPackageReader&) = delete;

    // Null when the package is refused; error() then says why.
    std::shared_ptr<ArtPackage> read(std::string_view bytes);
    const std::string& error() const { return m_error; }

  private:
    struct Impl;
    std::string m_url;
    std::string m_error;
};

// The shapes of a package share one drawing per shape, drawn when the first
// of them is made. Drawings that no shape shows any more are let go (a shape
// made later draws its again); for when a scene has been taken down.
void letGoOfUnshownShapeDrawings();
// The drawings kept.
std::size_t keptShapeDrawings();

}  // namespace platform
