#pragma once
// A point of a vampire's patrol route: a plain point, not an actor. The map
// parser hands each to the vampire with the same patrol id.

#include <cstdint>
#include <memory>

#include "tessik/utils/IDebuggable.hpp"

namespace game {

class VampPatrolPoint : public tessik::IDebuggable, public std::enable_shared_from_this<VampPatrolPoint> {
public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.VampPatrolPoint";

    void levelObjectCreated();
    void setX(double v) { x = v; }
    void setY(double v) { y = v; }
    void drawDebug(platform::Container* layer) override;

    double x = 0;
    double y = 0;
    std::int32_t patrolId = 99;
    std::int32_t patrolSequence = 99;
};

}  // namespace game
