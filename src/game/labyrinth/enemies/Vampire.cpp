#include "game/labyrinth/enemies/Vampire.hpp"

#include "game/core/Game.hpp"

namespace game {

void Vampire::levelObjectCreated() {
    Game::s_vampireContainer.push_back(std::static_pointer_cast<Vampire>(shared_from_this()));
}

}  // namespace game
