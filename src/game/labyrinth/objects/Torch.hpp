#pragma once
// A burning torch on the wall: decoration.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Torch : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Torch";

};

}  // namespace game
