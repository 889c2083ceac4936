#pragma once
// A bridge over a gap; its barrier lines block the robot while it is raised.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Bridge : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Bridge";
    bool isVertical = false;
};

}  // namespace game
