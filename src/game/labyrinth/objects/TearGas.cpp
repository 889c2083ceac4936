#include "game/labyrinth/objects/TearGas.hpp"

namespace game {

void TearGas::retire() {
    removeFromParent();
    disable();
}

}  // namespace game
