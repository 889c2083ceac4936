/*
 * Turns a drag of the pointer into a handle angle, and the angle into a glow frame or the end of
 * the synthesis. A press records where the pointer and the handle were, and each tick then works
 * out the new angle until the release. Once the handle is far enough round, finish gives the
 * ammunition and starts the animation, and the same tick handler waits for its last frame before
 * handing back to the labyrinth. Two flags, one for dragging and one for the animation, decide
 * what a tick does. The game type has to be set before the lever is pulled, as finish picks both
 * reward and animation by it.
 */
#include "game/minigame/SynthesisLever.hpp"

#include <cmath>
#include <numbers>

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

using platform::EventType;

namespace {
// Upper bounds (exclusive) of the handle rotation for glow frames 1 to 16.
constexpr int GLOW_LIMITS[] = {-70, -60, -50, -40, -30, -22, -17, -7, 0, 10, 19, 24, 29, 38, 48, 52};

// Rounds down, not towards zero: x 10 and y -5 give about -26.6 degrees, so -27. With y growing
// downwards, a larger angle is further clockwise.
int floorDegrees(int x, int y) {
    return static_cast<int>(std::floor(std::atan2(static_cast<double>(y), static_cast<double>(x)) * 180.0 /
                                       std::numbers::pi));
}
}  // namespace

SynthesisLever::SynthesisLever() { m_resource = platform::ArtLibrary::makeSymbol(ART); }

// Counts up to the first limit above the rotation. For example -75 gives frame 1, -70 gives 2
// because the limits are exclusive, 0 gives 10 and 51 gives 16. From 52 to 54 no limit matches and
// the result is 0; from 55 it is -1.
int SynthesisLever::glowFrameFor(int rotation) {
    int frame = 1;
    for (int limit : GLOW_LIMITS) {
        if (rotation < limit) return frame;
        ++frame;
    }
    return rotation >= DONE_ROTATION ? -1 : 0;
}

void SynthesisLever::show() {
    // Without art nothing is set up at all: no listener, no tick and no hum.
    if (!m_resource) return;
    m_resource->setPosition(ART_X, 0);
    m_resource->gotoAndStop(1);
    // The cast gives null if the child is absent or is not a clip, so both pointers are tested
    // before use.
    m_lever = std::dynamic_pointer_cast<platform::Clip>(m_resource->getChildByName("Lever"));
    m_glow = std::dynamic_pointer_cast<platform::Clip>(m_resource->getChildByName("GlowMask"));
    addChild(m_resource);
    if (m_glow) m_glow->gotoAndStop(1);
    if (m_lever) m_lever->addEventListener(EventType::MouseDown, this, &SynthesisLever::onLeverPress);
    // Stays subscribed through the drag and the animation; returnToLabyrinth ends it.
    if (auto* rt = platform::Runtime::currentOrNull()) rt->subscribeTick(this, &SynthesisLever::onEnterFrame);
    m_isRotating = false;
    m_isShowingAnimation = false;
    tessik::Audio::playSound(Sfx::SFX_PULSATING_HUM.soundId, tessik::Audio::MAX_LOOPS);
    if (Global::game && Global::game->userInterface()) Global::game->userInterface()->toggleMenuButtons();
}

// Ignored once the animation runs, so a finished lever cannot be dragged again. The release
// listener is put on this container, not on the handle, and lasts for one drag.
void SynthesisLever::onLeverPress(platform::Event&) {
    if (m_isShowingAnimation || !m_lever) return;
    m_isRotating = true;
    m_startMouseX = static_cast<int>(mouseX());
    m_startMouseY = static_cast<int>(mouseY());
    m_startRotation = static_cast<int>(m_lever->rotation());
    addEventListener(EventType::MouseUp, this, &SynthesisLever::onLeverRelease);
}

void SynthesisLever::onLeverRelease(platform::Event&) {
    m_isRotating = false;
    removeEventListener(EventType::MouseUp, this, &SynthesisLever::onLeverRelease);
}

