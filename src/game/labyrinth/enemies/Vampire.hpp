#pragma once
// A vampire that walks its patrol route and chases the robot; tear gas and light drive it off.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Vampire : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.enemies.Vampire";
    bool isVampire() const override { return true; }
    void levelObjectCreated();
    bool canPatrol = false;
    std::uint32_t patrolId = 99;
};

}  // namespace game
