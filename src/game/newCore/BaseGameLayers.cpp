/*
 * Registers the display layers by name, in the bottom-to-top order of ALL.
 */
#include "game/newCore/BaseGameLayers.hpp"

#include <string>

#include "tessik/display/BaseGame.hpp"

namespace game {

void BaseGameLayers::create() {
    for (std::string_view name : ALL) tessik::BaseGame::addLayer(std::string(name));
}

}  // namespace game
