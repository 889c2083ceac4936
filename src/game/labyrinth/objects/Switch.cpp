/*
 * Turns a linked light beam on or off when the player clicks the cover while touching the switch.
 * Contact adds the click handler and each update() removes it, so clicks count only while contact
 * is renewed. The beam is found by id in the shared list and held weakly, so the switch does not
 * keep it alive.
 */
#include "game/labyrinth/objects/Switch.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/objects/LightBeam.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"

namespace game {

namespace {

void showCover(bool on) {
    if (Global::game && Global::game->userInterface()) Global::game->userInterface()->toggleSpaceHotkey(on);
}

}  // namespace

Switch::Switch() {
    m_objectListFlags.resetFlags(ObjectType_Movable);
    // Each state's lever plays once and rests on its last frame.
    m_loopAction = false;
    m_boundingBox.offsetX = OFFSET_X;
    m_boundingBox.offsetY = OFFSET_Y;
    m_resource = platform::ArtLibrary::makeSymbol(ART);
    addResource();
}

void Switch::levelObjectCreated() {
    Game::s_switchContainer.push_back(std::static_pointer_cast<Switch>(shared_from_this()));
}

void Switch::applyState(bool on) {
    m_switchEnabled = on;
    m_action = on ? ACTION_ON : ACTION_OFF;
}

void Switch::setIsOn(bool on) {
    m_startsOn = on;
    applyState(on);
    // The start state leaves the switch armed, so the first click after loading or reset() throws
    // it.
    m_switchReady = true;
}

void Switch::linkLightsToSwitch() {
    // Beams must already be in the list; with no match the link stays as it was.
    for (const auto& beam : Game::s_lightShaftContainer) {
        if (beam && static_cast<std::int64_t>(beam->switchId) == m_myId) {
            m_myLight = beam;
            return;
        }
    }
}

void Switch::update(double dt) {
    (void)dt;
    showCover(false);
    if (UserInterface::playerCover)
        UserInterface::playerCover->removeEventListener(platform::EventType::Click, this,
                                                        &Switch::onCoverClick);
}

void Switch::collideWith(Actor& other) {
    if (!other.isPlayer()) return;
    showCover(true);
    if (UserInterface::playerCover)
        UserInterface::playerCover->addEventListener(platform::EventType::Click, this, &Switch::onCoverClick);
}

void Switch::onCoverClick(platform::Event& e) {
    (void)e;
    // Clicks alternate: from the armed state the first throws the lever, the second only arms it
    // again, and the third throws it back.
    if (!m_switchReady) {
        m_switchReady = true;
        return;
    }
    applyState(!m_switchEnabled);
    // If the beam is gone, the lever still moves.
    if (const auto beam = m_myLight.lock()) beam->switchLight(m_switchEnabled);
    m_switchReady = false;
}

void Switch::dispose() {
    if (UserInterface::playerCover)
        UserInterface::playerCover->removeEventListener(platform::EventType::Click, this,
                                                        &Switch::onCoverClick);
}

void Switch::reset() {
    Actor::reset();
    // Restores the lever only; the beam returns to its own start state in LightBeam::reset().
    setIsOn(m_startsOn);
}

}  // namespace game
