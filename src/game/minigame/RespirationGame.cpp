/*
 * Runs a shooting round against one glucose, then plays two clips in a row and closes the game.
 * The constructor makes the clips and the state list; init adds the glucose and enters the firing
 * state. Each tick tests the visible shots, and a hit shows two hidden atoms and gives each a node
 * on the glucose. When the last node fills, the glucose moves the game to its end state, where
 * pulseStep and then respirationStep advance their clips on the runtime's tick. The last step
 * hides the game and reports to the synthesis game.
 */
#include "game/minigame/RespirationGame.hpp"

#include "game/core/Game.hpp"
#include "game/minigame/RespirationGlucose.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {

namespace {
// Null when the symbol can't be made; hasArt reports that to the caller.
std::shared_ptr<platform::Clip> stoppedHidden(std::string_view symbol) {
    auto clip = platform::ArtLibrary::makeSymbol(symbol);
    if (clip) {
        clip->gotoAndStop(1);
        clip->setVisible(false);
    }
    return clip;
}

// One frame on; true when the clip was already at its last frame.
bool stepToEnd(platform::Clip& clip) {
    // A clip of 10 frames starting at 1 advances on nine calls and gives true on the tenth, so its
    // last frame stays up for a tick.
    if (clip.currentFrame() >= clip.totalFrames()) return true;
    clip.gotoAndStop(clip.currentFrame() + 1);
    return false;
}
}  // namespace

RespirationGame::RespirationGame() {
    gameType = GAME_TYPE;
    m_states = {INIT_STATE, FIRE_AT_GLUCOSE, RESPIRATION_END_STATE};
    m_background = platform::ArtLibrary::makeSymbol("MethanolBottom_Res");
    m_firingPoint = platform::ArtLibrary::makeSymbol("LauncherBottom_Res");
    if (m_firingPoint) m_firingPoint->gotoAndStop(1);
    m_isFiringPointTop = false;
    m_firingLine = platform::ArtLibrary::makeSymbol("Line_Res");
    if (m_firingLine) m_firingLine->gotoAndStop(2);
    m_pulseFlash = stoppedHidden("PulseFlash_Res");
    m_respirationAnimation = stoppedHidden("Respiration_Res");
}

RespirationGame::~RespirationGame() = default;

bool RespirationGame::hasArt() const {
    return m_background && m_firingPoint && m_firingLine && m_pulseFlash && m_respirationAnimation;
}

void RespirationGame::initializeProjectilesVector() { fillProjectiles("O2Gas_Res"); }

void RespirationGame::init() {
    MiniGame::init();
    m_glucose = platform::make<RespirationGlucose>(this, platform::ArtLibrary::makeSymbol("GlucoseGlow_Res"));
    m_glucose->init();
    addChild(m_glucose);
    if (Global::currentProfile) ++Global::currentProfile->respirationPlayed;
    gotoNextState();
}

void RespirationGame::initializeOVector() {
    m_vectorO.clear();
    // O_ATOMS has to stay even and equal to the glucose's own O_ATOMS: hits use atoms in pairs,
    // and a node without an atom would keep the game from its end state.
    m_vectorO.reserve(O_ATOMS);
    for (int i = 0; i < O_ATOMS; ++i) {
        auto atom = platform::make<SeekingAtom>(platform::ArtLibrary::makeSymbol("OGlow_Res"));
        atom->init();
        atom->setVisible(false);
        addChild(atom);
        m_vectorO.push_back(std::move(atom));
    }
}

bool RespirationGame::checkIfOVectorVisible() const {
    // An empty pool must not count as finished, or the first hit would end the firing.
    if (m_vectorO.empty()) return false;
    for (const auto& atom : m_vectorO)
        if (!atom->visible()) return false;
    return true;
}

void RespirationGame::onEnterFrame() {
    MiniGame::onEnterFrame();
    if (!m_glucose || currentState() != FIRE_AT_GLUCOSE) return;
    // One hit a tick: another shot over the glucose waits for the next.
    for (const auto& p : m_projectiles) {
        if (!p->visible() || !p->hitTestObject(*m_glucose)) continue;
        handleHit(*p);
        return;
    }
}

