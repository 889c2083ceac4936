/*
 * Builds level paths from a folder prefix and a zero-padded number: level 7 ends in "07.map",
 * while levels 0 and 21 fall back to the map's file.
 */
#include "game/newCore/LevelInfo.hpp"

namespace game {

std::string LevelInfo::twoDigits(std::uint32_t level) {
    const std::string digits = std::to_string(level);
    return level < 10 ? "0" + digits : digits;
}

std::string LevelInfo::getLevelUrl(std::uint32_t level) {
    if (level < 1 || level > static_cast<std::uint32_t>(NUM_LEVELS)) return MAP_URL;
    return std::string(LEVEL_FOLDER) + twoDigits(level) + ".map";
}

std::string LevelInfo::getCollisionUrl(std::uint32_t level) {
    return std::string(LEVEL_FOLDER) + twoDigits(level) + "_map.png";
}

}  // namespace game
