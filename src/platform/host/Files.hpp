#pragma once
// The two folders the game may touch: the read-only application folder (the
// binary, the application library, data/) and the per-user storage folder.
// Paths handed in by game code or outside data are relative to one of them and
// may never leave it; such a path is refused with a log line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class Folder { App, Storage };

struct FileEntry {
    std::string name;  // the entry's own name, without the folder
    bool isDirectory = false;
};

class Files {
public:
    // The folders in force. The application folder defaults to the executable's folder,
    // the storage folder to the platform's per-user preference folder.
    static const std::string& appFolder();
    static const std::string& storageFolder();
    static void setAppFolder(const std::string& absolutePath);
    static void setStorageFolder(const std::string& absolutePath);
    static void reset();

    // Joins a relative path onto a folder. Accepts "/" and "\" as separators and
    // a leading "./" or ".\"; refuses (nullopt, logged) absolute paths, NUL bytes
    // and any ".." or link that would leave the folder.
    static std::optional<std::string> resolve(Folder folder, const std::string& relativePath);

    static bool exists(Folder folder, const std::string& relativePath);
    static bool isDirectory(Folder folder, const std::string& relativePath);
    // -1 when the file does not exist or cannot be read.
    static std::int64_t size(Folder folder, const std::string& relativePath);
    // The first time in a run that a storage folder is listed or written into, the
    // temporary files that killed writes left in it are removed (logged).
    static std::vector<FileEntry> list(Folder folder, const std::string& relativeDir);
    static std::optional<std::string> read(Folder folder, const std::string& relativePath);
    // Writes the whole file: missing folders are created, the bytes go to a temporary
    // file beside the target and are renamed over it, so a crash at any moment leaves
    // either the old file or the new one whole. Writing to the application folder is refused.
    static bool write(Folder folder, const std::string& relativePath, const std::string& bytes);
    static bool remove(Folder folder, const std::string& relativePath);

    // Test hook: when set, write() fails after the temporary file is written and
    // before the rename, as an interrupted write would.
    static void failNextWriteBeforeRename(bool on);
};

}  // namespace platform
