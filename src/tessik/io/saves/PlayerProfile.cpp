/*
 * Turns profile names into files below the storage folder and moves records between memory and
 * those files. A save picks a name, stamps the record, encodes its AMF3 form and writes it; a load
 * reads and decodes the file, and the factory form then copies the stored members by name into a
 * fresh record. Loading, saving and deleting first pass the name through relativeFile, which gives
 * no path for a refused name. The folder, the extension and the random source are static, so
 * changing one affects the calls that follow. Failures are answered with an empty result or false,
 * mostly with a log line.
 */
#include "tessik/io/saves/PlayerProfile.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/host/Files.hpp"
#include "platform/runtime/Log.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/io/Amf3Decoder.hpp"
#include "tessik/io/Amf3Encoder.hpp"
#include "tessik/io/StoragePath.hpp"
#include "tessik/utils/Clock.hpp"

namespace tessik {

std::optional<std::string> PlayerProfile::ms_saveDirectory;
// Starts with a dot at all times: the default has one and setFileExtension adds a missing one.
// getFileExtension(false) and readProfiles rely on it.
std::string PlayerProfile::ms_fileExtension{DEFAULT_FILE_EXTENSION};
// While this is empty, saveProfile falls back to systemRandom.
PlayerProfile::RandomSource PlayerProfile::ms_random;

namespace {

void log(const std::string& message) {
    Tracer::traceLog(message, PlayerProfile::LOG_NAME);
}

// Empty text counts as blank. The characters are written out because std::isspace is undefined for
// negative char values, which UTF-8 bytes can be.
bool hasNonBlank(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v';
    });
}

// The generator is static, so it is seeded once, on the first call, and later calls continue its
// sequence.
double systemRandom() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

}  // namespace

// The path is relative to the storage folder, as platform::Files is given it here. Both the name
// and the current save folder are checked on each call, since setSaveDirectory stores its path
// unchecked.
std::optional<std::string> PlayerProfile::relativeFile(const std::string& name) {
    if (!StoragePath::isPlainName(name)) {
        log("! Refused profile name \"" + name + "\": a profile name is a plain file name.");
        return std::nullopt;
    }
    auto folder = StoragePath::relativeFolder(getSaveDirectory());
    if (!folder) {
        log("! The save folder " + getSaveDirectory() + " lies outside the storage folder.");
        return std::nullopt;
    }
    return *folder + name + ms_fileExtension;
}

// A save folder that is missing or lies outside storage gives an empty list, without a log line.
std::vector<std::string> PlayerProfile::readProfiles() {
    std::vector<std::string> names;
    auto folder = StoragePath::relativeFolder(getSaveDirectory());
    if (!folder || !platform::Files::isDirectory(platform::Folder::Storage, *folder)) return names;
    const std::string wanted = getFileExtension(false);
    for (const auto& entry : platform::Files::list(platform::Folder::Storage, *folder)) {
        if (entry.isDirectory) continue;
        // Only the last dot counts: with ".1pp", "a.b.1pp" compares "1pp" and yields the name
        // "a.b". The comparison is case-sensitive.
        const auto dot = entry.name.rfind('.');
        if (dot == std::string::npos || entry.name.compare(dot + 1, std::string::npos, wanted) != 0) continue;
        // The name is what precedes the extension; an extension inside the name stays.
        std::string name = entry.name.substr(0, entry.name.size() - ms_fileExtension.size());
        // A file called just ".1pp" has no name left. Names that relativeFile would refuse are
        // dropped too, so a listed name passes the check when it is loaded.
        if (name.empty() || !StoragePath::isPlainName(name)) continue;
        names.push_back(std::move(name));
    }
    // Plain byte order, not numeric: User10 comes before User2.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<Amf3Value> PlayerProfile::loadProfile(const std::string& name) {
    auto file = relativeFile(name);
    if (!file) return std::nullopt;
    // The full path is for the log lines only; the file calls use the relative one.
    const std::string path = getSaveDirectory() + name + ms_fileExtension;
    if (!platform::Files::exists(platform::Folder::Storage, *file)) {
        log("! Profile does not exist - could not load: " + path);
        return std::nullopt;
    }
    auto bytes = platform::Files::read(platform::Folder::Storage, *file);
    if (!bytes) {
        log("! Profile could not be read: " + path);
        return std::nullopt;
    }
    auto decoded = Amf3Decoder::decode(*bytes);
    if (!decoded.value) {
        log("! Profile could not be decoded: " + path + " (" + decoded.error + ")");
        return std::nullopt;
    }
    log("Successfully read profile: " + path);
    // A profile is one value and nothing after it; what follows is kept out of the
    // record, but the record itself is whole and is not thrown away.
    if (decoded.consumed < bytes->size())
        log("! Profile holds " + std::to_string(bytes->size() - decoded.consumed) +
            " bytes after its record: " + path + "; the record is kept.");
    return decoded.value;
}

std::unique_ptr<GameSave> PlayerProfile::loadProfile(const std::string& name,
                                                     const RecordFactory& makeRecord) {
    auto stored = loadProfile(name);
    if (!stored) return nullptr;
    // The object belongs to stored, which must stay alive until copyMembers is done.
    const Amf3Object* object = stored->asObject();
    if (!object) {
        log("! Profile holds no record: " + getSaveDirectory() + name + ms_fileExtension);
        return nullptr;
    }
    // Without a factory the plain base record is made; stored members beyond the base's own are
    // then logged and skipped. A factory that answers null ends the load quietly.
    std::unique_ptr<GameSave> record = makeRecord ? makeRecord() : std::make_unique<GameSave>();
    if (!record) return nullptr;
    copyMembers(*object, *record);
    return record;
}

