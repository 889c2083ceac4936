#include "game/labyrinth/objects/RespirationTrigger.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/Clip.hpp"
#include "platform/display/Graphics.hpp"

namespace game {

namespace {

UserInterface* hud() {
    return Global::game ? Global::game->userInterface().get() : nullptr;
}

}  // namespace

RespirationTrigger::RespirationTrigger() {
    m_objectListFlags.resetFlags(ObjectType_Movable);  // nothing moves it
    addInvisibleZone(ZONE_SIZE);
}

void RespirationTrigger::collideWith(Actor& other) {
    auto* player = dynamic_cast<Player*>(&other);
    // A dead or dying robot, also one a hazard took earlier in this same pass,
    // leaves the zone armed: its failure would raise a box over the death box.
    if (!player || player->isPlayerDead()) return;
    if (!m_hasBeenTriggered) {
        m_hasBeenTriggered = true;
        if (UserInterface* ui = hud()) ui->setRespirationIndicator(LIGHT_FAILED);
        player->respFailure();
        return;
    }
    // After the lesson the zone is a safe place: the clock stays at zero in it.
    if (UserInterface* ui = hud()) ui->setRespirationIndicator(LIGHT_CLEAR);
    player->resetElapsedTime();
}

void RespirationTrigger::reset() {
    m_hasBeenTriggered = false;
    Actor::reset();
}

}  // namespace game
