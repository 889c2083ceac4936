// The three molecule recipes played through the synthesis menu with the
// pointer only, from the first firing state to the lever, and the particular
// turns each one takes on the way.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/minigame/CarbonWaterGame.hpp"
#include "game/minigame/DropZone.hpp"
#include "game/minigame/RecipeWorld.hpp"
#include "game/minigame/TearGasGame.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "tessik/media/Audio.hpp"

namespace game::testing {
namespace {

using MG = MiniGame;

// Extends the RecipeWorld fixture with what both kinds of test here need: starting a recipe from
// its menu icon, choosing what to shoot, and running frames until a condition holds. Shooting and
// building go through the driver, which asks nextTarget again before each shot, so a change of
// firing state changes the pool aimed at without any bookkeeping. choose has to run first, because
// the other helpers read the game it stores.
class RecipeTest : public RecipeWorld {
  protected:
    // The menu of a beam that allows all three, and the recipe chosen on it.
    MiniGame& choose(const std::string& type) {
        controller().showSynthesisGame(true, true, true);
        const auto& menu = *controller().synthUI();
        clickOn(type == "GLUCOSE" ? *menu.glucoseIcon() : type == "METHANOL" ? *menu.methanolIcon() : *menu.tearGasIcon());
        game = menu.synthGame();
        EXPECT_TRUE(game) << "the icon started no game";
        return *game;
    }

    // The first target the current firing state counts down, or null.
    const SynthesisParticle* nextTarget() const {
        // The pool follows the game's class and its current state. In a CarbonWaterGame every
        // state other than FIRE_AT_CO2 selects the water molecules, so callers stop asking once
        // firing is over.
        std::vector<std::shared_ptr<SynthesisParticle>> pool;
        if (const auto* cw = dynamic_cast<const CarbonWaterGame*>(game.get()))
            pool = game->currentState() == MG::FIRE_AT_CO2 ? cw->co2Pool() : cw->h2oPool();
        if (const auto* tg = dynamic_cast<const TearGasGame*>(game.get())) {
            // A methanol molecule whose art shows any frame but UNMARKED is passed over, so no
            // shot is spent on it.
            for (const auto& m : tg->methanolPool())
                if (m->asset() && m->asset()->currentFrame() == TearGasGame::UNMARKED) pool.push_back(m);
        }
        // The one nearest the launcher is the surest hit.
        const platform::Point from = RecipeDriver::launcher(*game);
        const SynthesisParticle* best = nullptr;
        double bestD = 1e18;
        for (const auto& m : pool) {
            // Hidden molecules and those near the field's edges are not aimed at: one at x 30 is
            // skipped even if it is the nearest. The shot is led along the drift, so a target
            // close to the edge could be gone before the shot meets it.
            if (!m->visible() || m->x() < 40 || m->x() > 660 || m->y() < 60 || m->y() > 540) continue;
            const double d = std::hypot(m->x() - from.x, m->y() - from.y);
            if (d < bestD) bestD = d, best = m.get();
        }
        // Null means nothing can be shot at now; shootUntil then runs one frame and asks again.
        // The raw pointer is used only to work out the aim, before the next frame runs.
        return best;
    }

    SynthesisLever& recipeLever() { return *game->synthLever(); }
    // The condition is tested before each frame and once more after the last, so a condition that
    // already holds costs no frame and one met by the final frame still counts.
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) runtime->runFrame();
        return done();
    }

    bool firing() const {
        const int s = game->currentState();
        return s == MG::FIRE_AT_CO2 || s == MG::FIRE_AT_H2O || s == MG::FIRE_AT_METHANOL;
    }
    // One call covers consecutive firing states: glucose passes from CO2 to H2O inside it, since
    // firing() stays true for both. It returns false if the driver's default frame limit runs out
    // first.
    bool shootAll() {
        return driver->shootUntil(*game, [this] { return nextTarget(); }, [this] { return !firing(); });
    }

};

// --- whole plays ------------------------------------------------------------------------------

struct Play {
    const char* type;
    std::vector<int> states;
    // A pointer to member, so the one test body can read a different save counter for each recipe.
    std::uint32_t QuarnelGameSave::*counter;
    // GoogleTest finds this by argument-dependent lookup and prints the recipe's name for the
    // parameter.
    friend void PrintTo(const Play& p, std::ostream* os) { *os << p.type; }
};

class RecipePlay : public RecipeTest, public ::testing::WithParamInterface<Play> {};

