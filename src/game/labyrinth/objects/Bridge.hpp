#pragma once
// A one-way bridge over a gap. The robot may step on and back off again; once it
// has crossed to the far side the bridge collapses behind it, and two barrier
// lines along its edges keep the robot from crossing back, or over it again.

#include <cstdint>
#include <memory>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace tessik {
class LevelVector;
}

namespace game {

class Bridge : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Bridge";
    static constexpr const char* LOG_NAME = "Bridge";
    static constexpr const char* ART_VERTICAL = "Bridge_Res";
    static constexpr const char* ART_HORIZONTAL = "BridgeH_Res";
    static constexpr double VERT_OFFSET_X = -15;
    static constexpr double VERT_OFFSET_Y = -50;
    static constexpr double HORZ_OFFSET_X = -25;
    static constexpr double HORZ_OFFSET_Y = -30;
    static constexpr const char* ACTION_IDLE = "Idle";
    static constexpr const char* ACTION_COLLAPSE = "Collapse";

    Bridge();

    // The level file's orientation: makes the art, places the box on it.
    bool isVertical() const { return m_isVertical; }
    void setIsVertical(bool vertical);

    void collideWith(Actor& other) override;
    void reset() override;

    bool isCollidingPlayer() const { return m_isCollidingPlayer; }
    bool fromWest() const { return m_fromWest; }
    bool fromNorth() const { return m_fromNorth; }
    // The barrier lines; null until the bridge has collapsed.
    const std::shared_ptr<tessik::LevelVector>& firstSegment() const { return m_firstSegment; }
    const std::shared_ptr<tessik::LevelVector>& secondSegment() const { return m_secondSegment; }

    bool m_bridgeCollapsed = false;

  protected:
    void update(double dt) override;

  private:
    void collapse();
    void removeSegments();

    bool m_isVertical = false;
    bool m_isCollidingPlayer = false;
    bool m_fromWest = false;
    bool m_fromNorth = false;
    std::shared_ptr<tessik::LevelVector> m_firstSegment;
    std::shared_ptr<tessik::LevelVector> m_secondSegment;
};

}  // namespace game
