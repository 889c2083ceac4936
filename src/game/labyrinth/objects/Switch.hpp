#pragma once
// A switch that turns its light beam on.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Switch : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Switch";
    void levelObjectCreated();
    std::uint32_t switchID = 0;
    bool isOn = false;
};

}  // namespace game
