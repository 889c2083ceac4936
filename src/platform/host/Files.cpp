#include "platform/host/Files.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/runtime/Log.hpp"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view LOG_CATEGORY = "files";

struct FilesState {
    std::optional<std::string> appFolder;
    std::optional<std::string> storageFolder;
    bool failNextWrite = false;
    std::set<std::string> sweptFolders;  // storage folders already cleared of stale temporaries
};

// A write goes to a temporary file of this fixed-length name beside its target, so
// any name that fits the file system fits its temporary file too.
constexpr std::string_view TEMP_PREFIX = ".qd-tmp-";
constexpr std::string_view TEMP_SUFFIX_OLD = ".tmp-";  // earlier writes used ".NAME.tmp-XXXXXX"
constexpr std::size_t TEMP_RANDOM_CHARS = 6;            // mkstemp's "XXXXXX"

FilesState& state() {
    static FilesState s;
    return s;
}

std::string probeAppFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        logWarning(LOG_CATEGORY, "cannot find the executable; the application folder is the working folder");
        return fs::current_path(ec).string();
    }
    return exe.parent_path().string();
}

std::string probeStorageFolder() {
    if (char* pref = SDL_GetPrefPath("Glimwick", "QuarnelDovet")) {
        std::string path = pref;
        SDL_free(pref);
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    }
    // SDL could not make the folder; fall back to the usual per-user data place.
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::temp_directory_path();
    }
    fs::path folder = base / "Glimwick" / "QuarnelDovet";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        logWarning(LOG_CATEGORY, "cannot create the storage folder " + folder.string() + ": " + ec.message());
    return folder.string();
}

std::string folderName(Folder folder) {
    return folder == Folder::App ? "application" : "storage";
}

void refuse(const std::string& relativePath, const char* why) {
    std::string shown;
    for (char c : relativePath) shown += (c == '\0') ? std::string("\\0") : std::string(1, c);
    logWarning(LOG_CATEGORY, "refused path \"" + shown + "\": " + why);
}

// Where a folder root really lies. The game resolves the same one or two roots
// for every file it opens, and resolving one reads every link on its way, so
// each is resolved once.
std::optional<fs::path> realRootOf(const std::string& root, std::error_code& ec) {
    static std::mutex mutex;
    static std::map<std::string, fs::path, std::less<>> known;
    {
        const std::lock_guard lock(mutex);
        if (const auto it = known.find(root); it != known.end()) return it->second;
    }
    fs::path real = fs::weakly_canonical(fs::path(root), ec);
    if (ec) return std::nullopt;
    const std::lock_guard lock(mutex);
    return known.emplace(root, std::move(real)).first->second;
}

// True when no part below the (real) root is a link, so that the path lands
// where it reads. A part that is not there ends the walk: nothing below it can
// be a link. Any other trouble answers false, and the caller resolves the path in full.
bool noLinkBelow(const fs::path& realRoot, const std::vector<std::string>& parts) {
    fs::path at = realRoot;
    for (const std::string& part : parts) {
        at /= part;
        struct stat st {};
        if (lstat(at.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
        if (S_ISLNK(st.st_mode)) return false;
    }
    return true;
}

// True when `inner` is `outer` or lies below it; both are already canonical.
bool isInside(const fs::path& outer, const fs::path& inner) {
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end()) break;  // a trailing separator
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

// True when the resolved path is the folder itself rather than something in it.
bool isFolderItself(const fs::path& path, const std::string& root) {
    std::error_code ec1, ec2;
    return fs::weakly_canonical(path, ec1) == fs::weakly_canonical(fs::path(root), ec2);
}

bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool isRandomPart(std::string_view text) {
    return text.size() == TEMP_RANDOM_CHARS && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// Only names that this layer itself gives its temporary files, in either form.
bool isOwnTemporaryName(std::string_view name) {
    if (name.size() == TEMP_PREFIX.size() + TEMP_RANDOM_CHARS && name.substr(0, TEMP_PREFIX.size()) == TEMP_PREFIX)
        return isRandomPart(name.substr(TEMP_PREFIX.size()));
    const std::size_t tail = TEMP_SUFFIX_OLD.size() + TEMP_RANDOM_CHARS;
    if (name.size() < 1 + 1 + tail || name.front() != '.') return false;  // "." + NAME + ".tmp-XXXXXX"
    const std::string_view end = name.substr(name.size() - tail);
    return end.substr(0, TEMP_SUFFIX_OLD.size()) == TEMP_SUFFIX_OLD && isRandomPart(end.substr(TEMP_SUFFIX_OLD.size()));
}

// A write that was killed before its rename leaves its temporary file behind. Every
// write finishes within its own call, so whatever is left when this run first opens
// a folder is stale. Once per folder and run.
void sweepStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(folder, ec);
    if (ec || !state().sweptFolders.insert(real.string()).second) return;
    fs::directory_iterator it(real, ec);
    if (ec) return;
    int removed = 0;
    for (const auto& entry : it) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || !isOwnTemporaryName(entry.path().filename().string())) continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError)) ++removed;
    }
    if (removed > 0)
        logInfo(LOG_CATEGORY, "removed " + std::to_string(removed) + " stale temporary file" +
                                  (removed == 1 ? "" : "s") + " from " + real.string());
}

}  // namespace

