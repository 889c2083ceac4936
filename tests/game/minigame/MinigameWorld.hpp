/*
 * Drives a synthesis minigame through the same path as a player: the fixture builds a level with a
 * robot and HUD, opens the synthesis menu, launches a recipe from it and then feeds pointer events
 * to the stage, one frame per event. Launching initialises the recipe, which at once leaves its
 * initial state, so a test begins in the second entry of the state list. On each frame of the
 * firing state the recipe matches visible shots against visible molecules and trades every hit for
 * an atom and a by-product out of prepared pools. The fixture keeps the recipe alive after the
 * game hides it, and must let go of it before the world is torn down.
 */
#pragma once
// A started game with a robot on a level and the synthesis controller at
// hand, plus a small recipe that walks a chosen state list: a few molecules
// to shoot apart into atoms, then the build and the end fade to the lever.
// Presses and releases go through the stage at field coordinates.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/labyrinth/RobotWorld.hpp"
#include "game/minigame/Atom.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/minigame/SynthesisLever.hpp"
#include "game/minigame/SynthesisUI.hpp"
#include "game/minigame/Template.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"

namespace game::testing {

// Three carbon dioxide stand-ins; each hit frees one atom and one by-product.
class TestRecipe : public MiniGame {
  public:
    // One number sizes the molecules, the atoms and the by-products alike, because each hit takes
    // one of each. A smaller pool would run out before the last molecule is broken.
    static constexpr int MOLECULES = 3;

    // The list must begin with the initial state, since the start moves past the first entry
    // without running it. Tests hand in shorter lists to land directly in the state they need.
    explicit TestRecipe(std::vector<int> states = {INIT_STATE, FIRE_AT_CO2, CARBON_CONSTRUCTION_STATE,
                                                   ATOM_CONSTRUCTION_STATE, END_STATE},
                        std::string type = "GLUCOSE") {
        m_background = platform::ArtLibrary::makeSymbol("MethanolBottom_Res");
        m_firingPoint = platform::ArtLibrary::makeSymbol("LauncherTop_Res");
        m_firingLine = platform::ArtLibrary::makeSymbol("Line_Res");
        if (m_firingLine) m_firingLine->gotoAndStop(1);
        m_isFiringPointTop = true;
        gameType = type;
        m_synthLever = platform::make<SynthesisLever>();
        m_synthLever->setGameType(type);
        m_template = platform::make<Template>();
        m_states = std::move(states);
    }

    // The move to the next state comes last, as it runs that state's entry at once: it may fill
    // the pools or even start the end fade, and needs the base set up and the template in place.
    void init() override {
        MiniGame::init();
        addChild(m_template);
        m_template->setPosition(TEMPLATE_X, TEMPLATE_Y);
        gotoNextState();
    }

    void hide() override {
        MiniGame::hide();
        clearParticles(molecules);
        hooks.push_back("hide");
    }

    std::vector<std::shared_ptr<Molecule>> molecules;
    std::vector<std::shared_ptr<SynthesisParticle>> byProducts;
    std::vector<std::shared_ptr<SynthesisParticle>> atoms;
    // The names of the entry hooks in the order they ran; a test clears the list before a move to
    // see what that move alone called.
    std::vector<std::string> hooks;

    using MiniGame::breakCO2;
    using MiniGame::checkForProjectileCollision;
    using MiniGame::deactivateParticles;
    using MiniGame::placeParticle;

  protected:
    void initializeCO2Vector() override {
        hooks.push_back("CO2");
        for (int i = 0; i < MOLECULES; ++i) {
            auto m = Molecule::create(this, platform::ArtLibrary::makeSymbol("O2Gas_Res"));
            addChild(m);
            initParticleMovement(*m);
            molecules.push_back(m);
        }
    }
    // By-products are made ahead, hidden and already faded, so that a hit only has to bring one
    // out. Without re-entry they leave the field for good at its edge, instead of coming back as
    // targets would.
    void initializeO2Vector() override {
        hooks.push_back("O2");
        for (int i = 0; i < MOLECULES; ++i) {
            auto m = Molecule::create(this, platform::ArtLibrary::makeSymbol("O2Gas_Res"));
            m->setVisible(false);
            m->setAlpha(FADE_ALPHA);
            m->resetPosition = false;
            addChild(m);
            byProducts.push_back(m);
        }
    }
    void initializeCVector() override {
        hooks.push_back("C");
        for (int i = 0; i < MOLECULES; ++i) {
            auto a = Atom::create(this, platform::ArtLibrary::makeSymbol("OGlow_Res"));
            a->atomType = CARBON;
            a->setVisible(false);
            addChild(a);
            atoms.push_back(a);
        }
    }
    void initializeH2OVector() override { hooks.push_back("H2O"); }
    void initializeHVector() override { hooks.push_back("H"); }
    void initializeOVector() override { hooks.push_back("O"); }
    void initializeH3COHVector() override { hooks.push_back("H3COH"); }
    void handleRespirationEndState() override { hooks.push_back("respiration end"); }

