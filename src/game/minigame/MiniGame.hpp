#pragma once
// The shooter engine under every synthesis minigame: a launcher with an aim
// line and a pool of six projectiles, molecules that enter from alternating
// sides of the 700 x 600 field, the hit test, the breaking of molecules into
// atoms and by-products, an ordered list of states walked one step at a time,
// the picking of atoms for the build on a template, and the end fade that
// hands over to the ammunition lever.
//
// A recipe subclass sets, before init: m_background (with a child "Overlay"),
// m_firingPoint, m_firingLine, m_isFiringPointTop, gameType, m_template,
// the lever's gameType and m_states (INIT_STATE first). Its init calls the
// base first and ends with gotoNextState. It fills the pool hooks of its
// firing states and runs its hit test in onEnterFrame after the base's.
//
// Everything the game shows is made at init or on entering a state; playing
// only shows, moves and hides it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/minigame/Entity.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"

namespace game {

class Atom;
class Template;
class SynthesisLever;

class MiniGame : public platform::Container {
  public:
    static constexpr double CENTER_X = 435;
    static constexpr double OFFSET_MINIGAME = -80;
    static constexpr double TOP_Y = 13;
    static constexpr double BOTTOM_Y = 580;
    static constexpr double START_LEFT = 0;
    static constexpr double START_RIGHT = 700;
    static constexpr int HEIGHT_RANGE = 400;
    static constexpr int HEIGHT_START = 150;
    static constexpr int ANGLE_RANGE = 60;
    static constexpr double TEMPLATE_X = 400;
    static constexpr double TEMPLATE_Y = 200;
    static constexpr double PROJECTILE_SPEED = 10;
    static constexpr double PARTICLE_SPEED = 2;
    static constexpr std::size_t MAX_PROJECTILES = 6;
    static constexpr std::uint32_t COLLISION_DISTANCE_SQ = 3600;
    static constexpr double FADE_ALPHA = 0.5;
    static constexpr double OVERLAY_FADE_STEP = 0.05;
    static constexpr double BACKGROUND_FADE_STEP = 0.02;
    static constexpr const char* CARBON = Entity::CARBON;
    static constexpr const char* OXYGEN = Entity::OXYGEN;
    static constexpr const char* HYDROGEN = Entity::HYDROGEN;
    static constexpr const char* TEXT_PREFIX = "BIOTBOT_PROGRAMMING_";
    static constexpr const char* PROJECTILE_ART = "Projectile_Ref";

    static constexpr int INIT_STATE = 0;
    static constexpr int FIRE_AT_CO2 = 1;
    static constexpr int FIRE_AT_H2O = 2;
    static constexpr int FIRE_AT_METHANOL = 3;
    static constexpr int FIRE_AT_GLUCOSE = 4;
    static constexpr int CARBON_CONSTRUCTION_STATE = 5;
    static constexpr int ATOM_CONSTRUCTION_STATE = 6;
    static constexpr int END_STATE = 7;
    static constexpr int RESPIRATION_END_STATE = 8;

    MiniGame();
    ~MiniGame() override;

    // --- the public operations ---
    // The end of a molecule game: hide, tell the controller, put the lever up.
    void exitToLever();
    virtual void init();
    // Takes the game down; running it again does nothing further.
    virtual void hide();
    // Sends a particle into the field from the side whose turn it is.
    void initParticleMovement(SynthesisParticle& particle);
    // Moves to the next state of the list and runs its entry action.
    void gotoNextState();
    // Each shown particle stops and, when it is this game's child, leaves it.
    template <class P>
    void clearParticles(const std::vector<std::shared_ptr<P>>& particles) {
        for (const auto& p : particles) clearParticle(p);
    }

    // --- read access ---
    int currentStateIndex() const { return m_currentState; }
    // The state the index names; INIT_STATE past the end of the list.
    int currentState() const;
    const std::vector<int>& states() const { return m_states; }
    double lineAngle() const { return m_lineAngle; }
    bool startOnRight() const { return m_startOnRight; }
    const std::vector<std::shared_ptr<Projectile>>& projectiles() const { return m_projectiles; }
    const std::vector<std::shared_ptr<SynthesisParticle>>& activeParticles() const { return m_activeParticles; }
    const std::shared_ptr<SynthesisLever>& synthLever() const { return m_synthLever; }
    const std::shared_ptr<platform::Clip>& firingPoint() const { return m_firingPoint; }
    const std::shared_ptr<platform::Clip>& firingLine() const { return m_firingLine; }
    const std::shared_ptr<platform::Clip>& background() const { return m_background; }
    bool isAiming() const { return m_isAiming; }
    bool isEndFadeRunning() const { return m_isFading; }
    bool isHidden() const { return m_isHidden; }

