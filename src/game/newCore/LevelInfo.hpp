#pragma once
// The level constants: how many labyrinth levels there are, the resource names
// of a level's art and collision bitmap, and where each level's files live.

#include <cstdint>
#include <string>

namespace game {

class LevelInfo {
  public:
    LevelInfo() = delete;

    static constexpr int NUM_LEVELS = 20;
    static constexpr const char* NAME_BG = "LEVEL_BG";
    static constexpr const char* NAME_BG_PLX = "LEVEL_BG_PLX";
    static constexpr const char* NAME_COLLISION = "COLLISION";

    static constexpr const char* LEVEL_FOLDER = "data/m1a/levels/labyrinth/tmazeLevel";
    static constexpr const char* MAP_URL = "data/m1a/levels/levelSelectMap.map";

    // The level file of levels 1 to 20; every other number names the map's.
    static std::string getLevelUrl(std::uint32_t level);
    // The collision bitmap of a level above 0 (the map has none).
    static std::string getCollisionUrl(std::uint32_t level);
    // "07" for 7, "12" for 12.
    static std::string twoDigits(std::uint32_t level);

    // The art style of a level's vault and flimsy walls, by its band of levels.
    static constexpr int ART_ROCK = 0;
    static constexpr int ART_LAVA = 1;
    static constexpr int ART_CASTLE = 2;
    static constexpr int artStyleOf(int level) {
        if (level >= 8 && level <= 10) return ART_LAVA;
        if (level >= 16 && level <= 19) return ART_CASTLE;
        return ART_ROCK;
    }
};

}  // namespace game
