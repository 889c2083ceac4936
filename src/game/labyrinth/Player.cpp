#include "game/labyrinth/Player.hpp"

#include "game/core/Game.hpp"
#include "game/newCore/BaseGameLayers.hpp"
#include "game/newCore/Global.hpp"
#include "tessik/display/BaseGame.hpp"

namespace game {

std::shared_ptr<Player> Player::create() {
    auto player = std::make_shared<Player>();
    player->afterCreate();
    return player;
}

Player::Player() { m_direction = DIRECTION_DOWN; }

void Player::afterCreate() {
    // On its layer and known to the controller before the factory places it,
    // so objectComplete leaves it where it is.
    tessik::BaseGame::addToLayer(shared_from_this(), BaseGameLayers::NAME_PLAYER);
    if (Global::game) Global::game->setPlayer(std::static_pointer_cast<Player>(shared_from_this()));
}

}  // namespace game
