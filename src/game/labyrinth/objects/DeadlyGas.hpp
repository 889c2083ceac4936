#pragma once
// A cloud of poison gas: the robot dies in it unless it is boosting.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class DeadlyGas : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.DeadlyGas";
    static constexpr const char* ART = "DeadlyGas_Res";
    static constexpr const char* DEATH_TEXT = "TMAZE_DIE_GAS";

    DeadlyGas();

    void collideWith(Actor& other) override;
};

}  // namespace game
