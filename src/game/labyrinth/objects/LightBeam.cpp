/*
 * Shows a shaft of light and lets the player open the synthesis menu from it. While a lit beam
 * touches the player, collideWith() turns the space hotkey on and puts a click handler on the
 * shared player cover. Each update() takes both away again, so they last only as long as contact
 * is renewed. The lit state gates visibility and contact alike, and reset() returns it to the
 * value saved in objectComplete().
 */
#include "game/labyrinth/objects/LightBeam.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

namespace {

void showCover(bool on) {
    if (Global::game && Global::game->userInterface()) Global::game->userInterface()->toggleSpaceHotkey(on);
}

}  // namespace

LightBeam::LightBeam() {
    // A beam never moves; it shows its first frame, whose inner clip loops.
    m_objectListFlags.resetFlags(ObjectType_Movable);
    m_loopAction = true;
}

void LightBeam::levelObjectCreated() {
    // Switch::linkLightsToSwitch() searches this list, so a beam must be in it before the switches
    // are linked.
    Game::s_lightShaftContainer.push_back(std::static_pointer_cast<LightBeam>(shared_from_this()));
}

void LightBeam::setVisible(bool v) {
    if (m_isTurnedOn) Actor::setVisible(v);
}

void LightBeam::switchLight(bool on) {
    m_isTurnedOn = on;
    // Calls the base directly, because this class's setVisible() ignores calls on an unlit beam
    // and would drop the hiding when the light goes off.
    Actor::setVisible(on);
}

void LightBeam::objectComplete() {
    // A file without isOn leaves the beam shown, so it starts lit.
    m_isOnDef = visible();
    // From here on setVisible() takes effect for a beam that starts lit; reset() later returns to
    // m_isOnDef, whatever a switch has done since.
    m_isTurnedOn = m_isOnDef;
    Actor::objectComplete();
}

// Writes the box offsets afresh as well as the art, so flips must be set after the type.
void LightBeam::setBeamType(std::uint32_t type) {
    m_beamType = type;
    if (m_resource) {
        // A second beamType replaces the art rather than stacking another on it.
        m_resource->removeFromParent();
        m_resource.reset();
    }
    // An unknown type falls back to the vertical art but keeps zero offsets: type 7 gets 0, 0
    // where RESOURCE_BEAM_V gets -32, -53.
    const char* art = ART_BEAM_V;
    double offsetX = 0;
    double offsetY = 0;
    switch (type) {
        case RESOURCE_BEAM_H:
            art = ART_BEAM_H;
            offsetX = -31;
            offsetY = -53;
            break;
        case RESOURCE_BEAM_V:
            offsetX = -32;
            offsetY = -53;
            break;
        case RESOURCE_BEAM_V2:
            art = ART_BEAM_V2;
            offsetX = -19;
            offsetY = -36;
            break;
        default:
            break;
    }
    m_boundingBox.offsetX = offsetX;
    m_boundingBox.offsetY = offsetY;
    m_resource = platform::ArtLibrary::makeSymbol(art);
    if (!m_resource) tessik::Tracer::traceLog(std::string("No art ") + art + " for a light beam", LOG_NAME);
    addResource();
}

bool LightBeam::hasArtFor(const char* property) const {
    if (m_resource) return true;
    tessik::Tracer::traceLog(std::string(property) + " before beamType has no art to act on; ignored",
                             LOG_NAME);
    return false;
}

void LightBeam::setHorzFlip(bool on) {
    m_horzFlip = on;
    // Sets a fixed scale, unlike setFlipHorz(), which negates the current one. From a scale of 1,
    // horzFlip then flipHorz gives -1 and then 1, while the opposite order ends at -1. Passing
    // false only records the flag.
    if (on && hasArtFor("horzFlip")) m_resource->setScaleX(-1);
}

void LightBeam::setVertFlip(bool on) {
    m_vertFlip = on;
    if (on && hasArtFor("vertFlip")) m_resource->setScaleY(-1);
}

void LightBeam::setFlipHorz(bool on) {
    m_flipHorz = on;
    if (on && hasArtFor("flipHorz")) m_resource->setScaleX(-m_resource->scaleX());
}

void LightBeam::setFlipVert(bool on) {
    m_flipVert = on;
    if (on && hasArtFor("flipVert")) {
        m_resource->setScaleY(-m_resource->scaleY());
        // Turned upside down, the shaft hangs above its anchor instead of below.
        m_boundingBox.offsetY += m_resource->height();
    }
}

void LightBeam::update(double dt) {
    (void)dt;
    // The collision pass that follows puts the cover back if the robot still stands here.
    showCover(false);
    if (UserInterface::playerCover)
        UserInterface::playerCover->removeEventListener(platform::EventType::Click, this,
                                                        &LightBeam::onCoverClick);
}

// Only the player counts here, and only while the beam is lit; otherwise the state cleared by
// update() stays cleared.
void LightBeam::collideWith(Actor& other) {
    if (!other.isPlayer() || !m_isTurnedOn) return;
    showCover(true);
    if (UserInterface::playerCover)
        UserInterface::playerCover->addEventListener(platform::EventType::Click, this,
                                                     &LightBeam::onCoverClick);
}

void LightBeam::onCoverClick(platform::Event& e) {
    (void)e;
    // Refused clicks keep the handler, so a later click can still open the menu.
    if (Global::game && Global::game->getIsGamePaused()) return;
    // A synthesis game already under way must not be opened a second time by another click.
    if (Game::s_pSynthesisGame && Game::s_pSynthesisGame->hasSynthGameStarted()) return;
    if (Game::s_player && Game::s_player->isPlayerDead()) return;

    // An accepted click removes the handler before the menu opens, so this contact opens it once;
    // a later collideWith() can add it again.
    if (UserInterface::playerCover)
        UserInterface::playerCover->removeEventListener(platform::EventType::Click, this,
                                                        &LightBeam::onCoverClick);
    if (!tessik::Audio::isSoundPlaying(Sfx::SFX_LIGHT_SWITCH.soundId))
        tessik::Audio::playSound(Sfx::SFX_LIGHT_SWITCH.soundId);
    // The three flags from the level file limit which molecules the menu offers for this beam.
    if (Game::s_pSynthesisGame)
        Game::s_pSynthesisGame->showSynthesisGame(m_makesGlucose, m_makesMethanol, m_makesTearGas, false);
    showCover(false);
}

// The cover is shared and was given a bare this pointer, so a beam being disposed of must take its
// handler off.
void LightBeam::dispose() {
    if (UserInterface::playerCover)
        UserInterface::playerCover->removeEventListener(platform::EventType::Click, this,
                                                        &LightBeam::onCoverClick);
}

void LightBeam::reset() {
    switchLight(m_isOnDef);
    Actor::reset();
}

}  // namespace game
