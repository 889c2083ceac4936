#pragma once
// Bat droppings on the floor: decoration. It only shows its art.

#include "game/labyrinth/Actor.hpp"

namespace game {

class Guano : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Guano";
    static constexpr const char* SYMBOL = "Guano_Res";

    Guano();
};

}  // namespace game
