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
    static constexpr double BOX_OFFSET_X = -30;
    static constexpr double BOX_OFFSET_Y = -45;
    static constexpr double Y_SHIFT = 10;
    static constexpr std::uint32_t MAX_LEVEL_ID = 20;
    static constexpr const char* LABEL_UNLOCKED = "Up";
    static constexpr const char* LABEL_LOCKED = "None";
    static constexpr const char* LABEL_COMPLETED = "Down";

    LevelIcon();
    void levelObjectCreated();
    std::uint32_t levelId() const { return m_levelId; }
    // Makes the icon's art and scales the file position to the map's art; an
    // id that names no art is refused and leaves the icon as it was.
    bool setLevelId(std::uint32_t id);
    void completed();
    void unlock();
    void lock();

  private:
    // Shows the state's label now and remembers it, so the animation pass agrees.
    void showState(const char* label);

    std::uint32_t m_levelId = 0;
};

}  // namespace game
