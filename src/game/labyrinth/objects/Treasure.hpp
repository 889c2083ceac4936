#pragma once
// A heap of treasure: decoration.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Treasure : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Treasure";
    bool horzFlip = false;
};

}  // namespace game
