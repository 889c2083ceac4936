#pragma once
// A wall that a methanol boost breaks through.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class FlimsyWall : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.FlimsyWall";
    bool isVertical = false;
};

}  // namespace game
