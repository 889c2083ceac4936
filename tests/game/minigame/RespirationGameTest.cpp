// The respiration minigame: the drifting glucose and its twelve places, the
// oxygen atoms that fly to them, the hits, and the whole game from the
// warning box's button to the labyrinth's fresh respiration clock.

#include "game/labyrinth/Sfx.hpp"
#include "game/minigame/MinigameWorld.hpp"
#include "game/minigame/RespirationGame.hpp"
#include "game/minigame/RespirationGlucose.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/SimpleButton.hpp"

namespace game::testing {
namespace {

// Checks the respiration game at two levels. The drift and node tests build a glucose alone on a
// plain box and call its tick by hand, so positions come out exact; the others open the real game
// through the controller, then step one atom or run whole frames. game() and glucose() look their
// objects up through the controller on each call, so open() has to come first and neither may be
// used once the game has ended. Shots are placed rather than aimed, which keeps the hit tests
// independent of projectile flight.
class RespirationGameTest : public MinigameWorld {
  protected:
    RespirationGame& game() { return *controller().respirationGame(); }
    RespirationGlucose& glucose() { return *game().glucose(); }
    std::shared_ptr<RespirationGame> open() {
        controller().showSynthesisGame(false, false, false, true);
        return controller().respirationGame();
    }
    // A shot held still over the glucose's middle; it has been fired, not flying on.
    std::shared_ptr<Projectile> shotOverGlucose(std::size_t index, double offsetX = 0) {
        // The bounds are taken in the game's coordinates at the moment of the call, because the
        // glucose drifts between hits and a middle kept from an earlier frame would be out of
        // date.
        const auto& p = game().projectiles()[index];
        const platform::Rect b = glucose().getBounds(&game());
        p->setPosition(b.x + b.width / 2 + offsetX, b.y + b.height / 2);
        p->setVisible(true);
        return p;
    }
    // A press makes the game's per-tick hit test run.
    void startAiming() { pressAt(355, 300); }
    // The filled rectangle gives the clip bounds of w by h, so the expected positions do not
    // depend on the library's art.
    static std::shared_ptr<platform::Clip> box(double w, double h) {
        auto art = platform::make<platform::Clip>();
        art->graphics().beginFill(0xFFFFFF);
        art->graphics().drawRect(0, 0, w, h);
        art->graphics().endFill();
        return art;
    }
};

TEST_F(RespirationGameTest, TheGlucoseDriftsDiagonallyAndTurnsAtItsBox) {
    auto held = platform::make<RespirationGlucose>(nullptr, box(150, 60));
    RespirationGlucose& g = *held;
    g.init();
    // Off the frame step, the glucose moves only through the onEnterFrame calls below, one tick
    // each.
    g.unregisterStep();
    EXPECT_EQ(g.x(), 150);
    EXPECT_EQ(g.y(), 100);
    g.onEnterFrame();
    EXPECT_EQ(g.x(), 151);
    EXPECT_EQ(g.y(), 101);
    for (int tick = 2; tick <= 301; ++tick) {
        g.onEnterFrame();
        // x starts at 150 and gains 1 a tick, so tick 200 reaches 350 with dx still 1. Tick 201
        // flips dx and leaves x where it is. The y axis does the same at 400, reached on tick 300
        // and turned on 301.
        if (tick == 200) {
            EXPECT_EQ(g.dx, 1);
        }
        if (tick == 201) {
            EXPECT_EQ(g.x(), 350);
            EXPECT_EQ(g.dx, -1);
        }
        if (tick == 300) {
            EXPECT_EQ(g.dy, 1);
        }
    }
    EXPECT_EQ(g.y(), 400);
    EXPECT_EQ(g.dy, -1);
    // Ticks 202 to 301 each take 1 off x: 350 - 100 = 250.
    EXPECT_EQ(g.x(), 250);
}

TEST_F(RespirationGameTest, NodesAreSpacedFromTheArtsSize) {
    auto held = platform::make<RespirationGlucose>(nullptr, box(150, 60));
    RespirationGlucose& g = *held;
    g.init();
    g.unregisterStep();
    // init leaves the glucose at (150, 100); moved to the origin, its attach points read as plain
    // offsets.
    g.setPosition(0, 0);
    EXPECT_EQ(g.nodeDistance(), 14);
    ASSERT_EQ(g.glucoseNodes().size(), 12u);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const platform::Point p = g.attachPoint(*g.glucoseNodes()[static_cast<std::size_t>(k)]);
        // Nodes 0 to 5 run along the top and 6 to 11 along the bottom, two node distances apart.
        // Node 8, for example, has 8 % 6 = 2, so it lies at (56, 67).
        EXPECT_EQ(p.x, 28 * (k % 6));
        EXPECT_EQ(p.y, k < 6 ? -14 : 67);
        EXPECT_EQ(g.glucoseNodes()[static_cast<std::size_t>(k)]->parent(), g.asset().get());
    }
}

TEST_F(RespirationGameTest, AnAtomClosesInFivePixelsATickAndSitsOnItsAttachPoint) {
    open();
    glucose().unregisterStep();  // held still
    auto& node = *glucose().glucoseNodes()[3];
    const platform::Point target = glucose().attachPoint(node);
    auto atom = game().oxygenAtoms()[0];
    // Starting level with the target keeps the flight on the x axis, so each step shows as a plain
    // 5 pixels.
    atom->setPosition(target.x - 100, target.y);
    atom->setVisible(true);
    glucose().giveAtomNode(*atom);
    ASSERT_EQ(atom->node(), glucose().glucoseNodes()[0].get()) << "the first free node";
    // Send it to node 3 instead, as the test's target.
    atom->setNode(node);
    int ticks = 0;
    // The cap of 40 ends the loop if the atom never arrives.
    while (atom->isSeeking() && ticks < 40) {
        atom->onEnterFrame();
        ++ticks;
        // Once attached, the atom is a child of the node and its x is no longer in the game's
        // coordinates, so the distance is checked only while it seeks.
        if (atom->isSeeking()) {
            EXPECT_EQ(atom->x(), target.x - 100 + 5 * ticks);
        }
    }
    // 17 steps bring it within 15 pixels; the tick after marks it in range and attaches it.
    EXPECT_EQ(ticks, 18);
    EXPECT_EQ(atom->parent(), &node);
    EXPECT_FALSE(node.isOpen());
    // The atom and the target now have different parents, so they are compared on the stage.
    const platform::Point onStage = atom->localToGlobal({0, 0});
    const platform::Point expected = game().localToGlobal(target);
    EXPECT_NEAR(onStage.x, expected.x, 1e-9);
    EXPECT_NEAR(onStage.y, expected.y, 1e-9);
    // From now on it moves with the glucose.
    glucose().setX(glucose().x() + 30);
    EXPECT_NEAR(atom->localToGlobal({0, 0}).x, expected.x + 30, 1e-9);
}

TEST_F(RespirationGameTest, EachHitSendsTheNextPairToTheNextTwoNodesOneHitATick) {
    open();
    startAiming();
    const auto first = shotOverGlucose(0);
    const auto second = shotOverGlucose(1, 10);
    // Read before the frame runs, as the new pair is expected 15 pixels to either side of the shot
    // that hit.
    const double px = first->x(), py = first->y();
    runtime->runFrame();
    const auto& atoms = game().oxygenAtoms();
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(second->visible()) << "the second shot waits for the next tick";
    ASSERT_TRUE(atoms[0]->visible() && atoms[1]->visible());
    EXPECT_FALSE(atoms[2]->visible());
    EXPECT_EQ(atoms[0]->x(), px + 15);
    EXPECT_EQ(atoms[0]->y(), py);
    EXPECT_EQ(atoms[1]->x(), px - 15);
    EXPECT_EQ(atoms[0]->node(), glucose().glucoseNodes()[0].get());
    EXPECT_EQ(atoms[1]->node(), glucose().glucoseNodes()[1].get());
    runtime->runFrame();
    EXPECT_FALSE(second->visible());
    EXPECT_TRUE(atoms[2]->visible() && atoms[3]->visible());
    // Nodes 0 and 1 already went to the first pair, so the second hit hands out the next two.
    EXPECT_EQ(atoms[2]->node(), glucose().glucoseNodes()[2].get());
    EXPECT_EQ(atoms[3]->node(), glucose().glucoseNodes()[3].get());
}

TEST_F(RespirationGameTest, SixHitsEndFiringAndTheLastArrivalEndsTheGameWithAFreshClock) {
    ASSERT_EQ(hud().getGameState(), UserInterface::PLAYING);
    player->addAmmo("METHANOL", 7);
    const std::uint32_t played = Global::currentProfile ? Global::currentProfile->respirationPlayed : 0;
    // Held weakly, so that the test itself does not keep the game alive and spoil the expiry check
    // at the end.
    std::weak_ptr<RespirationGame> weak = open();
    // It cannot be left early: no back button, the pause button disabled.
    EXPECT_EQ(hud().getGameState(), UserInterface::SYNTH_RESPIRATION);
    EXPECT_FALSE(hud().backBtn()->visible());
    EXPECT_EQ(hud().pauseBtn()->currentFrameLabel(), "disabled");
    EXPECT_EQ(zov(), GameStrings::lookup("RESPIRATION_INSTRUCTIONS0"));
    if (Global::currentProfile) {
        EXPECT_EQ(Global::currentProfile->respirationPlayed, played + 1);
    }
    startAiming();
    // Each hit uses another projectile and its own frame, since a tick takes one hit. Six hits at
    // two atoms each fill the twelve nodes.
    for (std::size_t hit = 0; hit < 6; ++hit) {
        shotOverGlucose(hit);
        runtime->runFrame();
    }
    EXPECT_TRUE(game().checkIfOVectorVisible());
    EXPECT_FALSE(game().firingPoint());
    EXPECT_FALSE(game().firingLine());
    shootAt(355, 300);
    for (const auto& p : game().projectiles()) {
        EXPECT_FALSE(p->visible()) << "presses fire nothing";
    }
    // Let the clock run on a little before the game ends, to see it start again.
    static_cast<platform::ManualClock&>(runtime->clock()).advanceMs(5000);
    ASSERT_TRUE(controller().hasSynthGameStarted());
    int frames = 0;
    // These flags latch, because either clip may be visible for only some of the frames.
    bool pulseSeen = false, respirationSeen = false;
    while (controller().hasSynthGameStarted() && frames < 400) {
        runtime->runFrame();
        ++frames;
        // The strong reference ends with this block; held across runFrame, it would keep the game
        // from being destroyed.
        if (auto g = weak.lock()) {
            pulseSeen = pulseSeen || (g->pulseFlash() && g->pulseFlash()->visible());
            respirationSeen = respirationSeen || (g->respirationAnimation() && g->respirationAnimation()->visible());
        }
    }
    EXPECT_TRUE(pulseSeen);
    EXPECT_TRUE(respirationSeen);
    EXPECT_FALSE(controller().hasSynthGameStarted());
    EXPECT_TRUE(weak.expired()) << "the game took itself down from inside its own step";
    EXPECT_FALSE(windowHoldsSynthesis());
    EXPECT_FALSE(player->getIsPlayingSythGame());
    EXPECT_FALSE(Global::game->getIsGamePaused());
    EXPECT_TRUE(player->isTrackingRespiration());
    EXPECT_EQ(player->getPercentRespFail(), 0);
    EXPECT_EQ(player->numGlucose(), 0);
    EXPECT_EQ(player->numMethanol(), 7);
    EXPECT_EQ(hud().getGameState(), UserInterface::PLAYING);
}

}  // namespace
}  // namespace game::testing
