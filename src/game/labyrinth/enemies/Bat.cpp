#include "game/labyrinth/enemies/Bat.hpp"

#include "game/core/Game.hpp"

namespace game {

void Bat::levelObjectCreated() {
    Game::s_batContainer.push_back(std::static_pointer_cast<Bat>(shared_from_this()));
}

}  // namespace game