// Walks the file's members, not the record's, so a field the file lacks keeps the value the
// factory gave it. An unknown or unconvertible member is logged and the rest are still copied.
void PlayerProfile::copyMembers(const Amf3Object& stored, GameSave& record) {
    // These entries point into the record's fields, so setting one changes the record directly.
    const auto members = record.members();
    auto copy = [&](const Amf3Member& m) {
        auto it = std::find_if(members.begin(), members.end(),
                               [&](const SaveMember& s) { return s.name() == m.name; });
        if (it == members.end()) {
            log("! Error: property " + platform::clipForLog(m.name) + " does not exist on " +
                record.toString() + ".");
            return;
        }
        std::string why;
        if (!it->set(m.value, why)) {
            log("! Error: property " + platform::clipForLog(m.name) + " of " + record.toString() + " " + why +
                "; it keeps its value.");
        }
    };
    // Both lists are read because toAmf3 stores sealed members while a save without a record
    // stores dynamic ones. If a name occurs twice, the later value wins.
    for (const auto& m : stored.sealedMembers) copy(m);
    for (const auto& m : stored.dynamicMembers) copy(m);
}

bool PlayerProfile::saveProfile(GameSave* record, const std::string& name) {
    // Work out the name first: a name that is refused must leave the record untouched.
    std::string finalName;
    // The given name comes first, then the record's own, then a made-up one. A name that isn't
    // blank is used as it stands, without trimming.
    if (hasNonBlank(name)) {
        finalName = name;
    } else if (record && record->profileName && !record->profileName->empty()) {
        finalName = *record->profileName;
    } else {
        const double r = ms_random ? ms_random() : systemRandom();
        // 0.4567 gives 456 and so "User456". The clamp covers a custom source that strays outside
        // its range: 1.0 would give 1000 and becomes 999.
        const int number = std::clamp(static_cast<int>(std::floor(r * 1000.0)), 0, 999);
        finalName = "User" + std::to_string(number);
    }
    auto file = relativeFile(finalName);
    if (!file) return false;

    // Date and time from one reading, so a save at midnight cannot mix two days.
    const LocalDateTime now = LocalTime::now();
    const std::string stamp = Clock::formatDate(now) + " " + Clock::formatTime(now);

    Amf3Value value;
    if (record) {
        // Name and stamp must be set before toAmf3 so that the file holds them. They stay on the
        // record even if encoding or writing fails afterwards.
        record->profileName = finalName;
        record->timestamp = stamp;
        value = record->toAmf3();
    } else {
        // With no record the file gets just these two members; loaded into a record, the other
        // fields keep their fresh values.
        Amf3Object empty;
        empty.isDynamic = true;
        empty.dynamicMembers.push_back({"profileName", Amf3Value::string(finalName)});
        empty.dynamicMembers.push_back({"timestamp", Amf3Value::string(stamp)});
        value = Amf3Value::object(std::move(empty));
    }
    const std::string path = getSaveDirectory() + finalName + ms_fileExtension;
    // Encoding comes before the file is touched, so a record that can't be encoded leaves an
    // existing profile as it was.
    auto bytes = Amf3Encoder::encode(value);
    if (!bytes) {
        log("! Profile could not be encoded: \"" + path + "\"");
        return false;
    }
    if (!platform::Files::write(platform::Folder::Storage, *file, *bytes)) {
        log("! Profile could not be written: \"" + path + "\"");
        return false;
    }
    log("Successfully wrote profile \"" + finalName + "\" to \"" + path + "\"");
    return true;
}

bool PlayerProfile::deleteProfile(const std::string& name) {
    auto file = relativeFile(name);
    if (!file) return false;
    const std::string path = getSaveDirectory() + name + ms_fileExtension;
    // A folder that happens to bear the profile's file name counts as no profile, as it does in
    // readProfiles.
    if (!platform::Files::exists(platform::Folder::Storage, *file) ||
        platform::Files::isDirectory(platform::Folder::Storage, *file)) {
        log("! Profile does not exist - could not delete: " + path);
        return false;
    }
    if (!platform::Files::remove(platform::Folder::Storage, *file)) {
        log("! Profile could not be deleted: " + path);
        return false;
    }
    log("Successfully deleted profile: " + path);
    return true;
}

void PlayerProfile::setFileExtension(const std::string& extension) {
    // "sav" and ".sav" both become ".sav". Profiles saved under the former extension are no longer
    // listed or found.
    ms_fileExtension = (!extension.empty() && extension.front() == '.') ? extension : "." + extension;
}

std::string PlayerProfile::getFileExtension(bool withDot) {
    return withDot ? ms_fileExtension : ms_fileExtension.substr(1);
}

void PlayerProfile::setSaveDirectory(const std::string& path) {
    // The path should end in a slash, as DEFAULT_FOLDER does: the log lines join it to the file
    // name with nothing between.
    ms_saveDirectory = path;
    log("'saveDirectory' set to " + path + ".");
}

std::string PlayerProfile::getSaveDirectory() {
    return ms_saveDirectory ? *ms_saveDirectory : StoragePath::storageFolder() + std::string(DEFAULT_FOLDER);
}

void PlayerProfile::setRandomSource(RandomSource source) {
    ms_random = std::move(source);
}

void PlayerProfile::reset() {
    ms_saveDirectory.reset();
    ms_fileExtension = std::string(DEFAULT_FILE_EXTENSION);
    ms_random = nullptr;
}

}  // namespace tessik
