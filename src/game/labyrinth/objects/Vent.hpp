#pragma once
// An air vent in the wall: decoration.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Vent : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Vent";
    bool isVertical = false;
};

}  // namespace game
