// The respiration road on level 4, driven as a player drives it: the
// respiration clock runs out with a glucose in hand, the warning box's
// button leads into the respiration game, six shots of oxygen fill the
// glucose's twelve places, and the labyrinth comes back with a fresh clock.

#include <cmath>
#include <sstream>

#include "game/core/BootedGame.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "game/minigame/RespirationGame.hpp"
#include "game/minigame/RespirationGlucose.hpp"
#include "game/minigame/SynthesisGame.hpp"

namespace game::test {
namespace {

class RespirationRoad : public BootedGame {
  protected:
    static int atomsOut(const RespirationGame& g) {
        int n = 0;
        for (const auto& a : g.oxygenAtoms()) n += a->visible() ? 1 : 0;
        return n;
    }

    // A press and release at the stage point where the glucose will be when
    // a shot from the launcher gets there.
    static std::string shotAtGlucose(const RespirationGame& g) {
        const RespirationGlucose& glucose = *g.glucose();
        const platform::Rect b = glucose.getBounds(&g);
        double x = b.x + b.width / 2, y = b.y + b.height / 2;
        for (int i = 0; i < 3; ++i) {
            const double ticks = std::hypot(x - 355, y - 580) / MiniGame::PROJECTILE_SPEED;
            x = b.x + b.width / 2 + glucose.dx * ticks;
            y = b.y + b.height / 2 + glucose.dy * ticks;
        }
        const platform::Point s = g.localToGlobal({x, y});
        std::ostringstream out;
        out << "0 down " << s.x << " " << s.y << "\n1 up " << s.x << " " << s.y << "\n";
        return out.str();
    }
};

TEST_F(RespirationRoad, SixShotsOfOxygenLetTheRobotBreatheOnLevelFour) {
    enterLevelThroughTheBox(4, "BreathTester");
    Player& robot = *Game::s_player;
    robot.addAmmo("GLUCOSE", 1);
    const std::uint32_t played = Global::currentProfile->respirationPlayed;
    ASSERT_TRUE(robot.isTrackingRespiration());

    // Two minutes of play: the clock runs out and the glucose in hand is spent.
    static_cast<platform::ManualClock&>(runtime->clock()).advanceMs(Player::RESP_FAIL_TIME);
    ASSERT_TRUE(runUntil([] { return Game::s_pWarningBox->isShown(); }, 5));
    EXPECT_FALSE(Game::s_pWarningBox->isFatal());
    EXPECT_EQ(robot.numGlucose(), 0);
    screenshot("respiration/1-warning");

    const platform::Rect b = Game::s_pWarningBox->button()->getBounds(nullptr);
    std::ostringstream click;
    click << "0 click " << b.x + b.width / 2 << " " << b.y + b.height / 2 << "\n1 move 512 300\n";
    play(click.str());
    const std::weak_ptr<RespirationGame> weak = Game::s_pSynthesisGame->respirationGame();
    ASSERT_FALSE(weak.expired()) << "the button opens the respiration game";
    EXPECT_EQ(Global::currentProfile->respirationPlayed, played + 1);
    runFrames(20);
    screenshot("respiration/2-game");

    for (int hit = 1; hit <= 6; ++hit) {
        SCOPED_TRACE(hit);
        auto g = weak.lock();
        ASSERT_TRUE(g);
        play(shotAtGlucose(*g));
        ASSERT_TRUE(runUntil([&] { return atomsOut(*g) == 2 * hit; }, 90)) << "the shot missed";
        if (hit == 3) {
            runFrames(25);
            screenshot("respiration/3-half");
        }
    }
    ASSERT_TRUE(runUntil([&] { auto g = weak.lock(); return g && g->pulseFlash() && g->pulseFlash()->visible(); },
                         200))
        << "the last atoms never arrived";
    runFrames(4);
    screenshot("respiration/4-pulse");
    ASSERT_TRUE(runUntil(
        [&] {
            auto g = weak.lock();
            return g && g->respirationAnimation() && g->respirationAnimation()->visible();
        },
        60));
    runFrames(25);
    screenshot("respiration/5-respiration");

    ASSERT_TRUE(runUntil([] { return !Game::s_pSynthesisGame->hasSynthGameStarted(); }, 120));
    // The visibility pass shows the level's objects again on its next 135 ms round.
    runFrames(10);
    screenshot("respiration/6-labyrinth");
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(game().getIsGamePaused());
    EXPECT_FALSE(robot.getIsPlayingSythGame());
    EXPECT_FALSE(robot.isPlayerDead());
    EXPECT_TRUE(robot.isTrackingRespiration());
    EXPECT_LT(robot.elapsedTime(), 1000) << "a fresh clock";
    EXPECT_EQ(robot.numGlucose(), 0);
}

}  // namespace
}  // namespace game::test
