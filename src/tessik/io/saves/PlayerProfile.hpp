#pragma once
// The store of profile records: one file per profile in the storage folder's
// "profiles" folder, each holding the record as one AMF3 object.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessik/io/Amf3Value.hpp"
#include "tessik/io/saves/GameSave.hpp"

namespace tessik {

class PlayerProfile {
  public:
    static constexpr std::string_view LOG_NAME = "PlayerProfile";
    static constexpr std::string_view DEFAULT_FILE_EXTENSION = ".1pp";
    static constexpr std::string_view DEFAULT_FOLDER = "/profiles/";

    using RecordFactory = std::function<std::unique_ptr<GameSave>()>;
    // Answers a real from 0 up to but not including 1, like a script's random().
    using RandomSource = std::function<double()>;

    PlayerProfile() = delete;

    // The stored profiles' names, in ascending byte order (Class0 before Class1).
    static std::vector<std::string> readProfiles();

    // The decoded object of a profile's file; none when it is missing or does not decode.
    static std::optional<Amf3Value> loadProfile(const std::string& name);
    // A fresh record made by makeRecord, filled member by member from the profile's file.
    static std::unique_ptr<GameSave> loadProfile(const std::string& name, const RecordFactory& makeRecord);
    template <class Record>
    static std::unique_ptr<Record> loadProfileAs(const std::string& name) {
        auto record = loadProfile(name, [] { return std::make_unique<Record>(); });
        return std::unique_ptr<Record>(static_cast<Record*>(record.release()));
    }

    // Names and stamps the record (an empty one when none is given) and writes its
    // file; false, with a log line, when nothing was written.
    static bool saveProfile(GameSave* record = nullptr, const std::string& name = {});
    static bool deleteProfile(const std::string& name);

    static void setFileExtension(const std::string& extension);
    static std::string getFileExtension(bool withDot = false);
    static void setSaveDirectory(const std::string& path);
    static std::string getSaveDirectory();

    static void setRandomSource(RandomSource source);
    // The folder, the extension and the random source back to their defaults.
    static void reset();

  private:
    static std::optional<std::string> relativeFile(const std::string& name);
    static void copyMembers(const Amf3Object& stored, GameSave& record);

    static std::optional<std::string> ms_saveDirectory;  // none: the storage folder's "profiles"
    static std::string ms_fileExtension;
    static RandomSource ms_random;
};

}  // namespace tessik
