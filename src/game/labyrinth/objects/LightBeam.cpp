#include "game/labyrinth/objects/LightBeam.hpp"

#include "game/core/Game.hpp"

namespace game {

void LightBeam::levelObjectCreated() {
    Game::s_lightShaftContainer.push_back(std::static_pointer_cast<LightBeam>(shared_from_this()));
}

}  // namespace game
