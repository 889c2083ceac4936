#pragma once
// Keys of the game string table that more than one reader spells the same way.

namespace game {

class GameStringLabels {
  public:
    static constexpr const char* DIE_BAT = "TMAZE_DIE_BAT";
};

}  // namespace game
