#pragma once
// A pooled glucose cube that the robot throws to lure bats away. Five are made
// when the controller is built and reused; a cube is free while inactive.

#include "game/labyrinth/Actor.hpp"

namespace game {

class Glucose : public Actor {
public:
    Glucose() = default;
    // Takes the cube out of play: off its layer, timers stopped, inactive.
    virtual void retire();
};

}  // namespace game
