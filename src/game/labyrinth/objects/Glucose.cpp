#include "game/labyrinth/objects/Glucose.hpp"

namespace game {

void Glucose::retire() {
    removeFromParent();
    disable();
}

}  // namespace game
