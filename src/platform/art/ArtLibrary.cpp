/*
 * Keeps one process-wide set of loaded art packages plus a separate slot for the application
 * package, and answers symbol lookups from them. A load request starts its pictures decoding,
 * then, at once or as posted work, parses the package, adds it to the set and reports the result.
 * Lookups try the application slot first and then the list in the order packages were added, so an
 * earlier package hides a later one's symbol of the same name. Taking a package out also releases
 * it, which ends its use for every holder.
 */
#include "platform/art/ArtLibrary.hpp"

#include <algorithm>

#include "platform/art/ArtPackageReader.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/PictureLoads.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

constexpr const char* LOG_CATEGORY = "art";

// The application package is normally held outside the list, so replacing it does not disturb the
// load order of the others.
struct LibraryState {
    std::shared_ptr<ArtPackage> application;
    std::vector<std::shared_ptr<ArtPackage>> packages;
};

LibraryState& state() {
    static LibraryState s;
    return s;
}

// Joins the library before the completion runs, so a completion handler can already find the new
// symbols by name. Progress is reported once, with both numbers equal, and is skipped on failure.
void finishLoad(const std::string& url, const ArtProgress& onProgress, const ArtComplete& onComplete) {
    ArtLoadResult result;
    if (!ArtPackage::isPackageUrl(url)) {
        result.error = "not an art package (no \"" + std::string(ART_EXTENSION) + "\"): " + url;
        logError(LOG_CATEGORY, result.error);
    } else {
        const std::int64_t size = Files::size(Folder::App, url);
        // A negative size means the file was not found, so it is turned into 0 before the cast,
        // which would otherwise give a huge unsigned number.
        result.bytes = size > 0 ? static_cast<std::uint64_t>(size) : 0;
        result.package = ArtPackage::loadFile(url, &result.error);
    }
    if (result.package) {
        ArtLibrary::add(result.package);
        if (onProgress) onProgress(result.bytes, result.bytes);
    }
    if (onComplete) onComplete(result);
}

}  // namespace

bool ArtLibrary::loadApplicationLibrary(const std::string& relativePath) {
    auto package = ArtPackage::loadFile(relativePath);
    if (!package) {
        logError(LOG_CATEGORY, "the application library does not load; the game's own symbols are missing");
        return false;
    }
    setApplicationLibrary(std::move(package));
    return true;
}

void ArtLibrary::setApplicationLibrary(std::shared_ptr<ArtPackage> package) {
    auto& s = state();
    // Setting the same package again must not release it, since that would drop the symbols of the
    // package being installed. A null package simply empties the slot.
    if (s.application && s.application != package) s.application->release();
    s.application = std::move(package);
}

const std::shared_ptr<ArtPackage>& ArtLibrary::applicationLibrary() {
    return state().application;
}

void ArtLibrary::add(std::shared_ptr<ArtPackage> package) {
    // A released package has no symbols left, so it is not let back in; adding one twice keeps its
    // first place in the order.
    if (!package || package->released()) return;
    auto& list = state().packages;
    if (std::find(list.begin(), list.end(), package) == list.end()) list.push_back(std::move(package));
}

void ArtLibrary::release(const std::shared_ptr<ArtPackage>& package) {
    if (!package) return;
    auto& s = state();
    std::erase(s.packages, package);
    if (s.application == package) s.application.reset();
    package->release();
}

const std::vector<std::shared_ptr<ArtPackage>>& ArtLibrary::packages() {
    return state().packages;
}

ArtSymbolPtr ArtLibrary::findSymbol(std::string_view name) {
    const auto& s = state();
    if (s.application)
        if (ArtSymbolPtr sym = s.application->findSymbol(name)) return sym;
    for (const auto& p : s.packages)
        if (ArtSymbolPtr sym = p->findSymbol(name)) return sym;
    return nullptr;
}

std::shared_ptr<Clip> ArtLibrary::makeSymbol(std::string_view name) {
    if (ArtSymbolPtr sym = findSymbol(name)) return sym->make();
    logError(LOG_CATEGORY, "no loaded art package has the symbol \"" + std::string(name) + "\"");
    return nullptr;
}

void ArtLibrary::letGoOfUnused() {
    const auto& s = state();
    if (s.application) s.application->forgetGoneInstances();
    // Clip records belong to each package, while the shape drawings of all packages share one
    // list, so that list is swept once at the end.
    for (const auto& p : s.packages) p->forgetGoneInstances();
    letGoOfUnshownShapeDrawings();
}

void ArtLibrary::reset() {
    auto& s = state();
    // The packages move to a local list first, so the library is already empty while they are
    // released. One that is both in the list and in the application slot comes up twice, and its
    // second release does nothing.
    std::vector<std::shared_ptr<ArtPackage>> all;
    all.swap(s.packages);
    if (s.application) all.push_back(std::move(s.application));
    s.application.reset();
    for (const auto& p : all) p->release();
}

void loadArtPackage(const std::string& relativeUrl, ArtProgress onProgress, ArtComplete onComplete,
                    bool now) {
    Runtime* rt = Runtime::currentOrNull();
    // The package's pictures decode on workers until the load reads them;
    // what the read does not take (a package refused) is dropped after it.
    std::vector<std::string> pictures;
    if (rt && ArtPackage::isPackageUrl(relativeUrl)) pictures = prefetchPackagePictures(relativeUrl);
    // The closure takes its own copy of the picture paths, because the original list is moved into
    // the posted work below.
    auto finish = [url = relativeUrl, pictures, onProgress = std::move(onProgress),
                   onComplete = std::move(onComplete)] {
        finishLoad(url, onProgress, onComplete);
        for (const std::string& path : pictures) discardPicture(path);
    };
    if (!rt || now) {
        whenDecoded(pictures, std::move(finish));
        return;
    }
    rt->post([pictures = std::move(pictures), finish = std::move(finish)]() mutable {
        whenDecoded(pictures, std::move(finish));
    });
}

}  // namespace platform
