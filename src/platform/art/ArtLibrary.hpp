#pragma once
// Every art package the game has loaded, and the application library: the
// game's own symbols (`GlimwickLoader`, `borderBox`, `LevelNN_Res`, ...) that
// ship with the program as a package in the application folder and are loaded
// before start-up. Making a symbol by name looks in the application library
// first, then in every loaded package in load order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/ArtPackage.hpp"

namespace platform {

// The application library's file, relative to the application folder.
constexpr const char* APPLICATION_LIBRARY = "library.art";

struct ArtLoadResult {
    std::shared_ptr<ArtPackage> package;  // null when the load failed
    std::uint64_t bytes = 0;              // the file's size, 0 when it could not be read
    std::string error;                    // why it failed
    bool ok() const { return package != nullptr; }
};

using ArtProgress = std::function<void(std::uint64_t bytesLoaded, std::uint64_t bytesTotal)>;
using ArtComplete = std::function<void(const ArtLoadResult&)>;

class ArtLibrary {
  public:
    // Reads the application library now; false (logged) when it does not load,
    // in which case the game runs without its own symbols.
    static bool loadApplicationLibrary(const std::string& relativePath = APPLICATION_LIBRARY);
    static void setApplicationLibrary(std::shared_ptr<ArtPackage> package);
    static const std::shared_ptr<ArtPackage>& applicationLibrary();

    // Loaded packages join the library; releasing one stops its clips, drops its
    // symbols and takes it out.
    static void add(std::shared_ptr<ArtPackage> package);
    static void release(const std::shared_ptr<ArtPackage>& package);
    static const std::vector<std::shared_ptr<ArtPackage>>& packages();

    // The first symbol of that name in the application library or in any loaded
    // package; null when none has it (silent).
    static ArtSymbolPtr findSymbol(std::string_view name);
    static bool hasSymbol(std::string_view name) { return findSymbol(name) != nullptr; }
    // A fresh instance; a name no package has is logged and gives null.
    static std::shared_ptr<Clip> makeSymbol(std::string_view name);

    // Lets go of what only scenes taken down used: the records of the clips
    // they made and the shapes' drawings none of the remaining shapes show.
    static void letGoOfUnused();

    // Releases everything, the application library included (tests).
    static void reset();
};

// Loads a package from the application folder without blocking the frame: the
// file is read and parsed in the next posted-work phase of the current runtime
// (at once when there is none), so a headless run always sees the completion on
// the same frame. A loaded package joins the ArtLibrary. Progress reports the
// bytes read (once the file is in); completion always comes, after progress.
// With `now`, for a caller that is posted work itself, it is read at once.
// The package's pictures decode on workers from the request (or from an
// earlier prefetchPackagePictures) until the read takes them.
void loadArtPackage(const std::string& relativeUrl, ArtProgress onProgress, ArtComplete onComplete,
                    bool now = false);

}  // namespace platform
