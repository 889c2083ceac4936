#pragma once
// A burning torch on the wall: decoration. It only shows its art, its box
// standing on the torch's foot.

#include "game/labyrinth/Actor.hpp"

namespace game {

class Torch : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Torch";
    static constexpr const char* SYMBOL = "Torch_Res";

    Torch();
};

}  // namespace game
