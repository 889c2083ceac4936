#pragma once
// The respiration road, driven as a player drives it: the respiration clock
// runs out with a glucose in hand, the warning box's button leads into the
// respiration game, six shots of oxygen fill the glucose's twelve places, and
// the labyrinth comes back with a fresh clock. Any fixture built on
// BootedGame can take the road, on any level from 4 on.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "game/core/BootedGame.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "game/minigame/RespirationGame.hpp"
#include "game/minigame/RespirationGlucose.hpp"
#include "game/minigame/SynthesisGame.hpp"

namespace game::test {

template <class Base>
class RespirationRoadOf : public Base {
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

    // From two minutes of play to the labyrinth again, a screenshot at each
    // stop: "warning", "game", "half", "pulse", "respiration", "labyrinth".
    void breathe(const std::function<void(const std::string&)>& shoot) {
        Player& robot = *Game::s_player;
        robot.addAmmo("GLUCOSE", 1);
        const std::uint32_t played = Global::currentProfile->respirationPlayed;
        ASSERT_TRUE(robot.isTrackingRespiration());

        // Two minutes of play: the clock runs out and the glucose in hand is spent.
        static_cast<platform::ManualClock&>(this->runtime->clock()).advanceMs(Player::RESP_FAIL_TIME);
        ASSERT_TRUE(this->runUntil([] { return Game::s_pWarningBox->isShown(); }, 5))
            << "elapsed " << robot.elapsedTime() << " paused " << this->game().getIsGamePaused() << " boosting "
            << robot.isBoosting() << " tracking " << robot.isTrackingRespiration();
        EXPECT_FALSE(Game::s_pWarningBox->isFatal());
        EXPECT_EQ(robot.numGlucose(), 0);
        shoot("warning");

        const platform::Rect b = Game::s_pWarningBox->button()->getBounds(nullptr);
        std::ostringstream click;
        click << "0 click " << b.x + b.width / 2 << " " << b.y + b.height / 2 << "\n1 move 512 300\n";
        this->play(click.str());
        const std::weak_ptr<RespirationGame> weak = Game::s_pSynthesisGame->respirationGame();
        ASSERT_FALSE(weak.expired()) << "the button opens the respiration game";
        EXPECT_EQ(Global::currentProfile->respirationPlayed, played + 1);
        this->runFrames(20);
        shoot("game");

        for (int hit = 1; hit <= 6; ++hit) {
            SCOPED_TRACE(hit);
            auto g = weak.lock();
            ASSERT_TRUE(g);
            this->play(shotAtGlucose(*g));
            ASSERT_TRUE(this->runUntil([&] { return atomsOut(*g) == 2 * hit; }, 90)) << "the shot missed";
            if (hit == 3) {
                this->runFrames(25);
                shoot("half");
            }
        }
        ASSERT_TRUE(this->runUntil(
            [&] { auto g = weak.lock(); return g && g->pulseFlash() && g->pulseFlash()->visible(); }, 200))
            << "the last atoms never arrived";
        this->runFrames(4);
        shoot("pulse");
        ASSERT_TRUE(this->runUntil(
            [&] {
                auto g = weak.lock();
                return g && g->respirationAnimation() && g->respirationAnimation()->visible();
            },
            60));
        this->runFrames(25);
        shoot("respiration");

        ASSERT_TRUE(this->runUntil([] { return !Game::s_pSynthesisGame->hasSynthGameStarted(); }, 120));
        // The visibility pass shows the level's objects again on its next 135 ms round.
        this->runFrames(10);
        shoot("labyrinth");
        EXPECT_TRUE(weak.expired());
        EXPECT_FALSE(this->game().getIsGamePaused());
        EXPECT_FALSE(robot.getIsPlayingSythGame());
        EXPECT_FALSE(robot.isPlayerDead());
        EXPECT_TRUE(robot.isTrackingRespiration());
        EXPECT_LT(robot.elapsedTime(), 1000) << "a fresh clock";
        EXPECT_EQ(robot.numGlucose(), 0);
    }
};

}  // namespace game::test
