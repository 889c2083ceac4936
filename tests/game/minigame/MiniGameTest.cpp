// The shooter engine under the synthesis minigames, driven through a small
// recipe: spawning, the hit test, molecules at the field's edge, the pool of
// six shots, the state list, taking the game down and the end fade.

#include <cmath>

#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/menus/PauseMenu.hpp"
#include "game/minigame/MinigameWorld.hpp"
#include "tessik/media/Audio.hpp"

namespace game::testing {
namespace {

using MG = MiniGame;

class MiniGameTest : public MinigameWorld {
  protected:
    // Counts the launch sounds among the voices live at this moment, matched by the end of their
    // address. It is no running total: a voice that has dropped out of the live list no longer
    // counts, so a test has to ask soon after the shots it means to count.
    int launchVoices() const {
        int n = 0;
        for (const auto& v : sound->liveVoices())
            n += v.address.ends_with("photo_energyLaunch.mp3") ? 1 : 0;
        return n;
    }
};

// The expected values fit a height of 150 plus the whole part of 400r, and an angle of 30 minus
// the whole part of 60r degrees at speed 2. With r = 0.9999 that is 150 + 399 = 549 and 30 - 59 =
// -29 degrees; with r = 0.5 it is 350 and level flight. An entry from the left turns both signs of
// the heading round.
TEST_F(MiniGameTest, SpawnsAlternateFromTheRightWithHeightAndHeadingFromOneNumber) {
    auto game = platform::make<TestRecipe>();
    struct Case {
        double r;
        double x, y, dx, dy;
    };
    // The first from the right, then left, right, left.
    const Case cases[] = {
        {0.0, 700, 150, -std::sqrt(3.0), 1},
        {0.0, 0, 150, std::sqrt(3.0), -1},
        {0.9999, 700, 549, -2 * std::cos(29 * M_PI / 180), -2 * std::sin(29 * M_PI / 180)},
        {0.5, 0, 350, 2, 0},
    };
    // The order of the table matters: one game serves all the rows, and it swaps the side of entry
    // with every spawn, so a row moved, added or dropped changes the side the rows after it must
    // expect.
    for (const auto& c : cases) {
        // The capture copies the number into the function, so the random source does not hang on
        // the loop's own variable.
        game->randomSource = [r = c.r] { return r; };
        auto m = Molecule::create(game.get(), nullptr);
        game->initParticleMovement(*m);
        SCOPED_TRACE(c.r);
        EXPECT_EQ(m->x(), c.x);
        EXPECT_EQ(m->y(), c.y);
        EXPECT_NEAR(m->dx, c.dx, 1e-9);
        EXPECT_NEAR(m->dy, c.dy, 1e-9);
        EXPECT_TRUE(m->isStepRegistered());
        // Setting the molecule moving also registered its step; that is undone here, before the
        // row's pointer goes out of scope.
        m->unregisterStep();
    }
}

TEST_F(MiniGameTest, AHitNeedsTheCutDistanceBelowSixty) {
    auto game = platform::make<TestRecipe>();
    auto shot = Projectile::create(game.get(), nullptr);
    auto target = Molecule::create(game.get(), nullptr);
    // The shot stands at (100.9, 200); each coordinate is cut before measuring.
    struct Case {
        double x, y;
        bool hit;
    };
    // Cutting turns the shot's 100.9 into 100. In the last row but three the legs are 35 and 48,
    // and 35² + 48² = 3529 lies under 3600, while 36 and 48 give exactly 3600 and miss: the limit
    // itself is no hit.
    const Case cases[] = {
        {160, 200, false},    // 59.1 apart, but 60 once cut
        {159.9, 200, true},   // 59 once cut
        {136, 248, false},    // 36, 48: exactly 60
        {135.99, 248, true},  // 35, 48
        {100, 140, false},    {100.5, 140.9, false}, {100, 141, true},
    };
    for (const auto& c : cases) {
        shot->setPosition(100.9, 200);
        target->setPosition(c.x, c.y);
        EXPECT_EQ(game->checkForProjectileCollision(*shot, *target), c.hit) << c.x << ", " << c.y;
    }
}

TEST_F(MiniGameTest, AMoleculeLeavingThroughACornerReEntersOnce) {
    auto game = platform::make<TestRecipe>();
    // 0.25 fixes the height of the re-entry: 150 + 0.25 × 400 = 250, the value expected below.
    game->randomSource = [] { return 0.25; };
    auto m = Molecule::create(game.get(), nullptr);
    m->setPosition(699, 599);
    // From (699, 599) one step of (2, 2) leads to (701, 601), beyond the right and the bottom edge
    // of the 700 x 600 field at once. Were each edge to bring its own re-entry, the side of entry
    // would flip twice and end where it began, which the comparison with the side noted beforehand
    // would show.
    m->dx = 2;
    m->dy = 2;
    const bool side = game->startOnRight();
    m->onEnterFrame();
    EXPECT_NE(game->startOnRight(), side) << "one spawn only";
    EXPECT_EQ(m->x(), 700);
    EXPECT_EQ(m->y(), 250);
    EXPECT_TRUE(m->isStepRegistered());

    // Without re-entry a molecule bounces when told to, else it is gone.
    m->resetPosition = false;
    // Both halves start at x = 1 with dx = -2, so one step ends at -1, past the left edge. With
    // the bounce dx becomes 2 and the molecule plays on; without it the molecule is hidden and its
    // step taken off.
    m->bounce = true;
    m->setPosition(1, 300);
    m->dx = -2;
    m->onEnterFrame();
    EXPECT_EQ(m->dx, 2);
    m->bounce = false;
    m->setPosition(1, 300);
    m->dx = -2;
    m->onEnterFrame();
    EXPECT_FALSE(m->visible());
    EXPECT_FALSE(m->isStepRegistered());
}

TEST_F(MiniGameTest, SixShotsFlyAtOnceAndAReleaseOffTheFieldFiresNothing) {
    // No targets: nothing is hit, every shot flies on to the far edge.
    openRecipe(platform::make<TestRecipe>(std::vector<int>{MG::INIT_STATE, MG::FIRE_AT_H2O, MG::END_STATE}));
    // Each shot takes two frames, one for the press and one for the release, so the first has been
    // flying for some ten frames when the sixth leaves. All six must still be on the field for the
    // count that follows.
    for (int i = 0; i < 6; ++i) shootAt(355, 590);
    ASSERT_EQ(inFlight(), 6);
    EXPECT_EQ(launchVoices(), 6);
    // The height of the first shot before the seventh release. Had that release reused the oldest
    // shot, this shot would be back near the launcher at the top, with a smaller y than before.
    const double farthest = recipe->projectiles()[0]->y();
    shootAt(355, 590);
    EXPECT_EQ(inFlight(), 6);
    EXPECT_EQ(launchVoices(), 6) << "the seventh release plays no sound either";
    EXPECT_GT(recipe->projectiles()[0]->y(), farthest) << "no shot was taken back to the launcher";
    // The aim lies straight below the launcher's x of 355, so the whole speed of 10 goes into dy.
    for (const auto& p : recipe->projectiles()) {
        EXPECT_NEAR(p->dy, 10, 1e-9);
    }

    // Wait for the pool to come back, then release over the HUD, off the field.
    runFrames(70);
    // A shot flying straight down at 10 a frame could cover 700 in the 70 frames run above, more
    // than the field's height of 600, so even the last one has left by now.
    ASSERT_EQ(inFlight(), 0);
    pressAt(100, 300);
    // Queued by hand because the release helper adds the window's offset to its point. Here (60,
    // 40) is meant as it stands on the stage, outside the game window.
    runtime->queueInput({platform::InputEvent::Kind::Up, 60, 40, 0, {}});
    runtime->runFrame();
    EXPECT_EQ(inFlight(), 0);
    EXPECT_TRUE(recipe->firingLine()->visible()) << "the aim line stays with the pointer";
    moveTo(600, 300);
    // The line turns about (355, 13). For the pointer at (600, 300) that is the angle of (245,
    // 287), about 49.5 degrees, measured downwards from the x axis as y grows downwards.
    EXPECT_NEAR(recipe->firingLine()->rotation(), std::atan2(300 - 13, 600 - 355) * 180 / M_PI, 1e-6);
    releaseAt(600, 300);
    EXPECT_EQ(inFlight(), 1);
    EXPECT_FALSE(recipe->firingLine()->visible());
}

TEST_F(MiniGameTest, TheStateListRunsEachStatesEntryAndSetsZovsLine) {
    auto r = platform::make<TestRecipe>(std::vector<int>{MG::INIT_STATE, MG::FIRE_AT_CO2, MG::FIRE_AT_H2O,
                                                         MG::FIRE_AT_METHANOL, MG::FIRE_AT_GLUCOSE,
                                                         MG::CARBON_CONSTRUCTION_STATE,
                                                         MG::ATOM_CONSTRUCTION_STATE,
                                                         MG::RESPIRATION_END_STATE});
    openRecipe(r);
    struct Step {
        int state;
        std::vector<std::string> hooks;
        const char* key;  // null: Zov keeps his line
    };
    const Step steps[] = {
        {MG::FIRE_AT_CO2, {"CO2", "O2", "C"}, "BIOTBOT_PROGRAMMING_GLUCOSE1"},
        {MG::FIRE_AT_H2O, {"H2O", "H", "O"}, "BIOTBOT_PROGRAMMING_GLUCOSE1"},
        {MG::FIRE_AT_METHANOL, {"H3COH"}, "BIOTBOT_PROGRAMMING_GLUCOSE1"},
        {MG::FIRE_AT_GLUCOSE, {"O"}, "BIOTBOT_PROGRAMMING_GLUCOSE1"},
        {MG::CARBON_CONSTRUCTION_STATE, {}, "BIOTBOT_PROGRAMMING_GLUCOSE2"},
        {MG::ATOM_CONSTRUCTION_STATE, {}, "BIOTBOT_PROGRAMMING_GLUCOSE4"},
        {MG::RESPIRATION_END_STATE, {"respiration end"}, nullptr},
    };
    // Opening the recipe has already entered the first listed step, so only the later ones call
    // for a move. The index is one ahead of the loop because the list begins with the initial
    // state.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.state);
        if (i > 0) {
            r->hooks.clear();
            // Several steps expect the same line as the one before. Overwriting it first tells a
            // line set anew from one merely left standing, and the null key of the last step
            // relies on this text surviving.
            hud().zovText()->setText("unchanged");
            r->gotoNextState();
        }
        EXPECT_EQ(r->currentStateIndex(), static_cast<int>(i) + 1);
        EXPECT_EQ(r->currentState(), s.state);
        if (i > 0) {
            EXPECT_EQ(r->hooks, s.hooks);
        }
        EXPECT_EQ(zov(), s.key ? GameStrings::lookup(s.key) : "unchanged");
    }
    // The carbon state ended firing and set the template drifting.
    EXPECT_FALSE(r->firingPoint());
    // Both pointers are empty now, not just hidden: code that runs after a carbon state has to
    // reckon with a game without launcher and aim line.
    EXPECT_FALSE(r->firingLine());
    ASSERT_TRUE(r->currentTemplate);
    EXPECT_TRUE(r->currentTemplate->isStepRegistered());
    // Past the end of the list nothing happens.
    r->hooks.clear();
    // The list has eight entries and the loop has reached the last, so this call runs off its end.
    // The current state then reads as the initial one instead of staying at the last entry.
    r->gotoNextState();
    EXPECT_TRUE(r->hooks.empty());
    EXPECT_EQ(r->currentState(), MG::INIT_STATE);
}

// A glucose build changes to another line when it enters the atom stage, as the state list test
// shows. The methanol type must show its carbon line in both stages.
TEST_F(MiniGameTest, TheMethanolBuildKeepsZovsLineThroughItsAtomStage) {
    auto r = platform::make<TestRecipe>(
        std::vector<int>{MG::INIT_STATE, MG::CARBON_CONSTRUCTION_STATE, MG::ATOM_CONSTRUCTION_STATE,
                         MG::CARBON_CONSTRUCTION_STATE},
        "METHANOL");
    openRecipe(r);
    EXPECT_EQ(zov(), GameStrings::lookup("BIOTBOT_PROGRAMMING_METHANOL2"));
    r->gotoNextState();
    EXPECT_EQ(zov(), GameStrings::lookup("BIOTBOT_PROGRAMMING_METHANOL2"));
    // A second carbon state finds firing already ended.
    r->gotoNextState();
    EXPECT_EQ(r->currentState(), MG::CARBON_CONSTRUCTION_STATE);
}

TEST_F(MiniGameTest, HideTakesTheGameDownOnceAndASecondHideDoesNothing) {
    openRecipe();
    // Set after opening, so the molecules' first entries are not governed by it; later re-entries
    // are, at height 350 and flying level.
    recipe->randomSource = [] { return 0.5; };
    shootAt(355, 400);
    pressAt(355, 400);  // aiming when the game goes down
    ASSERT_TRUE(tessik::Audio::isSoundPlaying(Sfx::SFX_BUBBLES.soundId));
    recipe->hide();
    // The checks run twice over the same list: the first pass looks at the state after one hide
    // and then hides again, the second pass must find nothing changed.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_TRUE(recipe->projectiles().empty());
        EXPECT_FALSE(tessik::Audio::isSoundPlaying(Sfx::SFX_BUBBLES.soundId));
        EXPECT_FALSE(recipe->contains(recipe->background().get()));
        EXPECT_FALSE(recipe->contains(recipe->firingPoint().get()));
        EXPECT_FALSE(recipe->contains(recipe->firingLine().get()));
        for (const auto& m : recipe->molecules) {
            EXPECT_FALSE(m->visible() && m->isStepRegistered());
        }
        EXPECT_FALSE(recipe->currentTemplate && recipe->contains(recipe->currentTemplate.get()));
        if (pass == 0) recipe->hide();
    }
    // The pointer was still held when the game went down. Its late release and a new press must
    // both find no one listening.
    releaseAt(355, 400);
    pressAt(355, 400);
    EXPECT_FALSE(recipe->isAiming()) << "presses no longer aim";
}

