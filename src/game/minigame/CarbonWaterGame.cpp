/*
 * Runs the shooting half of the recipes built on carbon dioxide and water, and sets up their
 * templates. Entering a firing state sends in visible targets and fills hidden pools with the
 * particles they will release; each hit then takes particles from those pools and hands them to
 * the break methods of MiniGame. When the pool that measures progress is used up, the state ends
 * and the next set of targets or the template follows. Glucose and methanol supply counts,
 * templates and a state list, and methanol also discards spare oxygen and builds twice.
 */
#include "game/minigame/CarbonWaterGame.hpp"

#include "game/minigame/Atom.hpp"
#include "game/minigame/RecipeSupport.hpp"
#include "game/minigame/SynthesisLever.hpp"
#include "game/minigame/Template.hpp"
#include "platform/art/ArtLibrary.hpp"

namespace game {

CarbonWaterGame::CarbonWaterGame(const char* type, Counts counts) : m_counts(counts) {
    recipe::setStage(m_background, m_firingPoint, m_firingLine, true);
    // MiniGame::init reads this to choose the launcher's height, so it has to be set before init
    // runs.
    m_isFiringPointTop = true;
    gameType = type;
    m_synthLever = platform::make<SynthesisLever>();
    m_synthLever->setGameType(type);
}

// The base class clears the particles already released; the pools cleared here hold the targets
// and whatever no hit has freed.
void CarbonWaterGame::hide() {
    MiniGame::hide();
    for (const auto* pool : {&m_vectorCO2, &m_vectorH2O, &m_vectorO2, &m_vectorC, &m_vectorH, &m_vectorO})
        clearParticles(*pool);
}

// Nothing here starts a step, so the particles stay still and unseen until placeParticle shows
// them. Atoms need their own class because placing, picking and discarding recognise them by a
// cast to Atom.
void CarbonWaterGame::fillHidden(std::vector<std::shared_ptr<SynthesisParticle>>& pool, int n, const char* art,
                                 bool atom) {
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<SynthesisParticle> p;
        if (atom) {
            p = Atom::create(this, platform::ArtLibrary::makeSymbol(art));
        } else {
            // A by-product: faded, and gone for good once it drifts off the field.
            p = Molecule::create(this, platform::ArtLibrary::makeSymbol(art));
            p->setAlpha(FADE_ALPHA);
            p->resetPosition = false;
        }
        p->setVisible(false);
        // The child is added first because the move into the pool leaves p empty.
        addChild(p);
        pool.push_back(std::move(p));
    }
}

void CarbonWaterGame::spawnTargets(std::vector<std::shared_ptr<SynthesisParticle>>& pool, int n, const char* art) {
    for (int i = 0; i < n; ++i) {
        auto m = Molecule::create(this, platform::ArtLibrary::makeSymbol(art));
        addChild(m);
        // Gives the target its place and velocity and registers its step; a new Molecule re-enters
        // by default, so no flag is set here.
        initParticleMovement(*m);
        pool.push_back(std::move(m));
    }
}

void CarbonWaterGame::initializeCO2Vector() { spawnTargets(m_vectorCO2, m_counts.co2, "CO2Gas_Res"); }
void CarbonWaterGame::initializeO2Vector() { fillHidden(m_vectorO2, m_counts.o2, "O2Gas_Res", false); }
void CarbonWaterGame::initializeCVector() { fillHidden(m_vectorC, m_counts.carbon, "CGlow_Res", true); }

void CarbonWaterGame::initializeH2OVector() {
    // The carbon dioxide still floating drifts off and does not come back.
    deactivateParticles(m_vectorCO2);
    spawnTargets(m_vectorH2O, m_counts.h2o, "H2OLiquid_Res");
}

void CarbonWaterGame::initializeHVector() { fillHidden(m_vectorH, m_counts.hydrogen, "HGlow_Res", true); }
void CarbonWaterGame::initializeOVector() { fillHidden(m_vectorO, m_counts.oxygen, "OGlow_Res", true); }

// The first press subscribes this step and a release leaves it running, so shots are tested for
// hits between presses too.
void CarbonWaterGame::onEnterFrame() {
    MiniGame::onEnterFrame();
    // Read once, so that a break which advances the game is still handled by the state in which
    // the shot hit.
    const int state = currentState();
    const auto* targets = state == FIRE_AT_CO2 ? &m_vectorCO2 : state == FIRE_AT_H2O ? &m_vectorH2O : nullptr;
    if (!targets) return;
    for (std::size_t i = 0; i < m_projectiles.size(); ++i) {
        Projectile& shot = *m_projectiles[i];
        if (!shot.visible()) continue;
        for (const auto& molecule : *targets) {
            // A broken molecule stays in its pool, hidden at the origin; the visibility test keeps
            // later shots from hitting it there.
            if (!molecule->visible() || !checkForProjectileCollision(shot, *molecule)) continue;
            // The shots left are tried next tick, against the next state's targets.
            if (breakMolecule(shot, *molecule, state)) return;
            // One shot breaks one molecule at most.
            break;
        }
    }
}

