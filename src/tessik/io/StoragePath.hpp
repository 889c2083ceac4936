#pragma once
// How the engine's stores name their files inside the per-user storage folder:
// a folder given as a full path must lie inside it, and a name must be a plain
// file name, so nothing a profile or a caller supplies can reach another file.

#include <optional>
#include <string>

namespace tessik {

class StoragePath {
  public:
    // The storage folder's path, without a trailing separator.
    static std::string storageFolder();
    // A folder path (full, inside the storage folder, or relative to it) as a path
    // relative to the storage folder, ending in "/" unless empty; none when it lies elsewhere.
    static std::optional<std::string> relativeFolder(const std::string& folderPath);
    // A name with no folder separator, no NUL, and not "." or "..".
    static bool isPlainName(const std::string& name);
};

}  // namespace tessik
