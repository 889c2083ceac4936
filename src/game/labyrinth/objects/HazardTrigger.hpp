#pragma once
// A clamp trap that shakes when touched and snaps shut soon after.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class HazardTrigger : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.HazardTrigger";

};

}  // namespace game