const std::string& Files::appFolder() {
    auto& s = state();
    if (!s.appFolder) s.appFolder = probeAppFolder();
    return *s.appFolder;
}

const std::string& Files::storageFolder() {
    auto& s = state();
    if (!s.storageFolder) s.storageFolder = probeStorageFolder();
    return *s.storageFolder;
}

void Files::setAppFolder(const std::string& absolutePath) {
    state().appFolder = absolutePath;
}

void Files::setStorageFolder(const std::string& absolutePath) {
    state().storageFolder = absolutePath;
    state().sweptFolders.clear();
}

void Files::reset() {
    state() = FilesState{};
}

std::optional<std::string> Files::resolve(Folder folder, const std::string& relativePath) {
    if (relativePath.find('\0') != std::string::npos) {
        refuse(relativePath, "it holds a NUL byte");
        return std::nullopt;
    }
    if (!relativePath.empty() && (relativePath.front() == '/' || relativePath.front() == '\\')) {
        refuse(relativePath, "it is absolute");
        return std::nullopt;
    }
    if (relativePath.size() >= 2 && relativePath[1] == ':') {
        refuse(relativePath, "it names a drive");
        return std::nullopt;
    }

    // Split on both separators; "." and empty parts (doubled separators) mean nothing.
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&]() -> bool {
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
        return true;
    };
    for (char c : relativePath) {
        if (c == '/' || c == '\\') {
            if (!flush()) {
                refuse(relativePath, "it climbs out with \"..\"");
                return std::nullopt;
            }
        } else {
            part += c;
        }
    }
    if (!flush()) {
        refuse(relativePath, "it climbs out with \"..\"");
        return std::nullopt;
    }

    const std::string& rootText = folder == Folder::App ? appFolder() : storageFolder();
    fs::path root = rootText;
    fs::path joined = root;
    for (const auto& p : parts) joined /= p;

    // Links may still lead elsewhere: compare where the path really lands.
    std::error_code ec;
    const std::optional<fs::path> realRoot = realRootOf(rootText, ec);
    if (!realRoot) {
        logWarning(LOG_CATEGORY, "cannot resolve the " + folderName(folder) + " folder: " + ec.message());
        return std::nullopt;
    }
    if (noLinkBelow(*realRoot, parts)) return joined.string();
    fs::path realJoined = fs::weakly_canonical(joined, ec);
    if (ec) {
        refuse(relativePath, "it cannot be resolved");
        return std::nullopt;
    }
    if (!isInside(*realRoot, realJoined)) {
        refuse(relativePath, "it leads outside its folder through a link");
        return std::nullopt;
    }
    return joined.string();
}

bool Files::exists(Folder folder, const std::string& relativePath) {
    auto path = resolve(folder, relativePath);
    if (!path) return false;
    std::error_code ec;
    return fs::exists(*path, ec);
}

bool Files::isDirectory(Folder folder, const std::string& relativePath) {
    auto path = resolve(folder, relativePath);
    if (!path) return false;
    std::error_code ec;
    return fs::is_directory(*path, ec);
}

std::int64_t Files::size(Folder folder, const std::string& relativePath) {
    auto path = resolve(folder, relativePath);
    if (!path) return -1;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return -1;
    auto n = fs::file_size(*path, ec);
    if (ec) return -1;
    return static_cast<std::int64_t>(n);
}

