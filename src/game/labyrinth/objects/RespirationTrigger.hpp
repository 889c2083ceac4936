#pragma once
// The invisible zone of the respiration tutorial: its first contact makes the robot's respiration fail once.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class RespirationTrigger : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.RespirationTrigger";
    static constexpr double ZONE_SIZE = 100;
    static constexpr int LIGHT_FAILED = 100;
    static constexpr int LIGHT_CLEAR = 0;

    RespirationTrigger();

    void collideWith(Actor& other) override;
    void reset() override;

    bool hasBeenTriggered() const { return m_hasBeenTriggered; }

  private:
    bool m_hasBeenTriggered = false;
};

}  // namespace game
