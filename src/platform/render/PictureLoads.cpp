/*
 * Decodes PNG files on worker threads and hands the results over through a map of futures keyed by
 * path. A prefetch adds an entry; taking or discarding the picture waits for its worker and
 * removes the entry, after which the path can be decoded afresh. The map has no lock and the
 * workers do not touch it, so the functions that use it must be called from one thread. Decode
 * errors travel back inside the result and are logged when the picture is taken.
 */
#include "platform/render/PictureLoads.hpp"

#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <pugixml.hpp>

#include "platform/art/ArtPackage.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/Png.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

constexpr const char* LOG_NAME = "Png";

// Reads and decodes without logging: workers leave the log to the frame thread.
PictureFile readAndDecode(const std::string& path, PictureUse use) {
    PictureFile out;
    const std::optional<std::string> bytes = Files::read(Folder::App, path);
    if (!bytes) return out;
    out.read = true;
    out.bytes = bytes->size();
    if (use == PictureUse::Colours) {
        // Row by row: a picture only read never holds its whole image.
        out.picture = decodePngAsColoursQuietly(*bytes, &out.error);
        return out;
    }
    out.picture = decodePngQuietly(*bytes, &out.error);
    // Found out here, so that the first frame showing the picture does not scan it.
    if (out.picture) out.picture->isOpaque();
    return out;
}

std::map<std::string, std::shared_future<PictureFile>>& pending() {
    static std::map<std::string, std::shared_future<PictureFile>> p;
    return p;
}

// Keeps the slash so that a file name can be appended as it is: "art/a/pack.xml" gives "art/a/",
// and a bare "pack.xml" gives an empty string.
std::string folderOf(const std::string& url) {
    const std::size_t slash = url.find_last_of('/');
    return slash == std::string::npos ? std::string() : url.substr(0, slash + 1);
}

}  // namespace

void prefetchPicture(const std::string& path, PictureUse use) {
    // The path alone is the key, so the first request's `use` decides how the picture is decoded.
    if (pending().count(path) || !Files::resolve(Folder::App, path)) return;
    pending().emplace(path, std::async(std::launch::async, readAndDecode, path, use).share());
}

std::vector<std::string> prefetchPackagePictures(const std::string& packageUrl) {
    std::vector<std::string> paths;
    const std::optional<std::string> bytes = Files::read(Folder::App, packageUrl);
    if (!bytes || bytes->size() > ART_MAX_FILE_BYTES) return paths;
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes->data(), bytes->size())) return paths;
    const std::string folder = folderOf(packageUrl);
    for (const pugi::xpath_node& n : doc.select_nodes("//bitmap[@src]")) {
        const std::string src = n.node().attribute("src").value();
        if (src.empty()) continue;
        prefetchPicture(folder + src);
        // A source that does not resolve has no entry and is left out; one named twice is listed
        // twice.
        if (pending().count(folder + src)) paths.push_back(folder + src);
    }
    return paths;
}

PictureFile takePicture(const std::string& path, PictureUse use) {
    PictureFile out;
    if (auto it = pending().find(path); it != pending().end()) {
        // Copied before the erase, because get() returns a reference into the state the entry
        // holds.
        out = it->second.get();
        pending().erase(it);
    } else {
        out = readAndDecode(path, use);
    }
    // A missing file leaves `read` false and is not logged here.
    if (out.read && !out.picture) log(LogLevel::Error, LOG_NAME, out.error);
    return out;
}

namespace {

bool stillDecoding(const std::vector<std::string>& paths) {
    // The zero wait only polls, and a path without an entry counts as finished.
    for (const std::string& path : paths)
        if (auto it = pending().find(path); it != pending().end() && it->second.wait_for(std::chrono::seconds(
                                                                         0)) != std::future_status::ready)
            return true;
    return false;
}

}  // namespace

void whenDecoded(const std::vector<std::string>& paths, std::function<void()> work) {
    Runtime* rt = Runtime::currentOrNull();
    if (!rt || dynamic_cast<ManualClock*>(&rt->clock()) || !stillDecoding(paths)) {
        work();
        return;
    }
    // `work` may run after the caller has returned, so what it captures must live that long.
    rt->post([paths, work = std::move(work)]() mutable { whenDecoded(paths, std::move(work)); });
}

void discardPicture(const std::string& path) {
    if (auto it = pending().find(path); it != pending().end()) {
        it->second.wait();
        pending().erase(it);
    }
}

}  // namespace platform