bool CarbonWaterGame::breakMolecule(Projectile& shot, SynthesisParticle& molecule, int state) {
    // Hides the shot, which also frees it for the next call of fire().
    shot.stopFlying();
    if (state == FIRE_AT_CO2) {
        const auto carbon = takeLast(m_vectorC);
        const auto byProduct = takeLast(m_vectorO2);
        breakCO2(molecule, carbon, byProduct);
        // Carbon measures the progress, not the targets: methanol sends in five molecules but has
        // only two carbon atoms to free.
        return checkIfDoneFiringState(m_vectorC);
    }
    const auto hydrogen1 = takeLast(m_vectorH);
    const auto hydrogen2 = takeLast(m_vectorH);
    const auto oxygen = takeLast(m_vectorO);
    breakH2O(molecule, hydrogen1, hydrogen2, oxygen);
    // Each hit takes two hydrogen atoms, so methanol's eight last for four hits and one of its
    // five water targets is left.
    return checkIfDoneFiringState(m_vectorH);
}

// --- glucose ---------------------------------------------------------------------------

GlucoseGame::GlucoseGame() : CarbonWaterGame("GLUCOSE", {MAX_CO2, MAX_O2, C_ATOMS, MAX_H2O, H_ATOMS, O_ATOMS}) {
    m_template = platform::make<GlucoseTemplate>();
    m_states = {INIT_STATE, FIRE_AT_CO2, FIRE_AT_H2O, CARBON_CONSTRUCTION_STATE, ATOM_CONSTRUCTION_STATE, END_STATE};
}

void GlucoseGame::init() {
    // Resets the state index to 0, so it must come before gotoNextState, which then enters
    // FIRE_AT_CO2.
    MiniGame::init();
    recipe::placeTemplate(*this, *m_template, TEMPLATE_POS_X, TEMPLATE_POS_Y);
    recipe::countPlay(&QuarnelGameSave::glucosePlayed);
    gotoNextState();
}

// --- methanol --------------------------------------------------------------------------

MethanolGame::MethanolGame() : CarbonWaterGame("METHANOL", {MAX_CO2, MAX_O2, C_ATOMS, MAX_H2O, H_ATOMS, MAX_O}) {
    m_template = platform::make<MethanolTemplate>();
    m_template2 = platform::make<MethanolTemplate>();
    // The carbon and atom states appear twice, once per template; each entry into the carbon state
    // calls setCurrentTemplate.
    m_states = {INIT_STATE,
                FIRE_AT_CO2,
                FIRE_AT_H2O,
                CARBON_CONSTRUCTION_STATE,
                ATOM_CONSTRUCTION_STATE,
                CARBON_CONSTRUCTION_STATE,
                ATOM_CONSTRUCTION_STATE,
                END_STATE};
}

void MethanolGame::init() {
    MiniGame::init();
    recipe::placeTemplate(*this, *m_template, TEMPLATE_X, TEMPLATE_Y);
    // The second stands at the first one's coordinates swapped.
    recipe::placeTemplate(*this, *m_template2, TEMPLATE_Y, TEMPLATE_X);
    recipe::countPlay(&QuarnelGameSave::methanolPlayed);
    gotoNextState();
}

void MethanolGame::hide() {
    CarbonWaterGame::hide();
    clearParticles(m_vectorDisabled);
    // The base class takes down only m_template, so the second one is removed here; the contains
    // test lets hide run when it was never added.
    if (m_template2 && contains(m_template2.get())) {
        m_template2->exit();
        removeChild(m_template2.get());
    }
}

// An empty currentTemplate marks the first build. The second build only switches templates, so the
// oxygen is not thinned out twice.
void MethanolGame::setCurrentTemplate() {
    if (currentTemplate) {
        currentTemplate = m_template2;
        return;
    }
    // The water molecule left drifts off; two oxygen atoms are more than two templates take.
    deactivateParticles(m_vectorH2O);
    discardOxygenAtoms();
    currentTemplate = m_template;
}

// Takes the two oxygen atoms released first out of the active list. Oxygen by-products are
// Molecules, so the cast skips them. Once inactive, an atom can no longer be picked and vanishes
// at its next bounce.
void MethanolGame::discardOxygenAtoms() {
    constexpr std::size_t SPARE = MAX_O - O_ATOMS;
    for (auto it = m_activeParticles.begin(); it != m_activeParticles.end();) {
        auto* atom = dynamic_cast<Atom*>(it->get());
        if (!atom || atom->atomType != OXYGEN) {
            ++it;
            continue;
        }
        atom->isActive = false;
        // Copied before the erase, so the atom keeps an owner and hide can still clear it from
        // this list.
        m_vectorDisabled.push_back(*it);
        it = m_activeParticles.erase(it);
        if (m_vectorDisabled.size() == SPARE) {
            deactivateParticles(m_vectorDisabled);
            return;
        }
    }
}

}  // namespace game
