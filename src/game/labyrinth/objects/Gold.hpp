#pragma once
// A piece of gold the robot collects; worth its value.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Gold : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Gold";
    std::int32_t value = 0;
};

}  // namespace game