void SynthesisLever::onEnterFrame() {
    if (m_isShowingAnimation) {
        // With no animation, because the type was unknown or its art could not be made, the first
        // tick after finish returns at once.
        if (!m_animation || m_animation->currentFrame() >= m_animation->totalFrames()) returnToLabyrinth();
        if (!tessik::Audio::isSoundPlaying(Sfx::SFX_REPLICATE.soundId))
            tessik::Audio::playSound(Sfx::SFX_REPLICATE.soundId);
        return;
    }
    if (!m_isRotating || !m_lever) return;
    // The pivot is the handle's place inside the art; the art's own offset in
    // the container is left out, as the lever has always turned.
    const double px = m_lever->x();
    const double py = m_lever->y();
    const int startAngle = floorDegrees(static_cast<int>(m_startMouseX - px), static_cast<int>(m_startMouseY - py));
    const int nowAngle =
        floorDegrees(static_cast<int>(mouseX() - px), static_cast<int>(mouseY() - py));
    // Adding the change of angle to the starting rotation keeps the handle from jumping to the
    // pointer on the press. With the pivot at 100, 200, a press at 150, 200 is 0 degrees and a
    // move to 150, 225 is 26, so a handle that started at -60 goes to -34, which is glow frame 5.
    const int rotation = static_cast<int>(m_startRotation + (nowAngle - startAngle));
    // A pointer swinging past the pivot's far side jumps by about 360 degrees: ignored.
    if (rotation <= MIN_ROTATION || rotation >= MAX_ROTATION) return;
    applyRotation(rotation);
}

// The caller has already checked m_lever. A frame of 0 changes nothing but the handle, so the glow
// keeps its last frame just short of the end.
void SynthesisLever::applyRotation(int rotation) {
    m_lever->setRotation(rotation);
    const int frame = glowFrameFor(static_cast<int>(m_lever->rotation()));
    if (frame > 0) {
        if (m_glow) m_glow->gotoAndStop(frame);
    } else if (frame < 0) {
        finish();
    }
}

// Runs while the button is still held, so it ends the drag itself. The animation flag it sets
// stops further ticks and presses from reaching it again, which keeps the ammunition to one
// helping.
void SynthesisLever::finish() {
    m_isRotating = false;
    removeEventListener(EventType::MouseUp, this, &SynthesisLever::onLeverRelease);
    const char* art = m_gameType == GLUCOSE    ? "GlucoseAnim_Res"
                      : m_gameType == METHANOL ? "MethanolAnim_Res"
                      : m_gameType == TEARGAS  ? "TearGasAnim_Res"
                                               : nullptr;
    if (art) {
        // Given before the animation is made, so the player gets it even if the art for the
        // animation is missing.
        if (Game::s_player) Game::s_player->addAmmo(m_gameType, AMMO_PER_LEVER);
        m_animation = platform::ArtLibrary::makeSymbol(art);
    } else {
        tessik::Tracer::traceLog("SynthesisLever: no ammunition of type '" + m_gameType + "'", "SynthesisLever");
    }
    if (m_animation) addChild(m_animation);
    tessik::Audio::playSound(Sfx::SFX_CHIME.soundId);
    if (m_animation) m_animation->gotoAndPlay(1);
    m_isShowingAnimation = true;
}

void SynthesisLever::returnToLabyrinth() {
    if (m_lever) m_lever->removeEventListener(EventType::MouseDown, this, &SynthesisLever::onLeverPress);
    if (auto* rt = platform::Runtime::currentOrNull()) rt->unsubscribeTick(this, &SynthesisLever::onEnterFrame);
    if (Global::game) {
        if (const auto& hud = Global::game->userInterface()) {
            // Shown here because this way out does not pass through hideSynthesisGame, which
            // otherwise does it.
            for (const auto& icon : {hud->glucoseIcon, hud->methanolIcon, hud->teargasIcon})
                if (icon) icon->setVisible(true);
        }
    }
    if (m_resource) removeChild(m_resource.get());
    if (m_animation) {
        m_animation->stop();
        removeChild(m_animation.get());
    }
    // Kept last: the return takes levers out of the minigame window, and no member is used here
    // after that.
    if (Game::s_pSynthesisGame) Game::s_pSynthesisGame->returnFromSynthesis();
}

}  // namespace game
