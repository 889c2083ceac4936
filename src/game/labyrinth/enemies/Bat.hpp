#pragma once
// A bat that hunts the robot and can be lured away by glucose.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Bat : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.enemies.Bat";
    void levelObjectCreated();
    std::uint32_t batType = 0;
};

}  // namespace game