TEST_P(RecipePlay, FromTheFirstShotToTheLeverEveryZoneFillsAndNoAtomIsLeftOver) {
    const Play& play = GetParam();
    MiniGame& g = choose(play.type);
    ASSERT_TRUE(game);
    EXPECT_EQ(g.states(), play.states);
    // Read before any shot is fired, so the play is counted on starting the recipe, not on
    // finishing it.
    EXPECT_EQ(Global::currentProfile.get()->*play.counter, 1u) << "counted at the start";
    EXPECT_EQ(controller().getGameType(), play.type);

    // Every state is entered in list order, one at a time.
    std::vector<int> seen{g.currentStateIndex()};
    // Samples the state index once per tick and records only changes. A state entered and left
    // between two samples would be missing from the list and fail the comparison at the end.
    runtime->subscribeTick(platform::ListenerKey::tagged(this, 1), [&] {
        if (game && game->currentStateIndex() != seen.back()) seen.push_back(game->currentStateIndex());
    });

    std::vector<std::shared_ptr<Template>> templates{g.currentTemplate};
    const bool shot = shootAll();
    // The details are gathered before the ASSERT below, since that leaves the test body at once.
    if (!shot) {
        screenshot("synthesis", "stuck-firing");
        if (const auto* cw = dynamic_cast<const CarbonWaterGame*>(&g))
            for (const auto& m : cw->co2Pool()) ADD_FAILURE() << "co2 " << m->visible() << " " << m->x() << "," << m->y() << " " << m->dx << "," << m->dy;
    }
    ASSERT_TRUE(shot) << "still firing in state " << g.currentState();
    if (g.currentState() == MG::CARBON_CONSTRUCTION_STATE && play.type == std::string("GLUCOSE"))
        screenshot("synthesis", "glucose-build");
    ASSERT_TRUE(g.currentTemplate);
    // Methanol is built from two templates in turn, while currentTemplate names one at a time.
    // Both are taken before building so that the zones of each are checked.
    if (auto* m = dynamic_cast<MethanolGame*>(&g)) templates = {m->firstTemplate(), m->secondTemplate()};
    else templates = {g.currentTemplate};
    // The zone lists are let go with the game; a count of them is kept now.
    std::vector<std::vector<std::shared_ptr<DropZone>>> zones;
    // Copying a list copies its shared pointers, so each zone's isOpen can still be read after the
    // game drops its own lists.
    for (const auto& t : templates) zones.push_back(t->dropZones());

    // The limit counts passes, each either one drop or one idle frame. Methanol's four
    // construction states fit in a single call, because build looks only at the kind of state.
    const bool built = driver->build(g, 120);
    if (!built) {
        screenshot("synthesis", "stuck");
        for (const auto& list : zones)
            for (const auto& z : list)
                if (z->isOpen) ADD_FAILURE() << "open: " << z->asset()->name();
        for (const auto& p : g.activeParticles())
            if (const auto* a = dynamic_cast<const Atom*>(p.get()))
                ADD_FAILURE() << a->atomType << " at " << a->x() << "," << a->y() << " active " << a->isActive
                              << " floating " << a->isFloating << " art " << a->asset()->visible();
    }
    ASSERT_TRUE(built) << "still building in state " << g.currentState();
    // build returns true on any state that is not a construction state, so the end state is
    // checked separately.
    EXPECT_EQ(g.currentState(), MG::END_STATE);
    if (play.type == std::string("TEAR GAS")) screenshot("synthesis", "teargas-built");
    for (const auto& list : zones)
        for (const auto& z : list) {
            EXPECT_FALSE(z->isOpen) << z->asset()->name() << " stays open";
        }
    for (const auto& p : g.activeParticles()) {
        const auto* atom = dynamic_cast<const Atom*>(p.get());
        if (!atom || !atom->isActive || atom->atomType.empty()) continue;
        EXPECT_FALSE(atom->asset()->visible()) << "a " << atom->atomType << " atom is left over";
    }
    if (const auto* cw = dynamic_cast<const CarbonWaterGame*>(&g)) {
        EXPECT_TRUE(cw->carbonPool().empty());
        EXPECT_TRUE(cw->hydrogenPool().empty());
    }

    ASSERT_TRUE(runUntil([this] { return controller().isLeverShown(); }, 80));
    runtime->unsubscribeTick(platform::ListenerKey::tagged(this, 1));
    // Construction entered the first state after INIT_STATE.
    std::vector<int> expected(play.states.size() - 1);
    // Indices are compared, not state values, because methanol visits both construction states
    // twice. Glucose lists 6 states, so 1 to 5 is expected; methanol lists 8, so 1 to 7.
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i + 1);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(recipeLever().gameType(), play.type);
    EXPECT_EQ(zov(), GameStrings::lookup("BIOBOT_HOW_MUCH"));
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, RecipePlay,
    ::testing::Values(
        Play{"GLUCOSE",
             {MG::INIT_STATE, MG::FIRE_AT_CO2, MG::FIRE_AT_H2O, MG::CARBON_CONSTRUCTION_STATE,
              MG::ATOM_CONSTRUCTION_STATE, MG::END_STATE},
             &QuarnelGameSave::glucosePlayed},
        Play{"METHANOL",
             {MG::INIT_STATE, MG::FIRE_AT_CO2, MG::FIRE_AT_H2O, MG::CARBON_CONSTRUCTION_STATE,
              MG::ATOM_CONSTRUCTION_STATE, MG::CARBON_CONSTRUCTION_STATE, MG::ATOM_CONSTRUCTION_STATE,
              MG::END_STATE},
             &QuarnelGameSave::methanolPlayed},
        Play{"TEAR GAS",
             {MG::INIT_STATE, MG::FIRE_AT_METHANOL, MG::CARBON_CONSTRUCTION_STATE, MG::ATOM_CONSTRUCTION_STATE,
              MG::END_STATE},
             &QuarnelGameSave::teargasPlayed}),
    [](const auto& info) {
        std::string n = info.param.type;
        // GoogleTest allows no spaces in parameter names, so "TEAR GAS" becomes "TEARGAS".
        n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
        return n;
    });

