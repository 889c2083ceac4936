#pragma once
// A beam of light; lit, it opens the synthesis minigames and keeps vampires away.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class LightBeam : public Actor {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.LightBeam";
    bool isLightBeam() const override { return true; }
    void levelObjectCreated();
    std::uint32_t beamType = 0;
    bool horzFlip = false;
    bool vertFlip = false;
    bool flipHorz = false;
    bool flipVert = false;
    bool makeGlucose = true;
    bool makeMethanol = true;
    bool makeTearGas = true;
    bool isOn = true;
    std::uint32_t switchId = 0;
};

}  // namespace game
