#pragma once
// An invisible zone that shows a help text while the robot stands in it.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class HelpTrigger : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.HelpTrigger";
    std::string helpStr = {};
};

}  // namespace game