TEST_F(MiniGameTest, TheEndFadeHandsOverToTheLeverAfterFiftyTicks) {
    // With nothing between the initial and the end state, opening the recipe enters the end state
    // itself. The fade has taken its first step by the time this returns, hence the overlay at
    // 0.05 and the background at 0.98.
    openRecipe(platform::make<TestRecipe>(std::vector<int>{MG::INIT_STATE, MG::END_STATE}));
    ASSERT_TRUE(recipe->isEndFadeRunning());
    auto overlay = recipe->background()->getChildByName("Overlay");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->visible());
    EXPECT_NEAR(overlay->alpha(), 0.05, 1e-9);
    EXPECT_NEAR(recipe->background()->alpha(), 0.98, 1e-9);
    int ticks = 0;
    // One step is already done, so 49 frames make up the fifty; at 0.02 a step the background
    // would then be at 1 - 50 × 0.02 = 0. The bound of 100 makes a fade that never ends fail the
    // count instead of hanging the test.
    while (!controller().isLeverShown() && ticks < 100) {
        runtime->runFrame();
        ++ticks;
    }
    EXPECT_EQ(ticks, 49);
    EXPECT_EQ(overlay->alpha(), 1);
    EXPECT_TRUE(recipe->isHidden());
    EXPECT_TRUE(window().contains(recipe->synthLever().get()));
    EXPECT_EQ(zov(), GameStrings::lookup("BIOBOT_HOW_MUCH"));
    EXPECT_EQ(controller().getGameState(), SynthesisGame::SYNTH_LEVER);
}

