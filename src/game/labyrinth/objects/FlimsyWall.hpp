#pragma once
// A thin wall across a passage that only a methanol boost breaks through. Two
// barrier lines a little inside its box stop a robot that drives into it; a
// boosting robot smashes it on first contact and the lines go with it.

#include <cstdint>
#include <memory>
#include <string>

#include "game/labyrinth/Actor.hpp"
#include "game/newCore/LevelInfo.hpp"

namespace tessik {
class LevelVector;
}

namespace game {

class FlimsyWall : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.FlimsyWall";
    static constexpr const char* LOG_NAME = "FlimsyWall";
    static constexpr std::uint32_t RESOURCE_ROCK = LevelInfo::ART_ROCK;
    static constexpr std::uint32_t RESOURCE_LAVA = LevelInfo::ART_LAVA;
    static constexpr std::uint32_t RESOURCE_CASTLE = LevelInfo::ART_CASTLE;
    static constexpr const char* ART_VERT_ROCK = "VertFlimsyWall_Res";
    static constexpr const char* ART_VERT_LAVA = "VertFlimsyWallLava_Res";
    static constexpr const char* ART_HORZ_ROCK = "HorzFlimsyWall_Res";
    static constexpr const char* ART_HORZ_LAVA = "HorzFlimsyWallLava_Res";
    static constexpr double VERT_OFFSET_X = -12;
    static constexpr double VERT_OFFSET_Y = -68;
    static constexpr double HORZ_OFFSET_X = -32;
    static constexpr double HORZ_OFFSET_Y = -26;
    // The lines lie this far inside the box; the vertical ones reach below it.
    static constexpr double COLLISION_OFFSET = 8;
    static constexpr double VERT_BOT_OFFSET = 20;
    static constexpr const char* ACTION_IDLE = "Idle";
    static constexpr const char* ACTION_CRUMBLE = "Crumble";

    // The art style of a level's walls.
    static std::uint32_t resourceTypeOf(int level);
    // The art symbol of a wall of that orientation and style.
    static const char* artOf(bool vertical, std::uint32_t resourceType);

    FlimsyWall();

    // The level file's orientation: makes the art of the level's style, places the box on it.
    bool isVertical() const { return m_isVertical; }
    void setIsVertical(bool vertical);

    void collideWith(Actor& other) override;
    void reset() override;

    bool isBroken() const { return m_isBroken; }
    std::uint32_t resourceType() const { return m_resourceType; }
    // The barrier lines; null until the wall is complete.
    const std::shared_ptr<tessik::LevelVector>& firstSegment() const { return m_firstSegment; }
    const std::shared_ptr<tessik::LevelVector>& secondSegment() const { return m_secondSegment; }

  protected:
    void initCollision() override;

  private:
    void addSegments();

    bool m_isVertical = false;
    bool m_isBroken = false;
    std::uint32_t m_resourceType = RESOURCE_ROCK;
    std::shared_ptr<tessik::LevelVector> m_firstSegment;
    std::shared_ptr<tessik::LevelVector> m_secondSegment;
};

}  // namespace game
