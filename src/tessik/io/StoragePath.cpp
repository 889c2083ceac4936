/*
 * Checks folder paths and file names and turns folders into paths relative to the storage folder.
 * A folder is first matched against the storage root, then stripped of leading slashes, searched
 * for upward steps and given a closing separator, so that a caller can append a plain name
 * directly.
 */
#include "tessik/io/StoragePath.hpp"

#include "platform/host/Files.hpp"

namespace tessik {

std::string StoragePath::storageFolder() {
    // The length test keeps a folder that is just "/" from becoming empty.
    std::string folder = platform::Files::storageFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::optional<std::string> StoragePath::relativeFolder(const std::string& folderPath) {
    const std::string root = storageFolder();
    std::string relative;
    if (folderPath == root) {
        relative.clear();
    } else if (folderPath.size() > root.size() && folderPath.compare(0, root.size(), root) == 0 &&
               folderPath[root.size()] == '/') {
        // The slash after the root is required above, so with root /u/app the path /u/app/data
        // gives data, while /u/apple matches only as text and ends up refused.
        relative = folderPath.substr(root.size() + 1);
    } else if (!folderPath.empty() && folderPath.front() != '/' && folderPath.front() != '\\') {
        relative = folderPath;
    } else if (folderPath.empty()) {
        relative.clear();
    } else {
        return std::nullopt;
    }
    while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
    // A ".." step leaves the storage folder however it is spelt.
    std::size_t start = 0;
    // Compares whole steps between separators of either kind: a/../b is refused, but a..b passes.
    while (start <= relative.size()) {
        const std::size_t end = relative.find_first_of("/\\", start);
        const std::size_t stop = end == std::string::npos ? relative.size() : end;
        if (relative.compare(start, stop - start, "..") == 0) return std::nullopt;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (!relative.empty() && relative.back() != '/' && relative.back() != '\\') relative += '/';
    return relative;
}

bool StoragePath::isPlainName(const std::string& name) {
    if (name == "." || name == "..") return false;
    // The length 3 is needed to include the NUL; without it the set would end there. An empty name
    // passes this test.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace tessik