// A recipe whose background art did not come has nothing to fade: the lever
// comes at once, and so does its question, which the end state's own line
// must not replace.
TEST_F(MiniGameTest, WithoutItsBackgroundTheEndGoesStraightToTheLeverAndItsQuestion) {
    // The background is dropped in the constructor body, after the base has built it and before
    // the recipe is opened, so the end state entered on opening finds none.
    struct BareRecipe : TestRecipe {
        BareRecipe() : TestRecipe(std::vector<int>{MG::INIT_STATE, MG::END_STATE}) { m_background.reset(); }
    };
    openRecipe(platform::make<BareRecipe>());
    EXPECT_FALSE(recipe->isEndFadeRunning());
    EXPECT_TRUE(controller().isLeverShown());
    EXPECT_EQ(zov(), GameStrings::lookup("BIOBOT_HOW_MUCH"));
    runFrames(5);
    EXPECT_EQ(zov(), GameStrings::lookup("BIOBOT_HOW_MUCH"));
    EXPECT_EQ(controller().getGameState(), SynthesisGame::SYNTH_LEVER);
}

TEST_F(MiniGameTest, TheSynthesisPauseMenuLeavesTheGameRunningBeneathIt) {
    openRecipe(platform::make<TestRecipe>(std::vector<int>{MG::INIT_STATE, MG::END_STATE}));
    Game::s_pSynthPauseMenu->showPauseMenu();
    // Sixty frames are more than the 49 the fade still needs, so a fade that kept running must
    // have reached the lever.
    runFrames(60);
    EXPECT_TRUE(controller().isLeverShown()) << "the end fade ran on under the menu";
    Game::s_pSynthPauseMenu->hidePauseMenu();
    EXPECT_TRUE(Global::game->getIsGamePaused()) << "the labyrinth stays paused under the synthesis";
}

