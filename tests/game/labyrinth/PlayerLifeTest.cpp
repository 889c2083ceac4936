/*
 * Checks what stops the player's robot, what kills it and how it comes back: barriers and solid
 * map areas, the respiration clock with its light, and the death that ends in a level reset. Most
 * tests build a robot for a level, set its facing, velocity or ammunition, run one step and
 * compare box and position with the start. Time is moved by advancing the manual clock, and its
 * effect shows after the next doUpdate. The entity and barrier lists are static, so they are
 * emptied between cases or at the end where a test fills them again and again.
 */
#include <gtest/gtest.h>

#include "game/core/UserInterface.hpp"
#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "platform/art/Clip.hpp"
#include "platform/display/SimpleButton.hpp"

namespace game::testing {
namespace {

using D = Actor;

class PlayerLifeTest : public RobotWorld {
  protected:
    // The robot's box (29 x 26) at world left 100, top 100: right 129, bottom 126, centre (114, 113).
    std::string light() const {
        // A child that is missing or is no clip gives a null pointer and so an empty label, which
        // fails the comparison instead of crashing the test.
        auto ind = std::dynamic_pointer_cast<platform::Clip>(
            Global::game->userInterface()->getUIasset()->getChildByName("respInd"));
        return ind ? ind->currentLabel() : "";
    }
};

TEST_F(PlayerLifeTest, BarriersForbidTheirDirectionAndPushOut) {
    // A floor at 120 cuts the box 6 above its bottom at 126, so the push is -6. The right wall at
    // 127 lies 2 inside the right edge, yet the push is -1: the edge ends at 128, still over the
    // wall, so the next check finds the contact again and keeps the robot stopped. A barrier on
    // the far side of the box, or one at odds with its marked direction, does nothing.
    const struct {
        const char* what;
        double x1, y1, x2, y2;
        const char* direction;
        std::uint32_t facing;
        std::uint32_t forbidden;  // 4: none
        double pushX, pushY;
    } cases[] = {
        {"left edge on a right wall", 100, 90, 100, 140, "RightWall", D::DIRECTION_RIGHT, 4, 0, 0},
        {"a left wall at the right side", 128, 90, 128, 140, "LeftWall", D::DIRECTION_LEFT, D::DIRECTION_LEFT,
         0, 0},
        {"a floor passed moving up", 90, 113, 140, 113, "Floor", D::DIRECTION_UP, 4, 0, 0},
        {"a floor under the bottom edge facing down", 90, 126, 140, 126, "Floor", D::DIRECTION_DOWN,
         D::DIRECTION_DOWN, 0, 0},
        {"a floor through the box pushes it up", 90, 120, 140, 120, "Floor", D::DIRECTION_DOWN,
         D::DIRECTION_DOWN, 0, -6},
        {"a wall ending on the top edge", 120, 60, 120, 100, "RightWall", D::DIRECTION_RIGHT, 4, 0, 0},
        {"two pixels into a right wall", 127, 90, 127, 140, "RightWall", D::DIRECTION_RIGHT,
         D::DIRECTION_RIGHT, -1, 0},
        {"a ceiling above the top edge", 90, 100, 140, 100, "Ceiling", D::DIRECTION_UP, D::DIRECTION_UP, 0,
         0},
        {"a vertical wall marked as ceiling", 120, 90, 120, 140, "Ceiling", D::DIRECTION_UP, 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = makePlayer(1);
        p->face(c.facing);
        Game::s_vectorMapAr = {barrier(c.x1, c.y1, c.x2, c.y2, c.direction)};
        p->checkWorldCollision(Game::s_vectorMapAr);
        for (std::uint32_t d = 0; d < 4; ++d) {
            // The loop covers directions 0 to 3, so a forbidden value of 4 matches none and
            // expects all four to stay open.
            EXPECT_EQ(p->canMoveInDirection(d), d != c.forbidden) << d;
        }
        EXPECT_EQ(p->worldLeft() - BOX_LEFT, c.pushX);
        EXPECT_EQ(p->worldTop() - BOX_TOP, c.pushY);
        EXPECT_EQ(p->x() - START_X, c.pushX) << "the drawn position moves with the box";
        // Pushed out, it stays stopped there without further push.
        p->checkWorldCollision(Game::s_vectorMapAr);
        EXPECT_EQ(p->worldLeft() - BOX_LEFT, c.pushX);
        EXPECT_EQ(p->canMoveInDirection(c.facing), c.forbidden != c.facing);
        // Drops this case's robot from the static list before the next one is built.
        Actor::ENTITIES.clear();
    }
    Game::s_vectorMapAr.clear();
}

TEST_F(PlayerLifeTest, ABlockingBarrierEndsABoost) {
    auto p = makePlayer(1);
    p->face(D::DIRECTION_RIGHT);
    p->addAmmo("METHANOL", 1);
    p->pressMethanol();
    ASSERT_TRUE(p->isBoosting());
    // The same wall two pixels inside the box as in the table above, which is known to forbid the
    // right.
    Game::s_vectorMapAr = {barrier(127, 90, 127, 140, "RightWall")};
    p->checkWorldCollision(Game::s_vectorMapAr);
    EXPECT_FALSE(p->isBoosting());
    EXPECT_EQ(p->getVX(), 0);
    Game::s_vectorMapAr.clear();
}

TEST_F(PlayerLifeTest, WallCorrectionSlidesPastCornersAndBacksOffFromWalls) {
    // The two corners of the leading edge are tested, here (129, 100) and (129, 126). One solid
    // corner moves the robot back 2 and 4 sideways, away from the corner. Two mean a wall, and the
    // robot backs off by 4, or by 8 when boosting, which also ends the boost. A single corner
    // leaves the boost running.
    const struct {
        const char* what;
        std::vector<platform::Rect> solid;
        bool boosting;
        double dx, dy;
        bool boostAfter;
    } cases[] = {
        {"no corner", {}, false, 0, 0, false},
        {"the top corner", {{129, 95, 10, 10}}, false, -2, 4, false},
        {"the bottom corner", {{129, 124, 10, 10}}, false, -2, -4, false},
        {"both corners", {{129, 80, 10, 60}}, false, -4, 0, false},
        {"both corners while boosting", {{129, 80, 10, 60}}, true, -8, 0, false},
        {"one corner while boosting", {{129, 124, 10, 10}}, true, -2, -4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        collisionMap(300, 300, c.solid);
        auto p = makePlayer(1);
        p->face(D::DIRECTION_RIGHT);
        if (c.boosting) {
            // The boost brings its own velocity, so none is set in this branch; the other needs
            // one, because a robot at rest is not corrected.
            p->addAmmo("METHANOL", 1);
            p->pressMethanol();
        } else {
            p->setVelocity(4, 0);
        }
        p->handleWallCollision();
        EXPECT_EQ(p->worldLeft() - BOX_LEFT, c.dx);
        EXPECT_EQ(p->worldTop() - BOX_TOP, c.dy);
        EXPECT_EQ(p->x() - START_X, c.dx);
        EXPECT_EQ(p->isBoosting(), c.boostAfter);
        Actor::ENTITIES.clear();
    }
    // Standing still corrects nothing, and moving up probes the top edge.
    collisionMap(300, 300, {{90, 95, 12, 6}});
    auto p = makePlayer(1);
    p->face(D::DIRECTION_UP);
    p->handleWallCollision();
    EXPECT_EQ(p->worldLeft(), BOX_LEFT);
    // The solid patch runs from 90 to 102 across and 95 to 101 down, so it covers the top left
    // corner at (100, 100) and not the top right. The robot moves 4 to the right and 2 back down.
    p->setVelocity(0, -4);
    p->handleWallCollision();
    EXPECT_EQ(p->worldLeft() - BOX_LEFT, 4);
    EXPECT_EQ(p->worldTop() - BOX_TOP, 2);
}

TEST_F(PlayerLifeTest, RespirationClockCountsUnpausedTimeOnly) {
    auto q = makePlayer(5);
    q->addAmmo("GLUCOSE", 1);
    q->startRespTimer();
    auto& clock = static_cast<platform::ManualClock&>(runtime->clock());
    // One millisecond short of the limit, which gives 119999 of 120000. The percentage is cut to
    // 99, not rounded up to 100.
    clock.advanceMs(Player::RESP_FAIL_TIME - 1);
    q->doUpdate(0);
    EXPECT_EQ(q->elapsedTime(), 119999);
    EXPECT_FALSE(Game::s_pWarningBox->isShown());
    EXPECT_EQ(light(), "yellow") << "99 % is not yet red";

    // A pause of a minute does not count.
    Global::game->pauseBackgroundGame();
    // The clock itself runs on during the pause; the robot's elapsed time must leave this minute
    // out.
    clock.advanceMs(60000);
    Global::game->unpauseBackgroundGame();
    q->doUpdate(0);
    EXPECT_EQ(q->elapsedTime(), 119999);

    // A boost postpones the failure to the update after it ends.
    q->addAmmo("METHANOL", 1);
    q->pressMethanol();
    // The limit is now reached exactly, but the running boost holds the failure back.
    clock.advanceMs(1);
    q->doUpdate(0);
    EXPECT_EQ(q->elapsedTime(), 120000);
    EXPECT_FALSE(Game::s_pWarningBox->isShown());
    q->stopBoosting();
    q->doUpdate(0);
    EXPECT_TRUE(Game::s_pWarningBox->isShown());
    EXPECT_FALSE(Game::s_pWarningBox->isFatal()) << "glucose pays for the breath";
    EXPECT_EQ(q->numGlucose(), 0);
    EXPECT_FALSE(q->isTrackingRespiration());
    // The robot counts as dead while the box is up, even though the box is not fatal.
    EXPECT_TRUE(q->isPlayerDead());
    EXPECT_TRUE(Global::game->getIsGamePaused());
    EXPECT_TRUE(playing(Sfx::SFX_FAIL));
}

TEST_F(PlayerLifeTest, RespirationFailureWithoutGlucoseIsFatal) {
    auto p = makePlayer(4);
    // Called directly, without the clock. No glucose has been added, so there is nothing to pay
    // with.
    p->respFailure();
    EXPECT_TRUE(Game::s_pWarningBox->isShown());
    EXPECT_TRUE(Game::s_pWarningBox->isFatal());
    EXPECT_EQ(Game::s_pWarningBox->helpText()->text(), GameStrings::lookup("TMAZE_DIE_HUNGER"));
}

TEST_F(PlayerLifeTest, TheLightFollowsThePercentUsed) {
    // The percentage is whole: 78000 of 120000 is 65 and still green, 79200 is 66 and turns
    // yellow. Level 3 reads 50 with no time passed, and level 2 stays at 0 although 90000 would
    // make 75 on a running clock.
    const struct {
        int level;
        double elapsedMs;
        int percent;
        const char* light;
    } cases[] = {
        {4, 78000, 65, "green"}, {4, 79200, 66, "yellow"}, {4, 120000 - 1, 99, "yellow"},
        {3, 0, 50, "green"},     {2, 90000, 0, "green"},
    };
    auto& clock = static_cast<platform::ManualClock&>(runtime->clock());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        auto p = makePlayer(c.level);
        p->startRespTimer();
        clock.advanceMs(c.elapsedMs);
        p->doUpdate(0);
        EXPECT_EQ(p->getPercentRespFail(), c.percent);
        EXPECT_EQ(light(), c.light);
        Actor::ENTITIES.clear();
    }
    auto p = makePlayer(4);
    p->startRespTimer();
    clock.advanceMs(Player::RESP_FAIL_TIME);
    p->addAmmo("METHANOL", 1);
    // The boost keeps the failure away, so the light can be seen at the full 100 percent.
    p->pressMethanol();
    p->doUpdate(0);
    EXPECT_EQ(light(), "red");
}

TEST_F(PlayerLifeTest, DeathLastsEightyUpdatesThenTheLevelResets) {
    for (int level : {2, 5}) {
        SCOPED_TRACE(level);
        // With this mode on, the reset refills methanol to 99 in place of 0.
        Global::game->userInterface()->methanolMode = level == 5;
        auto p = makePlayer(level);
        p->addAmmo("GLUCOSE", 3);
        p->incGold(20);
        p->setPosition(START_X + 40, START_Y);
        // The box is shifted by the same 40 as the position, to keep the two in step.
        p->boundingBox().x += 40;
        p->face(D::DIRECTION_LEFT);
        // The clock is stopped beforehand, so that a running clock at the end can only come from
        // the reset.
        p->stopRespTimer();
        p->kill();
        EXPECT_TRUE(p->isPlayerDead());
        EXPECT_EQ(p->action(), "Death");
        // One update fewer than the death lasts: 79 of 80. The update after the loop performs the
        // reset.
        for (int i = 0; i < Player::DEATH_FRAMES - 1; ++i) p->doUpdate(0);
        EXPECT_TRUE(p->m_hasDied) << "still dying after 79 updates";
        EXPECT_EQ(p->x(), START_X + 40);
        p->doUpdate(0);
        EXPECT_FALSE(p->isPlayerDead());
        EXPECT_EQ(p->x(), START_X);
        EXPECT_EQ(p->worldLeft(), BOX_LEFT);
        EXPECT_EQ(p->direction(), D::DIRECTION_DOWN);
        EXPECT_EQ(p->action(), "Idle");
        EXPECT_EQ(p->numGlucose(), 0);
        EXPECT_EQ(p->numMethanol(), level == 5 ? 99 : 0);
        EXPECT_EQ(p->numGold(), 0);
        EXPECT_EQ(p->isTrackingRespiration(), level == 5) << "the clock restarts only where it runs";
        EXPECT_EQ(p->elapsedTime(), 0);
        EXPECT_TRUE(Global::game->userInterface()->methanolIcon->visible()) << "the buttons are back";
        Actor::ENTITIES.clear();
    }
}

TEST_F(PlayerLifeTest, GodModeNeitherShowsABoxNorDies) {
    Global::game->userInterface()->godMode = true;
    auto p = makePlayer(6);
    p->addAmmo("GLUCOSE", 1);
    p->startRespTimer();
    p->respFailure();
    EXPECT_FALSE(Game::s_pWarningBox->isShown());
    // The failure still takes the glucose and stops the clock; god mode just leaves out the box
    // and the death.
    EXPECT_EQ(p->numGlucose(), 0);
    EXPECT_FALSE(p->isTrackingRespiration());
    p->kill();
    EXPECT_FALSE(p->isPlayerDead());
}

}  // namespace
}  // namespace game::testing