    // A shot breaks at most one molecule: it is stopped first, and the break goes on to the next
    // shot. Once a hit completes the state the function returns at once, so further shots are not
    // tried against molecules of a state that is over.
    void onEnterFrame() override {
        MiniGame::onEnterFrame();
        if (currentState() != FIRE_AT_CO2) return;
        for (const auto& p : m_projectiles) {
            if (!p->visible()) continue;
            for (const auto& m : molecules) {
                if (!m->visible() || !checkForProjectileCollision(*p, *m)) continue;
                p->stopFlying();
                breakCO2(*m, takeLast(atoms), takeLast(byProducts));
                if (checkIfDoneFiringState(atoms)) return;
                break;
            }
        }
    }
};

class MinigameWorld : public RobotWorld {
  protected:
    void SetUp() override {
        RobotWorld::SetUp();
        // A fatal failure in the base's set-up returns only from that function. Without this check
        // the lines below would go on to use a world that was not built.
        if (HasFatalFailure()) return;
        makePlayer(level);
        // Off the start menu and into the level's HUD, as entering a level leaves them.
        Global::game->startMenu()->hideMenu();
        hud().setVisible(true);
        hud().init();
        hud().toggleMenuButtons();
    }

    void TearDown() override {
        // The recipe goes before the world, so that this last reference does not outlive the game
        // it was played in.
        recipe.reset();
        RobotWorld::TearDown();
    }

    SynthesisGame& controller() { return *Game::s_pSynthesisGame; }
    UserInterface& hud() { return *Global::game->userInterface(); }
    platform::Container& window() { return *Global::game->getMinigameWindow(); }
    std::string zov() { return hud().zovText() ? hud().zovText()->text() : std::string(); }

    // A beam's synthesis with the test recipe chosen from its menu.
    std::shared_ptr<TestRecipe> openRecipe(std::shared_ptr<TestRecipe> r = nullptr) {
        // The three flags offer glucose, methanol and tear gas in that order; all are on here,
        // whichever type the recipe has.
        controller().showSynthesisGame(true, true, true);
        recipe = r ? r : platform::make<TestRecipe>();
        controller().synthUI()->launchGame(recipe, recipe->gameType);
        return recipe;
    }

    // Pointer input at a point of the 700 x 600 field, one frame each.
    void pressAt(double x, double y) {
        runtime->queueInput({platform::InputEvent::Kind::Down, x + Game::GAME_WINDOW_OFFSET_X,
                             y + Game::GAME_WINDOW_OFFSET_Y, 0, {}});
        runtime->runFrame();
    }
    void moveTo(double x, double y) {
        runtime->queueInput({platform::InputEvent::Kind::Move, x + Game::GAME_WINDOW_OFFSET_X,
                             y + Game::GAME_WINDOW_OFFSET_Y, 0, {}});
        runtime->runFrame();
    }
    void releaseAt(double x, double y) {
        runtime->queueInput({platform::InputEvent::Kind::Up, x + Game::GAME_WINDOW_OFFSET_X,
                             y + Game::GAME_WINDOW_OFFSET_Y, 0, {}});
        runtime->runFrame();
    }
    void shootAt(double x, double y) {
        pressAt(x, y);
        releaseAt(x, y);
    }
    // A shot counts as flying while it is visible; the pool keeps its resting shots hidden.
    int inFlight() const {
        int n = 0;
        for (const auto& p : recipe->projectiles()) n += p->visible() ? 1 : 0;
        return n;
    }
    // Looks for any of the three views a synthesis can show, the menu, a recipe or the lever,
    // among the window's direct children only.
    bool windowHoldsSynthesis() {
        for (const auto& c : window().children())
            if (dynamic_cast<SynthesisUI*>(c.get()) || dynamic_cast<MiniGame*>(c.get()) ||
                dynamic_cast<SynthesisLever*>(c.get()))
                return true;
        return false;
    }

    // The stage as drawn now, under <build>/test-artifacts/<area>/<name>.png.
    void screenshot(const std::string& area, const std::string& name) {
        const std::string dir = std::string(QD_TEST_ARTIFACTS) + "/" + area;
        std::filesystem::create_directories(dir);
        platform::Renderer renderer;
        EXPECT_TRUE(platform::writePng(renderer.render(runtime->stage()), dir + "/" + name + ".png"));
    }

    int level = 4;
    std::shared_ptr<TestRecipe> recipe;
};

}  // namespace game::testing
