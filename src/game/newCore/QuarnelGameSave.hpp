#pragma once
// The profile record: who the player is, how far they have come, and how often
// and how long they have played each minigame and level.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessik/io/saves/GameSave.hpp"

namespace game {

class QuarnelGameSave : public tessik::GameSave {
public:
    static constexpr const char* GAME_ID = "QuarnelDovetSave";
    static constexpr std::size_t NUM_LEVEL_SLOTS = 21;

    explicit QuarnelGameSave(const std::string& uuid = {});

    std::optional<std::string> initials;
    std::uint32_t iconId = 0;
    std::optional<std::string> iconName;
    std::optional<std::string> iconColor;
    std::optional<std::string> password;
    std::uint32_t highestLevel = 0;
    std::uint32_t glucosePlayed = 0;
    std::uint32_t methanolPlayed = 0;
    std::uint32_t teargasPlayed = 0;
    std::uint32_t respirationPlayed = 0;
    std::vector<std::uint32_t> levelDurations = std::vector<std::uint32_t>(NUM_LEVEL_SLOTS, 0);
    std::vector<std::uint32_t> levelPlays = std::vector<std::uint32_t>(NUM_LEVEL_SLOTS, 0);

    std::string toString() const override { return "[object QuarnelGameSave]"; }
    // A stored list of another length would index past its end later: pad or cut to 21.
    void normaliseLists();

protected:
    void describeMembers(std::vector<tessik::SaveMember>& out) override;
};

}  // namespace game
