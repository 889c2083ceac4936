/*
 * Adds the point to the running game's patrol list and draws it for debugging as a cyan dot of
 * radius 3.
 */
#include "game/labyrinth/objects/VampPatrolPoint.hpp"

#include "game/core/Game.hpp"
#include "game/newCore/Global.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"

namespace game {

void VampPatrolPoint::levelObjectCreated() {
    // A shared_ptr must already own this point, or shared_from_this throws.
    if (Global::game) Global::game->patrolPoints.push_back(shared_from_this());
}

void VampPatrolPoint::drawDebug(platform::Container* layer) {
    if (!layer) return;
    platform::Graphics& g = layer->graphics();
    g.beginFill(0x00FFFF);
    g.drawCircle(x, y, 3);
    g.endFill();
}

}  // namespace game
