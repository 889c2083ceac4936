#include "game/labyrinth/objects/Switch.hpp"

#include "game/core/Game.hpp"

namespace game {

void Switch::levelObjectCreated() {
    Game::s_switchContainer.push_back(std::static_pointer_cast<Switch>(shared_from_this()));
}

}  // namespace game
