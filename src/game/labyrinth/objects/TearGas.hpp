#pragma once
// A pooled tear-gas cloud that the robot sprays to drive vampires off. Five are
// made when the controller is built and reused; a cloud is free while inactive.

#include "game/labyrinth/Actor.hpp"

namespace game {

class TearGas : public Actor {
public:
    TearGas() { m_objectListFlags.resetFlags(ObjectType_Movable); }
    bool isTearGas() const override { return true; }
    // Takes the cloud out of play: off its layer, timers stopped, inactive.
    virtual void retire();
};

}  // namespace game