// --- a molecule shot apart -----------------------------------------------------------------

// Water molecules enter after the game's own tick has subscribed, so the hit
// test takes one off the screen before its step's turn in the same frame. That
// step must not run: from (0, 0) a molecule heading left would be outside,
// re-enter hidden and take a side's turn from the molecules still in play.
TEST_F(RecipeTest, AWaterMoleculeShotApartStaysHiddenAndStillAndTakesNoSpawnTurn) {
    MiniGame& g = choose("GLUCOSE");
    ASSERT_TRUE(game);
    const auto& water = dynamic_cast<const CarbonWaterGame&>(g).h2oPool();
    // shootAll would not stop here, as it carries on through the water state; this ends as soon as
    // the CO2 state is left.
    ASSERT_TRUE(driver->shootUntil(
        g, [this] { return nextTarget(); }, [&] { return g.currentState() != MG::FIRE_AT_CO2; }));
    ASSERT_EQ(g.currentState(), MG::FIRE_AT_H2O);

    // The nearest molecule that came in from the right, well away from the launcher.
    const auto fromTheRight = [&]() -> const SynthesisParticle* {
        // A negative dx means the molecule is heading left, so it entered from the right. Among
        // those inside the box, the smallest y wins.
        const SynthesisParticle* best = nullptr;
        for (const auto& m : water)
            if (m->visible() && m->dx < 0 && m->x() > 60 && m->x() < 640 && m->y() > 150 && m->y() < 540 &&
                (!best || m->y() < best->y()))
                best = m.get();
        return best;
    };
    std::shared_ptr<SynthesisParticle> hit;
    bool sideBefore = false;
    int reentered = 0;
    for (int tries = 0; tries < 400 && !hit; ++tries) {
        const SynthesisParticle* target = fromTheRight();
        if (!target) {
            runtime->runFrame();
            continue;
        }
        driver->shootAt(g, *target);
        for (int i = 0; i < 60 && !hit && RecipeDriver::inFlight(g) > 0; ++i) {
            // Visibility and heading are noted before the frame, so a molecule shown before and
            // hidden after can be recognised as the hit, with the heading it had. sideBefore is
            // refreshed each time too, and so ends up holding the side from just before the hit's
            // frame.
            std::vector<bool> shown;
            std::vector<double> heading;
            for (const auto& m : water) shown.push_back(m->visible()), heading.push_back(m->dx);
            sideBefore = g.startOnRight();
            runtime->runFrame();
            for (std::size_t k = 0; k < water.size(); ++k) {
                if (!shown[k] || water[k]->visible()) continue;
                ASSERT_LT(heading[k], 0) << "the shot took a molecule heading right";
                hit = water[k];
            }
        }
    }
    ASSERT_TRUE(hit) << "no water molecule from the right was hit";
    // Any other molecule that re-entered in the hit's frame stands at a side.
    for (const auto& m : water)
        if (m != hit && m->visible() && (m->x() == MG::START_LEFT || m->x() == MG::START_RIGHT)) ++reentered;
    // Each re-entry flips the side, so only an odd count changes it. With sideBefore true and one
    // re-entry, true != true gives false, the flipped side. A turn taken by the shot molecule
    // would add one more flip and break the equality.
    EXPECT_EQ(g.startOnRight(), sideBefore != (reentered % 2 == 1)) << "the shot molecule took a spawn turn";

    // The checks come before runFrame, so pass 0 looks at the hit's own frame and later passes at
    // the frames after it.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(hit->visible());
        EXPECT_EQ(hit->x(), 0) << "frame " << frame;
        EXPECT_EQ(hit->y(), 0) << "frame " << frame;
        EXPECT_FALSE(hit->isStepRegistered()) << "frame " << frame;
        // Stops at the first failure, so a molecule that starts moving is not reported again for
        // each remaining frame.
        if (HasFailure()) break;
        runtime->runFrame();
    }
}

}  // namespace
}  // namespace game::testing