std::vector<FileEntry> Files::list(Folder folder, const std::string& relativeDir) {
    std::vector<FileEntry> entries;
    auto path = resolve(folder, relativeDir);
    if (!path) return entries;
    if (folder == Folder::Storage) sweepStaleTemporaries(*path);
    std::error_code ec;
    fs::directory_iterator it(*path, ec);
    if (ec) return entries;
    for (const auto& entry : it) {
        std::error_code typeError;
        entries.push_back({entry.path().filename().string(), entry.is_directory(typeError)});
    }
    // Directory order is whatever the file system likes; callers get a stable one.
    std::sort(entries.begin(), entries.end(),
              [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
    return entries;
}

std::optional<std::string> Files::read(Folder folder, const std::string& relativePath) {
    auto path = resolve(folder, relativePath);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logWarning(LOG_CATEGORY, "cannot open " + *path);
        return std::nullopt;
    }
    // Read straight into a string of the file's size: a stream copy through a
    // string buffer costs the start-up's art packages several milliseconds. A
    // file that grows meanwhile is read to its end all the same.
    struct stat st {};
    std::string bytes(::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0,
                      '\0');
    std::size_t filled = 0;
    char beyond[4096];
    for (;;) {
        const bool inside = filled < bytes.size();
        char* const into = inside ? bytes.data() + filled : beyond;
        const ssize_t got = ::read(fd, into, inside ? bytes.size() - filled : sizeof beyond);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            logWarning(LOG_CATEGORY, "cannot read " + *path);
            return std::nullopt;
        }
        if (got == 0) break;
        if (!inside) bytes.append(beyond, static_cast<std::size_t>(got));
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

bool Files::write(Folder folder, const std::string& relativePath, const std::string& bytes) {
    auto& s = state();
    const bool failThisOne = s.failNextWrite;
    s.failNextWrite = false;

    if (folder == Folder::App) {
        logWarning(LOG_CATEGORY, "refused to write \"" + relativePath + "\" into the application folder");
        return false;
    }
    auto resolved = resolve(folder, relativePath);
    if (!resolved) return false;
    fs::path target = *resolved;
    if (isFolderItself(target, storageFolder())) {
        refuse(relativePath, "it names no file");
        return false;
    }

    std::error_code ec;
    fs::path parent = target.parent_path();
    fs::create_directories(parent, ec);
    if (ec) {
        logWarning(LOG_CATEGORY, "cannot create " + parent.string() + ": " + ec.message());
        return false;
    }
    // The new folders may not hide a link that leads out: check again now they exist.
    if (!resolve(folder, relativePath)) return false;
    if (fs::is_directory(target, ec)) {
        logWarning(LOG_CATEGORY, "cannot write " + target.string() + ": it is a folder");
        return false;
    }

    sweepStaleTemporaries(parent);
    std::string tempName = (parent / (std::string(TEMP_PREFIX) + std::string(TEMP_RANDOM_CHARS, 'X'))).string();
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        logWarning(LOG_CATEGORY,
                   "cannot create a temporary file beside " + target.string() + ": " + std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; saves are ordinary user files.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        logWarning(LOG_CATEGORY, "cannot write " + tempName + ": " + std::strerror(errno));
        ::unlink(tempName.c_str());
        return false;
    }
    if (failThisOne) {
        logWarning(LOG_CATEGORY, "write of " + target.string() + " interrupted before the rename");
        ::unlink(tempName.c_str());
        return false;
    }
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        logWarning(LOG_CATEGORY, "cannot replace " + target.string() + ": " + std::strerror(errno));
        ::unlink(tempName.c_str());
        return false;
    }
    syncFolder(parent);
    return true;
}

bool Files::remove(Folder folder, const std::string& relativePath) {
    if (folder == Folder::App) {
        logWarning(LOG_CATEGORY, "refused to delete \"" + relativePath + "\" from the application folder");
        return false;
    }
    auto path = resolve(folder, relativePath);
    if (!path) return false;
    if (isFolderItself(*path, storageFolder())) {
        refuse(relativePath, "it names the folder itself");
        return false;
    }
    std::error_code ec;
    bool removed = fs::remove(*path, ec);
    if (ec) {
        logWarning(LOG_CATEGORY, "cannot delete " + *path + ": " + ec.message());
        return false;
    }
    return removed;
}

void Files::failNextWriteBeforeRename(bool on) {
    state().failNextWrite = on;
}

}  // namespace platform