TEST_F(MiniGameTest, QuitDuringTheEndFadeOpensNoLever) {
    openRecipe(platform::make<TestRecipe>(std::vector<int>{MG::INIT_STATE, MG::END_STATE}));
    // Ten frames leave the fade well short of its fifty steps. The 80 run after quitting would
    // have been plenty to finish it, so the lever's absence shows it was stopped and not merely
    // late.
    runFrames(10);
    ASSERT_TRUE(recipe->isEndFadeRunning());
    controller().hideSynthesisGame(false);
    runFrames(80);
    EXPECT_FALSE(controller().isLeverShown());
    EXPECT_FALSE(recipe->isEndFadeRunning());
    EXPECT_FALSE(recipe->synthLever()->parent());
    EXPECT_FALSE(player->getIsPlayingSythGame());
    EXPECT_EQ(player->numGlucose(), 0);
}

TEST_F(MiniGameTest, PressesPickOnlyTheAtomsTheBuildStepWants) {
    openRecipe(platform::make<TestRecipe>(std::vector<int>{MG::INIT_STATE, MG::FIRE_AT_CO2,
                                                           MG::CARBON_CONSTRUCTION_STATE,
                                                           MG::ATOM_CONSTRUCTION_STATE}));
    // Still atoms at known places; the molecules are taken away.
    const auto atomAt = [this](const char* type, double x, double y) {
        // All the atoms get the same oxygen art on purpose of this set-up: the pick goes by the
        // atom's type, its active flag and the visibility of its art, not by which symbol it
        // shows.
        auto a = Atom::create(recipe.get(), platform::ArtLibrary::makeSymbol("OGlow_Res"));
        a->atomType = type;
        recipe->addChild(a);
        a->setPosition(x, y);
        return a;
    };
    const auto carbon = atomAt("C", 100, 500);
    const auto hydrogen = atomAt("H", 200, 500);
    const auto spent = atomAt("C", 300, 500);
    spent->isActive = false;
    const auto placed = atomAt("C", 400, 500);
    // Hides the art alone and leaves the atom itself visible, which is how an atom already placed
    // looks to the pick.
    placed->asset()->setVisible(false);
    recipe->clearParticles(recipe->molecules);
    auto* stage = runtime->stagePtr().get();

    struct Case {
        const char* what;
        std::shared_ptr<Atom> atom;
        bool taken;
    };
    // Reads the atom's position at the time of each press, so an atom that an earlier case dragged
    // away can be tried again where it now lies. A held atom does not float; after the release
    // every atom must be floating and the stage must drag nothing.
    const auto tryPick = [&](const Case& c) {
        SCOPED_TRACE(c.what);
        pressAt(c.atom->x() + 3, c.atom->y() + 2);
        EXPECT_EQ(stage->dragTarget() == c.atom.get(), c.taken);
        EXPECT_EQ(c.atom->isFloating, !c.taken);
        if (c.taken) {
            // The grab is 3 right and 2 below the atom's centre. From y = 500 the pointer goes to
            // 500 + 2 - 40 = 462, and less the offset of 2 the atom stands at 460; an atom snapped
            // to the pointer would stand at 462.
            moveTo(c.atom->x() + 3 + 50, c.atom->y() + 2 - 40);
            EXPECT_EQ(c.atom->y(), 460) << "followed with the grab offset kept";
        }
        releaseAt(c.atom->x(), c.atom->y());
        EXPECT_FALSE(stage->dragTarget());
        EXPECT_TRUE(c.atom->isFloating);
    };
    tryPick({"a firing state takes nothing", carbon, false});
    recipe->gotoNextState();
    ASSERT_EQ(recipe->currentState(), MG::CARBON_CONSTRUCTION_STATE);
    for (const Case& c : {Case{"hydrogen in the carbon state", hydrogen, false},
                          Case{"an inactive carbon", spent, false}, Case{"a placed carbon", placed, false},
                          Case{"carbon in the carbon state", carbon, true}})
        tryPick(c);
    recipe->gotoNextState();
    tryPick({"carbon in the atom state", carbon, false});
    tryPick({"hydrogen in the atom state", hydrogen, true});
}