void RespirationGame::handleHit(Projectile& projectile) {
    // Atoms come out in pairs, so the first hidden one is at index 0, 2, 4 and so on; the sixth
    // hit takes 10 and 11. The bound keeps i + 1 inside the list.
    for (std::size_t i = 0; i + 1 < m_vectorO.size(); ++i) {
        if (m_vectorO[i]->visible()) continue;
        // The atom that appears right of the shot takes the left one of the two nodes.
        SeekingAtom& right = *m_vectorO[i];
        SeekingAtom& left = *m_vectorO[i + 1];
        right.setPosition(projectile.x() + DIST_FROM_PROJECTILE, projectile.y());
        right.setVisible(true);
        m_glucose->giveAtomNode(right);
        left.setPosition(projectile.x() - DIST_FROM_PROJECTILE, projectile.y());
        left.setVisible(true);
        m_glucose->giveAtomNode(left);
        break;
    }
    projectile.stopFlying();
    // Firing stops once the last pair is out, but the state changes later, when those atoms have
    // reached their nodes.
    if (checkIfOVectorVisible()) disableFiring();
}

void RespirationGame::handleRespirationEndState() {
    removeEnterFrame();
    auto* rt = platform::Runtime::currentOrNull();
    if (!m_pulseFlash) {
        pulseStep();
        return;
    }
    m_pulseFlash->setVisible(true);
    addChild(m_pulseFlash);
    m_pulseFlash->setPosition(HALF_WIDTH, HALF_HEIGHT);
    m_pulseFlash->gotoAndStop(1);
    if (rt) rt->subscribeTick(this, &RespirationGame::pulseStep);
}

void RespirationGame::pulseStep() {
    if (m_pulseFlash && !stepToEnd(*m_pulseFlash)) return;
    auto* rt = platform::Runtime::currentOrNull();
    // Unsubscribed before the next clip starts; otherwise each later tick would set the
    // respiration back to frame 1.
    if (rt) rt->unsubscribeTick(this, &RespirationGame::pulseStep);
    if (m_pulseFlash) m_pulseFlash->setVisible(false);
    if (m_glucose) {
        m_glucose->hide();
        m_glucose->setVisible(false);
    }
    if (!m_respirationAnimation) {
        respirationStep();
        return;
    }
    m_respirationAnimation->setVisible(true);
    m_respirationAnimation->setPosition(0, 0);
    m_respirationAnimation->setScale(RESPIRATION_SCALE);
    addChild(m_respirationAnimation);
    m_respirationAnimation->gotoAndStop(1);
    if (rt) rt->subscribeTick(this, &RespirationGame::respirationStep);
}

void RespirationGame::respirationStep() {
    if (m_respirationAnimation && !stepToEnd(*m_respirationAnimation)) return;
    if (auto* rt = platform::Runtime::currentOrNull()) rt->unsubscribeTick(this, &RespirationGame::respirationStep);
    hide();
    removeFromParent();
    if (Game::s_pSynthesisGame) Game::s_pSynthesisGame->hideSynthesisGame(true, GAME_TYPE);
}

void RespirationGame::hide() {
    MiniGame::hide();
    for (const auto& atom : m_vectorO) {
        // Atoms that have arrived still turn each tick, so every one is unregistered, wherever it
        // now hangs.
        atom->unregisterStep();
        if (contains(atom.get())) removeChild(atom.get());
    }
    if (m_glucose) {
        m_glucose->unregisterStep();
        if (m_glucose->visible()) {
            m_glucose->hide();
            m_glucose->setVisible(false);
        }
    }
    if (auto* rt = platform::Runtime::currentOrNull()) {
        rt->unsubscribeTick(this, &RespirationGame::pulseStep);
        rt->unsubscribeTick(this, &RespirationGame::respirationStep);
    }
    for (auto* clip : {&m_pulseFlash, &m_respirationAnimation}) {
        if (*clip && contains(clip->get())) removeChild(clip->get());
        // Releasing the clips lets a second hide pass over them, and hasArt is false from here on.
        clip->reset();
    }
}

}  // namespace game
