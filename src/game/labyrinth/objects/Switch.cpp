#include "game/labyrinth/objects/Switch.hpp"

#include "game/core/Game.hpp"
#include "game/labyrinth/objects/LightBeam.hpp"

namespace game {

void Switch::levelObjectCreated() {
    Game::s_switchContainer.push_back(std::static_pointer_cast<Switch>(shared_from_this()));
}

void Switch::linkLightsToSwitch() {
    for (const auto& beam : Game::s_lightShaftContainer) {
        if (beam && beam->switchId == switchID) {
            m_lightBeam = beam;
            return;
        }
    }
}

}  // namespace game