    // The random numbers of the spawns, in [0, 1); the runtime's by default.
    std::function<double()> randomSource;

    std::string gameType = "NONE";
    // The template atoms are dropped on now.
    std::shared_ptr<Template> currentTemplate;

  protected:
    // --- hooks ---
    virtual void initializeProjectilesVector();
    // Six pooled projectiles of one art, hidden, drawn as children.
    void fillProjectiles(std::string_view art);
    virtual void initializeCO2Vector() {}
    virtual void initializeH2OVector() {}
    virtual void initializeO2Vector() {}
    virtual void initializeCVector() {}
    virtual void initializeOVector() {}
    virtual void initializeHVector() {}
    virtual void initializeH3COHVector() {}
    virtual void handleRespirationEndState() {}
    virtual void setCurrentTemplate();
    // The game's tick from the first press until firing ends: re-aims while
    // the aim line shows. A recipe runs its hit test after it.
    virtual void onEnterFrame();

    bool checkForProjectileCollision(const SynthesisParticle& projectile, const SynthesisParticle& molecule) const;
    void disableFiring();
    // Ends the game's per-tick handler (and so its hit test); firing is left as it is.
    void removeEnterFrame();
    template <class P>
    bool checkIfDoneFiringState(const std::vector<std::shared_ptr<P>>& pool) {
        if (!pool.empty()) return false;
        gotoNextState();
        return true;
    }
    void checkForAtomUnderPoint(platform::Event& e);
    void startDraggingAtom(const std::shared_ptr<Atom>& atom);
    void breakCO2(SynthesisParticle& molecule, const std::shared_ptr<SynthesisParticle>& atom,
                  const std::shared_ptr<SynthesisParticle>& byProduct);
    void breakH2O(SynthesisParticle& molecule, const std::shared_ptr<SynthesisParticle>& hydrogen1,
                  const std::shared_ptr<SynthesisParticle>& hydrogen2,
                  const std::shared_ptr<SynthesisParticle>& oxygen);
    void placeParticle(const std::shared_ptr<SynthesisParticle>& particle, const SynthesisParticle* source);
    template <class P>
    void deactivateParticles(const std::vector<std::shared_ptr<P>>& particles) {
        for (const auto& p : particles) {
            if (!p) continue;
            p->setAlpha(FADE_ALPHA);
            p->resetPosition = false;
        }
    }
    // Hidden, at (0, 0) and still: a molecule that was shot apart.
    static void takeOffScreen(SynthesisParticle& molecule);
    // Zov's line on the HUD.
    static void setZovText(std::string_view key);
    // The pool's last particle, taken out of it; null when it is empty.
    template <class P>
    static std::shared_ptr<P> takeLast(std::vector<std::shared_ptr<P>>& pool) {
        if (pool.empty()) return nullptr;
        auto p = pool.back();
        pool.pop_back();
        return p;
    }

    double m_lineAngle = 0;
    int m_currentState = 0;
    bool m_isFiringPointTop = false;
    bool m_startOnRight = true;
    std::shared_ptr<platform::Clip> m_firingPoint;
    std::shared_ptr<platform::Clip> m_firingLine;
    std::shared_ptr<platform::Clip> m_background;
    std::shared_ptr<SynthesisLever> m_synthLever;
    std::vector<std::shared_ptr<SynthesisParticle>> m_activeParticles;
    std::vector<std::shared_ptr<Projectile>> m_projectiles;
    std::vector<int> m_states;
    std::shared_ptr<Template> m_template;

  private:
    void clearParticle(const std::shared_ptr<SynthesisParticle>& p);
    // Presses and releases no longer aim or fire; the game's tick and the burst end.
    void stopShooting();
    void onPress(platform::Event& e);
    void onRelease(platform::Event& e);
    void computeAngle();
    void fire();
    void burstStep();
    void startEndFade();
    void endFadeStep();
    void stopEndFade();
    platform::Container* window() const;

    bool m_isAiming = false;
    bool m_isFading = false;
    bool m_isHidden = false;
    platform::NodePtr m_overlay;
};

}  // namespace game
