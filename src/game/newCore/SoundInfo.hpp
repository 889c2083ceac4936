#pragma once
// One sound of the game's catalogue: the sound id that the sound engine gave
// its file. 0 until the catalogue has been loaded.

#include <cstdint>

namespace game {

struct SoundInfo {
    std::int32_t soundId = 0;
};

}  // namespace game
