#pragma once
// The base of every stored record. A game's record derives from it, adds its
// fields and lists them in describeMembers, so the profile store can write the
// record and fill a fresh one from a file by member name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessik/io/Amf3Value.hpp"
#include "tessik/io/saves/GameSaveVersionHistory.hpp"
#include "tessik/io/saves/SaveMember.hpp"

namespace tessik {

class GameSave {
  public:
    // An empty id makes a fresh unique one.
    explicit GameSave(const std::string& uuid = {});
    virtual ~GameSave() = default;
    GameSave(const GameSave&) = default;
    GameSave& operator=(const GameSave&) = default;

    double version = GameSaveVersionHistory::LATEST;
    std::optional<std::string> gameId;
    std::optional<std::string> profileName;
    std::optional<std::string> timestamp;
    std::uint32_t profileId = 0;
    std::optional<std::string> userName;

    // Never stored: a loaded record carries a new one.
    const std::string& uuid() const { return m_uuid; }

    // The record's stored members: the base's six, then each derived record's own.
    std::vector<SaveMember> members();

    // The record as the stored object: anonymous and sealed, one member per field.
    Amf3Value toAmf3();

    // The text form used in log lines, "[object GameSave]".
    virtual std::string toString() const;

    // A unique id text, 36 characters in the familiar 8-4-4-4-12 grouping.
    static std::string makeUniqueId();

  protected:
    // Appends this record's members; an override calls its base first.
    virtual void describeMembers(std::vector<SaveMember>& out);

  private:
    std::string m_uuid;
};

}  // namespace tessik