TEST_F(MiniGameTest, PlayMakesNoObjects) {
    openRecipe();
    recipe->randomSource = [] { return 0.37; };
    const int children = recipe->numChildren();
    const auto capacity = recipe->activeParticles().capacity();
    int broken = 0;
    // Each pass runs four frames, for the press, the move, the release and one more, so the step
    // of 4 counts real frames: 75 shots in all. The aim jumps about the field, 50, 198, 346, 494,
    // 642, 190 and so on, and stays within its width.
    for (int frame = 0; frame < 300; frame += 4) {
        const double x = 50 + (frame * 37) % 600;
        pressAt(x, 400);
        moveTo(x + 10, 420);
        releaseAt(x + 10, 420);
        runtime->runFrame();
        EXPECT_LE(recipe->numChildren(), children);
        EXPECT_EQ(recipe->projectiles().size(), 6u);
        broken = static_cast<int>(recipe->activeParticles().size());
    }
    // An unchanged capacity means the list of active particles did not have to grow its storage.
    // The molecules keep their number too, since a broken one stays in its list and is merely out
    // of play.
    EXPECT_EQ(recipe->activeParticles().capacity(), capacity);
    EXPECT_EQ(recipe->molecules.size(), static_cast<std::size_t>(TestRecipe::MOLECULES));
    EXPECT_GT(broken, 0) << "the shots met some molecules";
}

}  // namespace
}  // namespace game::testing
