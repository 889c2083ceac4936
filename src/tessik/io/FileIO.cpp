/*
 * Writes and reads whole files by name, and keeps a text for the clipboard. Every read or write
 * first turns the name into a path relative to the storage folder, and stops with a log line if
 * the name or the save folder is refused. Both forms of writing end in the same byte writer; a
 * value that is not a text is encoded first. Failures are logged here and returned as false or as
 * no value.
 */
#include "tessik/io/FileIO.hpp"

#include "platform/host/Clipboard.hpp"
#include "platform/host/Files.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/io/Amf3Encoder.hpp"
#include "tessik/io/StoragePath.hpp"

namespace tessik {
namespace {

void log(const std::string& message) {
    Tracer::traceLog(message, FileIO::LOG_NAME);
}

}  // namespace

FileIO::FileIO() : saveDirectory(StoragePath::storageFolder() + std::string(DEFAULT_FOLDER)) {}

// Both checks run on every call because saveDirectory is public and may have changed since the
// last one. With the default folder and extension, the name scores becomes data/scores.txt.
std::optional<std::string> FileIO::relativeFile(const std::string& name) {
    if (!StoragePath::isPlainName(name)) {
        log("! Refused file name \"" + name + "\": a file name is a plain file name.");
        return std::nullopt;
    }
    auto folder = StoragePath::relativeFolder(saveDirectory);
    if (!folder) {
        log("! The save folder " + saveDirectory + " lies outside the storage folder.");
        return std::nullopt;
    }
    return *folder + name + extension;
}

bool FileIO::writeBytes(const std::string& name, const std::string& bytes) {
    auto file = relativeFile(name);
    if (!file) return false;
    if (!platform::Files::write(platform::Folder::Storage, *file, bytes)) {
        log("! File could not be written: " + fullPath(name));
        return false;
    }
    return true;
}

bool FileIO::writeFile(const std::string& name, const std::string& data) {
    // Empty data is refused before any path is built, so an existing file cannot be emptied
    // through this call.
    if (name.empty() || data.empty()) {
        log("! fileName and/or data is not valid.");
        return false;
    }
    return writeBytes(name, data);
}

bool FileIO::writeFile(const std::string& name, const Amf3Value& data) {
    // A String is stored as its bare bytes with no AMF3 marker, and an empty one is refused by the
    // other overload. A ByteArray is not a String and goes through the encoder.
    if (data.is(Amf3Value::Type::String)) return writeFile(name, data.asText());
    if (name.empty() || data.isNullOrUndefined()) {
        log("! fileName and/or data is not valid.");
        return false;
    }
    // Encoding finishes before the file is touched, so a value that cannot be encoded leaves the
    // old file as it was.
    auto bytes = Amf3Encoder::encode(data);
    if (!bytes) {
        log("! File could not be encoded: " + fullPath(name));
        return false;
    }
    return writeBytes(name, *bytes);
}

std::optional<std::string> FileIO::readFile(const std::string& name) {
    if (name.empty()) return std::nullopt;
    auto file = relativeFile(name);
    if (!file) return std::nullopt;
    // A missing file and a folder of that name get the same message; a file that exists but does
    // not read gets its own below.
    if (!platform::Files::exists(platform::Folder::Storage, *file) ||
        platform::Files::isDirectory(platform::Folder::Storage, *file)) {
        log("! File does not exist: " + fullPath(name));
        return std::nullopt;
    }
    auto bytes = platform::Files::read(platform::Folder::Storage, *file);
    if (!bytes) log("! File could not be read: " + fullPath(name));
    return bytes;
}

void FileIO::setClipboardString(const std::string& text) {
    // An empty text is ignored, so the text kept earlier remains.
    if (text.empty()) return;
    m_clipboardText = text;
    log("Clipboard set!");
}

void FileIO::copyToClipboard() {
    platform::setClipboardText(m_clipboardText);
}

}  // namespace tessik
