/*
 * Lists the record's fields by name for the save system and keeps the per-level lists at a fixed
 * length, so a level number can serve directly as an index.
 */
#include "game/newCore/QuarnelGameSave.hpp"

namespace game {

QuarnelGameSave::QuarnelGameSave(const std::string& uuid) : tessik::GameSave(uuid) { gameId = GAME_ID; }

// The entries point into this object, so they must not be used after it is gone.
void QuarnelGameSave::describeMembers(std::vector<tessik::SaveMember>& out) {
    tessik::GameSave::describeMembers(out);
    out.emplace_back("initials", &initials);
    out.emplace_back("iconId", &iconId);
    out.emplace_back("iconName", &iconName);
    out.emplace_back("iconColor", &iconColor);
    out.emplace_back("password", &password);
    out.emplace_back("highestLevel", &highestLevel);
    out.emplace_back("glucosePlayed", &glucosePlayed);
    out.emplace_back("methanolPlayed", &methanolPlayed);
    out.emplace_back("teargasPlayed", &teargasPlayed);
    out.emplace_back("respirationPlayed", &respirationPlayed);
    out.emplace_back("levelDurations", &levelDurations);
    out.emplace_back("levelPlays", &levelPlays);
}

void QuarnelGameSave::normaliseLists() {
    // A list of 15 keeps its values and gains six zeros.
    levelDurations.resize(NUM_LEVEL_SLOTS, 0);
    levelPlays.resize(NUM_LEVEL_SLOTS, 0);
}

}  // namespace game
