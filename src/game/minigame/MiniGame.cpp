/*
 * Drives a synthesis recipe from its set-up to the lever, one entry of the state list at a time.
 * While firing, presses and releases on the minigame window aim and shoot from a fixed pool of
 * projectiles, and hits release pooled particles into the active list. The construction states
 * take the launcher away and give the same mouse press a new meaning, picking up atoms for the
 * current template. The end state fades the background, hides the game and shows the lever. A
 * recipe must call init before gotoNextState, and hide undoes the listeners, tick steps and
 * children that play has added.
 */
#include "game/minigame/MiniGame.hpp"

#include <cmath>
#include <numbers>

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/menus/HelpScreen.hpp"
#include "game/minigame/Atom.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/minigame/SynthesisLever.hpp"
#include "game/minigame/Template.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/media/Audio.hpp"
#include "tessik/utils/MathUtils.hpp"

namespace game {

using platform::EventType;

namespace {
// Multiplying by this turns radians into degrees, dividing turns degrees into radians.
constexpr double DEGREES = 180.0 / std::numbers::pi;

platform::Runtime* runtime() { return platform::Runtime::currentOrNull(); }
}  // namespace

MiniGame::MiniGame() {
    // Kept as a replaceable function so that entries can be made repeatable; without a runtime it
    // yields 0.
    randomSource = [] {
        auto* rt = runtime();
        return rt ? rt->random() : 0.0;
    };
}

MiniGame::~MiniGame() = default;

platform::Container* MiniGame::window() const {
    return Global::game ? Global::game->getMinigameWindow().get() : nullptr;
}

// The member is an index into m_states, not a state. Outside the list, before the start or past
// the end, the answer is INIT_STATE.
int MiniGame::currentState() const {
    if (m_currentState < 0 || m_currentState >= static_cast<int>(m_states.size())) return INIT_STATE;
    return m_states[static_cast<std::size_t>(m_currentState)];
}

// --- set-up and taking down ----------------------------------------------------------

void MiniGame::init() {
    m_isHidden = false;
    tessik::Audio::playSound(Sfx::SFX_BUBBLES.soundId, tessik::Audio::MAX_LOOPS);
    if (m_background) {
        m_overlay = m_background->getChildByName("Overlay");
        if (m_overlay) {
            m_overlay->setVisible(false);
            m_overlay->setAlpha(0);
        }
        addChildAt(m_background, 0);
    }
    m_startOnRight = true;
    // Index 0 is only the starting point: its entry code is never run, since gotoNextState
    // increments before it looks.
    m_currentState = 0;
    // Released particles join this list one by one while playing; the room
    // is made now.
    m_activeParticles.reserve(64);
    if (m_firingPoint && m_firingLine) {
        const double x = CENTER_X + OFFSET_MINIGAME;
        const double y = m_isFiringPointTop ? TOP_Y : BOTTOM_Y;
        m_firingPoint->setPosition(x, y);
        m_firingLine->setPosition(x, y);
        m_firingLine->setVisible(false);
        addChild(m_firingLine);
        addChild(m_firingPoint);
    }
    initializeProjectilesVector();
    if (auto* w = window()) w->addEventListener(EventType::MouseDown, this, &MiniGame::onPress);
}

void MiniGame::initializeProjectilesVector() { fillProjectiles(PROJECTILE_ART); }

// Builds the whole pool up front. Hidden means free to fire, so every shot starts hidden and none
// is created during play.
void MiniGame::fillProjectiles(std::string_view art) {
    m_projectiles.clear();
    m_projectiles.reserve(MAX_PROJECTILES);
    for (std::size_t i = 0; i < MAX_PROJECTILES; ++i) {
        auto p = Projectile::create(this, platform::ArtLibrary::makeSymbol(art));
        p->setVisible(false);
        addChild(p);
        m_projectiles.push_back(std::move(p));
    }
}

// Can be called from any state: the listeners and steps of both shooting and picking are removed,
// and children are checked before removal because disableFiring may already have dropped the
// launcher.
void MiniGame::hide() {
    tessik::Audio::stopSound(Sfx::SFX_BUBBLES.soundId);
    stopShooting();
    if (auto* w = window()) w->removeEventListener(EventType::MouseDown, this, &MiniGame::checkForAtomUnderPoint);
    stopEndFade();
    for (const auto& p : m_projectiles) {
        // Ends the shot's tick step before the pool lets go of it.
        p->stopFlying();
        removeChild(p.get());
    }
    m_projectiles.clear();
    m_projectiles.shrink_to_fit();
    for (auto* clip : {&m_firingLine, &m_firingPoint}) {
        if (*clip && contains(clip->get())) removeChild(clip->get());
    }
    clearParticles(m_activeParticles);
    if (m_background && contains(m_background.get())) removeChild(m_background.get());
    if (m_template && contains(m_template.get())) {
        m_template->exit();
        removeChild(m_template.get());
    }
    m_isHidden = true;
}

void MiniGame::clearParticle(const std::shared_ptr<SynthesisParticle>& p) {
    // A hidden particle has no step to end: pooled ones never started, and takeOffScreen and
    // removeFromScreen stop the step as they hide.
    if (!p || !p->visible()) return;
    p->unregisterStep();
    if (contains(p.get())) removeChild(p.get());
}

// --- aiming and shooting ---------------------------------------------------------------

void MiniGame::computeAngle() {
    if (!m_firingPoint) return;
    // The angle stays in radians for fire(), and only the line's rotation is in degrees. A pointer
    // 100 right of and 100 below the launcher gives pi/4, drawn as 45.
    m_lineAngle = std::atan2(mouseY() - m_firingPoint->y(), mouseX() - m_firingPoint->x());
    if (m_firingLine) m_firingLine->setRotation(m_lineAngle * DEGREES);
}

void MiniGame::onPress(platform::Event&) {
    if (!m_firingPoint || !m_firingLine) return;
    computeAngle();
    m_firingLine->setVisible(true);
    m_isAiming = true;
    if (auto* w = window()) {
        // Press and release listeners replace each other, so a second press cannot start before
        // the first has been released.
        w->removeEventListener(EventType::MouseDown, this, &MiniGame::onPress);
        w->addEventListener(EventType::MouseUp, this, &MiniGame::onRelease);
    }
    // This stays subscribed after the release; the recipes test their hits in the same step.
    if (auto* rt = runtime()) rt->subscribeTick(this, &MiniGame::onEnterFrame);
}

void MiniGame::onRelease(platform::Event&) {
    // Fires along the angle from the last aiming step, since the release does not measure the
    // pointer again.
    fire();
    if (m_firingLine) m_firingLine->setVisible(false);
    m_isAiming = false;
    if (auto* w = window()) {
        w->removeEventListener(EventType::MouseUp, this, &MiniGame::onRelease);
        w->addEventListener(EventType::MouseDown, this, &MiniGame::onPress);
    }
    // Plays the launcher's animation once; burstStep unsubscribes itself at the end.
    if (auto* rt = runtime()) rt->subscribeTick(this, &MiniGame::burstStep);
}

// Uses the first hidden projectile. When all are in flight the release gives no shot and no sound.
void MiniGame::fire() {
    if (!m_firingPoint) return;
    for (const auto& p : m_projectiles) {
        if (p->visible()) continue;
        p->setPosition(m_firingPoint->x(), m_firingPoint->y());
        p->setVisible(true);
        p->dx = PROJECTILE_SPEED * std::cos(m_lineAngle);
        p->dy = PROJECTILE_SPEED * std::sin(m_lineAngle);
        p->registerStep();
        tessik::Audio::playSound(Sfx::SFX_PHOTO_LAUNCH.soundId);
        return;
    }
}

void MiniGame::burstStep() {
    if (!m_firingPoint) {
        if (auto* rt = runtime()) rt->unsubscribeTick(this, &MiniGame::burstStep);
        return;
    }
    // With five frames, four ticks go from frame 1 to 5 and the fifth returns to frame 1 and ends
    // the step.
    if (m_firingPoint->currentFrame() >= m_firingPoint->totalFrames()) {
        m_firingPoint->gotoAndStop(1);
        if (auto* rt = runtime()) rt->unsubscribeTick(this, &MiniGame::burstStep);
        return;
    }
    m_firingPoint->gotoAndStop(m_firingPoint->currentFrame() + 1);
}

void MiniGame::onEnterFrame() {
    if (m_isAiming) computeAngle();
}

// Leaves the shots in flight alone: they carry their own steps, and only aiming and the launcher's
// animation stop.
void MiniGame::stopShooting() {
    if (auto* w = window()) {
        w->removeEventListener(EventType::MouseDown, this, &MiniGame::onPress);
        w->removeEventListener(EventType::MouseUp, this, &MiniGame::onRelease);
    }
    if (auto* rt = runtime()) {
        rt->unsubscribeTick(this, &MiniGame::onEnterFrame);
        rt->unsubscribeTick(this, &MiniGame::burstStep);
    }
    m_isAiming = false;
}

void MiniGame::removeEnterFrame() {
    if (auto* rt = runtime()) rt->unsubscribeTick(this, &MiniGame::onEnterFrame);
}

void MiniGame::disableFiring() {
    // The pointers are reset below, so a second call ends here; methanol makes one when it enters
    // the carbon state again.
    if (!m_firingPoint || !m_firingLine) return;
    stopShooting();
    for (auto* clip : {&m_firingLine, &m_firingPoint}) {
        (*clip)->setVisible(false);
        if (contains(clip->get())) removeChild(clip->get());
        clip->reset();
    }
}

// --- spawning, hits and breaking ---------------------------------------------------------

void MiniGame::initParticleMovement(SynthesisParticle& particle) {
    // One random number sets both height and angle, so the two are tied: 0 gives HEIGHT_START and
    // the lowest angle, and larger values raise both.
    const double r = randomSource ? randomSource() : 0.0;
    const double y = static_cast<int>(r * HEIGHT_RANGE) + HEIGHT_START;
    double a = static_cast<int>(r * ANGLE_RANGE) - ANGLE_RANGE / 2;
    double x = START_LEFT;
    if (m_startOnRight) {
        x = START_RIGHT;
        // Half a turn makes a particle from the right fly left.
        a += 180;
    }
    // The side is shared by all particles, so entries alternate whichever molecule asks next.
    m_startOnRight = !m_startOnRight;
    particle.setPosition(x, y);
    particle.dx = PARTICLE_SPEED * std::cos(a / DEGREES);
    particle.dy = PARTICLE_SPEED * std::sin(a / DEGREES);
    particle.registerStep();
}

bool MiniGame::checkForProjectileCollision(const SynthesisParticle& projectile,
                                           const SynthesisParticle& molecule) const {
    // Fractions are cut off before measuring, 350.9 becoming 350. The squared distance is compared
    // with a squared limit, and the size of the art plays no part.
    const auto cut = [](double v) { return static_cast<double>(static_cast<int>(v)); };
    return tessik::MathUtils::distanceSqUint(cut(projectile.x()), cut(projectile.y()), cut(molecule.x()),
                                             cut(molecule.y())) < COLLISION_DISTANCE_SQ;
}

// The molecule stays a child and stays in its pool; being hidden is what marks it as broken.
void MiniGame::takeOffScreen(SynthesisParticle& molecule) {
    molecule.setVisible(false);
    molecule.setPosition(0, 0);
    molecule.unregisterStep();
}

void MiniGame::placeParticle(const std::shared_ptr<SynthesisParticle>& particle, const SynthesisParticle* source) {
    // A missing particle is skipped, so a break still works with an empty pool.
    if (!particle || !source) return;
    particle->setPosition(source->x(), source->y());
    particle->setVisible(true);
    if (auto* atom = dynamic_cast<Atom*>(particle.get())) atom->isFloating = true;
    particle->registerStep();
    // From here on the active list is what hide clears and what methanol searches for spare
    // oxygen.
    m_activeParticles.push_back(particle);
    particle->dx = source->dx;
    particle->dy = source->dy;
}

void MiniGame::breakCO2(SynthesisParticle& molecule, const std::shared_ptr<SynthesisParticle>& atom,
                        const std::shared_ptr<SynthesisParticle>& byProduct) {
    placeParticle(byProduct, &molecule);
    placeParticle(atom, &molecule);
    // The parts separate by mirrored velocities: a molecule moving at (3, 1) gives a by-product at
    // (3, 1) and an atom at (3, -1).
    if (atom) atom->dy = -atom->dy;
    // Has to follow the placing, because it moves the molecule to the origin and the parts copy
    // its position.
    takeOffScreen(molecule);
    tessik::Audio::playSound(Sfx::SFX_PHOTO_EXPLOSION.soundId);
}

void MiniGame::breakH2O(SynthesisParticle& molecule, const std::shared_ptr<SynthesisParticle>& hydrogen1,
                        const std::shared_ptr<SynthesisParticle>& hydrogen2,
                        const std::shared_ptr<SynthesisParticle>& oxygen) {
    placeParticle(oxygen, &molecule);
    placeParticle(hydrogen1, &molecule);
    if (hydrogen1) hydrogen1->dy = -hydrogen1->dy;
    placeParticle(hydrogen2, &molecule);
    // The second hydrogen turns back sideways, so a molecule at (3, 1) sends its atoms off at (3,
    // 1), (3, -1) and (-3, 1).
    if (hydrogen2) hydrogen2->dx = -hydrogen2->dx;
    takeOffScreen(molecule);
    tessik::Audio::playSound(Sfx::SFX_PHOTO_EXPLOSION.soundId);
}

// --- states --------------------------------------------------------------------------------

void MiniGame::setZovText(std::string_view key) {
    if (!Global::game) return;
    if (const auto& hud = Global::game->userInterface(); hud && hud->zovText())
        hud->zovText()->setText(GameStrings::lookup(key));
}

void MiniGame::setCurrentTemplate() {
    // Without a template the current one is left as it was.
    if (m_template) currentTemplate = m_template;
}

// Advances by one and runs the entry work of the new state; past the end of the list it does
// nothing more. A state that sets no digit leaves the instruction text as it stands.
void MiniGame::gotoNextState() {
    ++m_currentState;
    if (m_currentState >= static_cast<int>(m_states.size())) return;
    const int state = m_states[static_cast<std::size_t>(m_currentState)];
    const char* digit = nullptr;
    switch (state) {
        case FIRE_AT_CO2:
            initializeCO2Vector();
            initializeO2Vector();
            initializeCVector();
            digit = "1";
            break;
        case FIRE_AT_H2O:
            initializeH2OVector();
            initializeHVector();
            initializeOVector();
            digit = "1";
            break;
        case FIRE_AT_METHANOL:
            initializeH3COHVector();
            digit = "1";
            break;
        case FIRE_AT_GLUCOSE:
            initializeOVector();
            digit = "1";
            break;
        case CARBON_CONSTRUCTION_STATE:
            // Comes before the picking listener is added, so that a press no longer aims.
            disableFiring();
            setCurrentTemplate();
            if (currentTemplate) currentTemplate->showCarbonChain();
            // The atom state adds no listener of its own and relies on this one, which stays until
            // hide removes it.
            if (auto* w = window()) w->addEventListener(EventType::MouseDown, this, &MiniGame::checkForAtomUnderPoint);
            digit = "2";
            break;
        case ATOM_CONSTRUCTION_STATE:
            // The methanol build keeps the carbon state's line through its atom stages.
            if (gameType != "METHANOL") digit = "4";
            break;
        case END_STATE:
            startEndFade();
            // Without background art the fade hands over to the lever at once,
            // and the lever's question stands.
            if (m_isFading) digit = "5";
            break;
        case RESPIRATION_END_STATE:
            handleRespirationEndState();
            break;
        default:
            break;
    }
    // For glucose the firing states ask for the prefix followed by "GLUCOSE1", the carbon state
    // for "GLUCOSE2".
    if (digit) setZovText(TEXT_PREFIX + gameType + digit);
}

// --- atom picking ----------------------------------------------------------------------------

void MiniGame::checkForAtomUnderPoint(platform::Event& e) {
    const int state = currentState();
    if (state != CARBON_CONSTRUCTION_STATE && state != ATOM_CONSTRUCTION_STATE) return;
    auto* s = stage();
    if (!s) return;
    for (const auto& node : s->nodesUnderPoint(e.stageX, e.stageY)) {
        // The atom is found two levels up: the node hit lies in the art clip, and init made that
        // clip a child of the Atom.
        auto* art = dynamic_cast<platform::Clip*>(node->parent());
        if (!art) continue;
        auto* atom = dynamic_cast<Atom*>(art->parent());
        if (!atom || !atom->isActive || !atom->asset() || !atom->asset()->visible()) continue;
        // Carbon goes in first and the other two elements after it; an atom with an empty type
        // fits neither state.
        const bool fits = state == CARBON_CONSTRUCTION_STATE
                              ? atom->atomType == CARBON
                              : atom->atomType == OXYGEN || atom->atomType == HYDROGEN;
        if (!fits) continue;
        startDraggingAtom(std::static_pointer_cast<Atom>(atom->shared_from_this()));
        // One press picks up one atom, even where several overlap.
        return;
    }
}

void MiniGame::startDraggingAtom(const std::shared_ptr<Atom>& atom) {
    if (!atom) return;
    atom->isFloating = false;
    atom->startDrag();
    // Listens on the stage, so a release outside the window still ends the drag; dropAtom removes
    // the listener.
    if (auto* s = stage()) s->addEventListener(EventType::MouseUp, atom.get(), &Atom::dropAtom);
}

// --- the end ------------------------------------------------------------------------------------

void MiniGame::startEndFade() {
    if (!m_background) {
        exitToLever();
        return;
    }
    m_isFading = true;
    if (m_overlay) {
        m_overlay->setVisible(true);
        m_overlay->setAlpha(std::min(1.0, m_overlay->alpha() + OVERLAY_FADE_STEP));
    }
    // The first step of the fade is taken here and endFadeStep takes the rest, one per tick.
    m_background->setAlpha(m_background->alpha() - BACKGROUND_FADE_STEP);
    if (auto* rt = runtime()) rt->subscribeTick(this, &MiniGame::endFadeStep);
}

void MiniGame::endFadeStep() {
    if (!m_isFading) return;
    if (m_overlay && m_overlay->alpha() < 1) m_overlay->setAlpha(std::min(1.0, m_overlay->alpha() + OVERLAY_FADE_STEP));
    if (m_background->alpha() > 0) m_background->setAlpha(m_background->alpha() - BACKGROUND_FADE_STEP);
    // Repeated subtraction may miss zero by a trace: taking 0.1 from 1 ten times leaves about
    // 1e-16. The small limit counts that as finished.
    if (m_background->alpha() > 1e-9) return;
    m_background->setAlpha(0);
    stopEndFade();
    exitToLever();
}

void MiniGame::stopEndFade() {
    m_isFading = false;
    if (auto* rt = runtime()) rt->unsubscribeTick(this, &MiniGame::endFadeStep);
}

// Hides the game first, then switches to the lever. The lever becomes a child of the window, not
// of this game, so it is shown after the game's own children are gone.
void MiniGame::exitToLever() {
    hide();
    if (Game::s_pSynthesisGame) Game::s_pSynthesisGame->setLeverState();
    if (m_synthLever) {
        if (auto* w = window()) {
            m_synthLever->setPosition(0, 0);
            w->addChild(m_synthLever);
        }
        m_synthLever->show();
    }
    setZovText("BIOBOT_HOW_MUCH");
    if (Game::s_pHelpScreen && Game::s_pHelpScreen->isShown() && Global::game && Global::game->userInterface())
        Global::game->userInterface()->hideHelp();
}

}  // namespace game
