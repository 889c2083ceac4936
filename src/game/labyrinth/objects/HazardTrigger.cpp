#include "game/labyrinth/objects/HazardTrigger.hpp"

#include "game/core/Game.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

HazardTrigger::HazardTrigger() {
    m_objectListFlags.resetFlags(ObjectType_Movable);  // nothing moves it
    setAction(ACTION_IDLE, true);
    m_resource = platform::ArtLibrary::makeSymbol(ART);
    addResource();
    // The level file places the trap by the foot of its art.
    m_boundingBox.offsetX = -m_boundingBox.width / 2;
    m_boundingBox.offsetY = -m_boundingBox.height;
}

void HazardTrigger::setAction(const char* action, bool loop) {
    m_action = action;
    m_loopAction = loop;
}

void HazardTrigger::update(double dt) {
    (void)dt;
    if (!m_triggered) {
        setAction(ACTION_IDLE, true);
        return;
    }
    if (m_triggerTimer == JINGLE_COUNT) tessik::Audio::playSound(Sfx::SFX_CLAMPHAZARDJINGLE.soundId);
    ++m_triggerTimer;
    if (m_triggerTimer == SNAP_COUNT) {
        tessik::Audio::playSound(Sfx::SFX_CLAMPHAZARD.soundId);
        // The snap plays once and holds its last frame while the jaws are shut.
        setAction(ACTION_ACTIVATE, false);
    } else if (m_triggerTimer == OPEN_COUNT) {
        setAction(ACTION_RESET, false);
        m_triggerTimer = 0;
        m_triggered = false;
    }
}

void HazardTrigger::collideWith(Actor& other) {
    auto* player = dynamic_cast<Player*>(&other);
    if (!player) return;
    if (m_triggered && m_action == ACTION_ACTIVATE && !player->isPlayerDead()) {
        // Shut jaws hold a boosting robot as well.
        if (Game::s_pWarningBox) Game::s_pWarningBox->showBox(GameStrings::lookup(DEATH_TEXT));
        return;
    }
    // The running count goes on: touching a shaking trap does not delay its snap.
    m_triggered = true;
    setAction(ACTION_SHAKE, true);
}

void HazardTrigger::reset() {
    setAction(ACTION_IDLE, true);
    m_triggered = false;
    m_triggerTimer = 0;
    Actor::reset();
}

}  // namespace game
