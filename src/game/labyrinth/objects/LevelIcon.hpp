#pragma once
// One level's icon on the level-select map: up when unlocked, down when
// completed, none (and inactive) when locked.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class LevelIcon : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.LevelIcon";

    void levelObjectCreated();
    std::uint32_t levelId() const { return m_levelId; }
    // Makes the icon's art and scales the file position to the map's art.
    void setLevelId(std::uint32_t id);
    void completed();
    void unlock();
    void lock();

private:
    std::uint32_t m_levelId = 0;
};

}  // namespace game
