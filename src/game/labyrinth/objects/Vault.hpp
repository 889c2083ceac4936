#pragma once
// The level's vault: the robot's first contact opens the word-root lock.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Vault : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Vault";
    bool isVertical = false;
};

}  // namespace game
