#pragma once
// Bat droppings on the floor: decoration.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Guano : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Guano";

};

}  // namespace game
