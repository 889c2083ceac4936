#pragma once
// The invisible zone of the respiration tutorial: its first contact makes the robot's respiration fail once.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class RespirationTrigger : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.RespirationTrigger";

};

}  // namespace game
