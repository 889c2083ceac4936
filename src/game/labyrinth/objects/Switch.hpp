#pragma once
// A switch that turns its light beam on.

#include <cstdint>
#include <memory>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class LightBeam;

class Switch : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Switch";
    void levelObjectCreated();
    std::uint32_t switchID = 0;
    bool isOn = false;

    // Finds the first light beam whose switch id is this switch's.
    void linkLightsToSwitch();
    std::shared_ptr<LightBeam> lightBeam() const { return m_lightBeam.lock(); }

  private:
    std::weak_ptr<LightBeam> m_lightBeam;
};

}  // namespace game
