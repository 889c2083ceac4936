/*
 * Runs the tear-gas recipe as a walk through m_states, with the firing step decided frame by
 * frame. A methanol molecule keeps its mark as the frame its art is stopped at, so the hit test
 * and the end test both read currentFrame. Once none is unmarked, sendInAtoms swaps the field's
 * contents and moves the state on, which ends the hit tests. Faded extras go into
 * m_inactiveParticles, atoms for the template into m_activeParticles.
 */
#include "game/minigame/TearGasGame.hpp"

#include "game/minigame/Atom.hpp"
#include "game/minigame/RecipeSupport.hpp"
#include "game/minigame/SynthesisLever.hpp"
#include "game/minigame/Template.hpp"
#include "platform/art/ArtLibrary.hpp"

namespace game {

namespace {
// A molecule's art stopped at a frame, with every clip inside it.
void holdAt(SynthesisParticle& molecule, int frame) {
    molecule.stopRecursive();
    if (const auto& art = molecule.asset()) {
        art->gotoAndStop(frame);
        // Comes after the jump so that it reaches the clips inside the art as they stand at the
        // new frame.
        art->stopRecursive();
    }
}
}  // namespace

TearGasGame::TearGasGame() {
    recipe::setStage(m_background, m_firingPoint, m_firingLine, false);
    m_isFiringPointTop = false;
    gameType = "TEAR GAS";
    m_synthLever = platform::make<SynthesisLever>();
    // gameType must be set before this, as the lever is handed its value here.
    m_synthLever->setGameType(gameType);
    m_template = platform::make<TearGasTemplate>();
    m_states = {INIT_STATE, FIRE_AT_METHANOL, CARBON_CONSTRUCTION_STATE, ATOM_CONSTRUCTION_STATE, END_STATE};
}

void TearGasGame::init() {
    MiniGame::init();
    recipe::placeTemplate(*this, *m_template, TEMPLATE_X, TEMPLATE_Y);
    recipe::countPlay(&QuarnelGameSave::teargasPlayed);
    gotoNextState();
}

void TearGasGame::hide() {
    MiniGame::hide();
    clearParticles(m_vectorH3COH);
    clearParticles(m_inactiveParticles);
}

void TearGasGame::initializeProjectilesVector() { fillProjectiles("O2Gas_Res"); }

void TearGasGame::initializeH3COHVector() {
    for (int i = 0; i < MAX_H3COH; ++i) {
        auto m = Molecule::create(this, platform::ArtLibrary::makeSymbol("MethanolMolecule_Res"));
        m->bounce = true;
        m->resetPosition = false;
        initParticleMovement(*m);
        addChild(m);
        // Frame 1 is what makes the molecule count as unmarked, so it has to be stopped there
        // before the first hit test.
        holdAt(*m, UNMARKED);
        m_vectorH3COH.push_back(std::move(m));
    }
}

// A molecule without art cannot be hit and is passed over, so it does not hold up the recipe; an
// empty list gives true.
bool TearGasGame::checkIfDoneFireAtMethanolState() const {
    for (const auto& m : m_vectorH3COH)
        if (m->asset() && m->asset()->currentFrame() == UNMARKED) return false;
    return true;
}

void TearGasGame::onEnterFrame() {
    MiniGame::onEnterFrame();
    if (currentState() != FIRE_AT_METHANOL) return;
    for (std::size_t i = 0; i < m_projectiles.size(); ++i) {
        Projectile& shot = *m_projectiles[i];
        if (!shot.visible()) continue;
        for (const auto& molecule : m_vectorH3COH) {
            if (!molecule->asset() || molecule->asset()->currentFrame() != UNMARKED) continue;
            if (!checkForProjectileCollision(shot, *molecule)) continue;
            mark(shot, *molecule);
            // One shot marks at most one molecule per frame, even when it overlaps two.
            break;
        }
        if (checkIfDoneFireAtMethanolState()) {
            sendInAtoms();
            // The state has moved on and the list is empty, for which the check above stays true;
            // another pass would send everything in again.
            return;
        }
    }
}

void TearGasGame::mark(Projectile& shot, SynthesisParticle& molecule) {
    shot.stopFlying();
    holdAt(molecule, MARKED);
}

void TearGasGame::sendInAtoms() {
    clearParticles(m_vectorH3COH);
    for (int i = 0; i < EXTRA_H2O; ++i) {
        auto water = Molecule::create(this, platform::ArtLibrary::makeSymbol("H2OLiquid_Res"));
        water->resetPosition = false;
        sendInExtra(std::move(water));
    }
    // The extra atoms start outside the atoms' box, so they vanish at their first bounce.
    for (const auto& [n, art] : {std::pair{EXTRA_C, "C_Res"}, std::pair{EXTRA_O, "O_Res"}}) {
        for (int i = 0; i < n; ++i) {
            auto atom = Atom::create(this, platform::ArtLibrary::makeSymbol(art));
            atom->isActive = false;
            sendInExtra(std::move(atom));
        }
    }
    initializeCVector();
    initializeOVector();
    gotoNextState();
}

void TearGasGame::sendInExtra(std::shared_ptr<SynthesisParticle> p) {
    m_inactiveParticles.push_back(p);
    p->setAlpha(FADE_ALPHA);
    initParticleMovement(*p);
    addChild(p);
}

void TearGasGame::initializeCVector() { sendInBuildingAtoms(C_ATOMS, "CGlow_Res"); }
void TearGasGame::initializeOVector() { sendInBuildingAtoms(O_ATOMS, "OGlow_Res"); }

// The counts passed in must cover the zones of TearGasTemplate: three carbons and two oxygens.
void TearGasGame::sendInBuildingAtoms(int n, const char* art) {
    for (int i = 0; i < n; ++i) {
        auto atom = Atom::create(this, platform::ArtLibrary::makeSymbol(art));
        m_activeParticles.push_back(atom);
        initParticleMovement(*atom);
        addChild(atom);
    }
}

}  // namespace game
