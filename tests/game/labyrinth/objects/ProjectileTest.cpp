/*
 * Follows glucose cubes and tear gas clouds from firing through flight, rest and fading back to
 * their pools. The robot fires through its normal controls, the pool containers in Game supply the
 * projectile, and frames or time are then advanced until a timer or a wall ends the movement. A
 * projectile in use has a parent layer and exactly one camera entry; a retired one has neither and
 * is disabled. The tests look at the front of a container for the first shot, which relies on a
 * free slot there being used first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/labyrinth/RobotWorld.hpp"
#include "game/newCore/BaseGameLayers.hpp"
#include "platform/art/Clip.hpp"
#include "platform/runtime/Timer.hpp"
#include "tessik/display/BaseGame.hpp"

namespace game::testing {
namespace {

class ProjectileTest : public RobotWorld {
  protected:
    // Counts instead of testing for presence, so that an object entered twice shows up as 2.
    // Entries that are not node positions cast to null and are skipped.
    static int cameraEntries(const platform::Node* node) {
        return static_cast<int>(
            std::count_if(Actor::CAMERA_LIST.begin(), Actor::CAMERA_LIST.end(), [node](const auto& p) {
                const auto np = std::dynamic_pointer_cast<tessik::NodePosition>(p);
                return np && np->node().get() == node;
            }));
    }
    // A node without a parent is on no layer, so the result is false even if the layer itself is
    // missing and both pointers are null.
    static bool onLayer(const platform::Node& node, std::string_view layer) {
        return node.parent() && node.parent() == tessik::BaseGame::getLayer(layer).get();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->runFrame();
            step();
        }
    }
    // The offsets are measured from the centre of the robot's box: with the centre at 114, 113,
    // the call with 200, 0 aims at 314, 113. The button counts as held only while the throw is
    // aimed and sampled, and is released for the next throw.
    void throwAt(const std::shared_ptr<OpenPlayer>& p, double dx, double dy) {
        Game::MOUSE_PRESSED = true;
        p->pressGlucose();
        p->sampleInput(dx, dy);
        Game::MOUSE_PRESSED = false;
    }
};

TEST_F(ProjectileTest, ACubeThrownIntoAWallRestsAtTheWall) {
    // The wall covers x from 180 to 200 over the full height, between the robot and the point
    // aimed at, so the cube cannot reach its target.
    collisionMap(400, 300, {{180, 0, 20, 300}});
    auto p = makePlayer(1);
    p->addAmmo("GLUCOSE", 1);
    throwAt(p, 200, 0);
    const auto& cube = Game::s_glucoseContainer.front();
    ASSERT_TRUE(cube->isEnabled());
    EXPECT_EQ(p->numGlucose(), 0);
    EXPECT_TRUE(playing(Sfx::SFX_THROW));
    EXPECT_TRUE(onLayer(*cube, BaseGameLayers::NAME_BACKGROUND));
    EXPECT_EQ(cameraEntries(cube.get()), 1);
    // Thrown from 12 above the robot's box centre (114, 113), toward (314, 113).
    EXPECT_EQ(cube->boundingBox().x, 114);
    EXPECT_EQ(cube->boundingBox().y, 101);
    frames(30);
    EXPECT_TRUE(cube->isAtDestination());
    EXPECT_TRUE(cube->isResting());
    // The cube stops when its right edge has reached the wall while its left edge is still
    // outside. The position is given as a range because the last step may carry it some way in.
    EXPECT_GE(cube->worldRight(), 180);
    EXPECT_LT(cube->worldLeft(), 180);
    EXPECT_EQ(cube->getVX(), 0);
    ASSERT_TRUE(cube->deathTimer());
    EXPECT_EQ(cube->deathTimer()->delay(), Glucose::LONG_DEATH_TIME);
    advance(Glucose::LONG_DEATH_TIME);
    EXPECT_FALSE(cube->isEnabled());
    // Retiring has to undo both registrations, the camera entry and the parent, or the pooled cube
    // would still be followed or drawn.
    EXPECT_EQ(cameraEntries(cube.get()), 0);
    EXPECT_FALSE(cube->parent());
}

TEST_F(ProjectileTest, ACubeAimedAtTheRobotsCentreLandsAtOnce) {
    auto p = makePlayer(1);
    p->addAmmo("GLUCOSE", 1);
    // The throw starts 12 above the centre, so even a zero offset leaves a short way to go. One
    // frame covers it and puts the cube exactly on the centre.
    throwAt(p, 0, 0);
    const auto& cube = Game::s_glucoseContainer.front();
    frames(1);
    EXPECT_TRUE(cube->isAtDestination());
    EXPECT_EQ(cube->boundingBox().x, p->worldCenterX());
    EXPECT_EQ(cube->boundingBox().y, p->worldCenterY());
}

TEST_F(ProjectileTest, TheFirstBatContactCutsTheRestTo833Ms) {
    auto p = makePlayer(1);
    p->addAmmo("GLUCOSE", 1);
    throwAt(p, 0, 0);
    const auto& cube = Game::s_glucoseContainer.front();
    cube->triggerDeath();  // before landing: nothing to cut, nothing breaks
    frames(1);
    ASSERT_TRUE(cube->isResting());
    advance(1000);
    cube->triggerDeath();
    advance(500);
    cube->triggerDeath();  // a second bat changes nothing
    EXPECT_TRUE(cube->isEnabled());
    // Counted from the first contact, 500 + 328 = 828 ms, just under 833. The next 40 ms make 868
    // and end the rest. Had the second contact restarted the count, the cube would still be there.
    advance(333 - 5);
    EXPECT_TRUE(cube->isEnabled());
    advance(40);
    EXPECT_FALSE(cube->isEnabled());
}

TEST_F(ProjectileTest, ASixthThrowWithFiveRestingFailsAndSpendsNothing) {
    auto p = makePlayer(1);
    p->addAmmo("GLUCOSE", 6);
    // Five throws occupy the five cubes and leave 6 - 5 = 1 unit. The targets differ, but none of
    // the cubes has time to retire.
    for (int i = 0; i < 5; ++i) throwAt(p, 10 * i, 40);
    EXPECT_EQ(p->numGlucose(), 1);
    throwAt(p, 0, 80);
    EXPECT_EQ(p->numGlucose(), 1);
    // The failed throw also ends the aiming, so the robot is not left waiting with a cube it
    // cannot throw.
    EXPECT_FALSE(p->isAiming());
}

TEST_F(ProjectileTest, ACloudDriftsAtMost55PixelsAndStopsAtWalls) {
    auto p = makePlayer(1);
    p->addAmmo("TEAR GAS", 2);
    p->face(Actor::DIRECTION_RIGHT);
    p->pressTearGas();
    const auto& cloud = Game::s_tearGasContainer.front();
    EXPECT_TRUE(playing(Sfx::SFX_SPRAY));
    EXPECT_EQ(cloud->firedDirection(), Actor::DIRECTION_RIGHT);
    EXPECT_TRUE(onLayer(*cloud, BaseGameLayers::NAME_PRIMARY));
    EXPECT_EQ(cloud->boundingBox().width, 36);
    EXPECT_EQ(cloud->worldCenterX(), p->worldCenterX());
    frames(30);
    EXPECT_EQ(cloud->getVX(), 0);
    EXPECT_EQ(cloud->worldCenterX() - cloud->startPoint().x, 56) << "stops at the first step past 55";
    EXPECT_EQ(cloud->action(), "Idle") << "the spray has played once";

    // Up toward a wall: the probes halfway to the upper corners hit it.
    collisionMap(400, 300, {{0, 0, 400, 80}});
    p->face(Actor::DIRECTION_UP);
    p->pressTearGas();
    // The first cloud has stopped but is still alive, so the second shot takes the next slot.
    const auto& second = Game::s_tearGasContainer[1];
    frames(30);
    EXPECT_EQ(second->getVY(), 0);
    // Box 36 x 32 round the centre: the quarter point (centre y - 8) just inside the wall.
    EXPECT_LE(second->worldCenterY() - 8, 80);
    // Together the two bounds say that the quarter point went less than 4 pixels into the wall
    // before the cloud stopped.
    EXPECT_GT(second->worldCenterY() - 8, 76);
    EXPECT_EQ(second->direction(), Actor::DIRECTION_NONE);
}

TEST_F(ProjectileTest, ACloudFadesAndLeavesOnTime) {
    auto p = makePlayer(1);
    p->addAmmo("TEAR GAS", 1);
    p->pressTearGas();
    const auto& cloud = Game::s_tearGasContainer.front();
    // The steps bracket both deadlines: 40 ms before the fade, 1 ms after it, then 40 ms before
    // the end of life and 1 ms after it.
    advance(TearGas::BEGIN_FADE_TIME - 40);
    EXPECT_NE(cloud->action(), "Fade");
    advance(41);
    EXPECT_EQ(cloud->action(), "Fade");
    advance(TearGas::LIFE_TIME - TearGas::BEGIN_FADE_TIME - 41);
    EXPECT_TRUE(cloud->isEnabled());
    advance(41);
    EXPECT_FALSE(cloud->isEnabled());
    EXPECT_FALSE(cloud->parent());
    EXPECT_EQ(cameraEntries(cloud.get()), 0);
}

// Each life of a pooled cloud plays "Fire" through once, then idles, then fades
// with the looping flag it had.
TEST_F(ProjectileTest, AReusedCloudPlaysFireOnceBeforeIdleAndKeepsItsFadeLooping) {
    auto p = makePlayer(1);
    p->addAmmo("TEAR GAS", 2);
    // The reference stays valid for both lives: the first cloud has retired before the second
    // press, so the pool hands out the same object again.
    const auto& cloud = Game::s_tearGasContainer.front();
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life == 0 ? "first life" : "reused");
        p->pressTearGas();
        ASSERT_TRUE(cloud->isEnabled());
        std::vector<std::string> actions{cloud->action()};
        // The limit of 120 frames ends the loop even if the cloud never retires; the checks below
        // then report it.
        for (int i = 0; i < 120 && cloud->isEnabled(); ++i) {
            frames(1);
            // Only changes are recorded, so the list is the order of the actions. A "Fire" that
            // came back after "Idle" would appear as an extra entry.
            if (cloud->action() != actions.back()) actions.push_back(cloud->action());
            if (cloud->action() == "Fade") {
                EXPECT_TRUE(cloud->loopsAction());
            }
        }
        EXPECT_EQ(actions, (std::vector<std::string>{"Fire", "Idle", "Fade"}));
        EXPECT_FALSE(cloud->isEnabled());
    }
}

// A pooled cloud is on no screen: its spray holds still, before its first
// life and after each, so that a still screen stays still.
TEST_F(ProjectileTest, APooledCloudsSprayHoldsStillBetweenLives) {
    auto p = makePlayer(1);
    p->addAmmo("TEAR GAS", 1);
    const auto& cloud = Game::s_tearGasContainer.front();
    // Fetches the clip anew at each call, since the art under the cloud can be exchanged when the
    // action changes. Without art or children it returns null.
    auto spray = [&cloud] {
        const auto& r = cloud->resource();
        return r && r->numChildren() > 0 ? std::dynamic_pointer_cast<platform::Clip>(r->getChildAt(0))
                                         : nullptr;
    };
    auto expectStill = [&](const char* when) {
        const std::shared_ptr<platform::Clip> before = spray();
        ASSERT_TRUE(before) << when;
        const int frame = before->currentFrame();
        frames(5);
        // Both the clip and its frame must be unchanged, because a new clip could happen to stand
        // on the same frame number.
        EXPECT_EQ(spray(), before) << when;
        EXPECT_EQ(before->currentFrame(), frame) << when;
    };
    expectStill("in the pool");
    p->pressTearGas();
    ASSERT_TRUE(cloud->isEnabled());
    const int firstFrame = spray()->currentFrame();
    frames(2);
    EXPECT_NE(spray()->currentFrame(), firstFrame) << "a fired cloud's spray plays";
    advance(TearGas::LIFE_TIME + 40);
    ASSERT_FALSE(cloud->isEnabled());
    expectStill("back in the pool");
}

TEST_F(ProjectileTest, CleanUpRetiresEveryProjectileAndALaterLifeIsNotCutShort) {
    auto p = makePlayer(1);
    p->addAmmo("TEAR GAS", 2);
    p->addAmmo("GLUCOSE", 2);
    p->pressTearGas();
    throwAt(p, 100, 0);  // still flying at the reset: no rest timer yet
    const auto& cloud = Game::s_tearGasContainer.front();
    const auto& cube = Game::s_glucoseContainer.front();
    advance(2000);
    Global::game->resetCurrentLevel();
    // The two containers hold different types, so both pointers are brought to Actor to share one
    // loop.
    for (const auto* a : {static_cast<const Actor*>(cloud.get()), static_cast<const Actor*>(cube.get())}) {
        EXPECT_FALSE(a->isEnabled());
        EXPECT_FALSE(a->parent()) << "nothing left drawn";
        EXPECT_EQ(cameraEntries(a), 0);
    }
    // Fired again: the old life timer (due at 3125 ms) does not end the new cloud.
    p->addAmmo("TEAR GAS", 2);
    // Two shots fill the first two slots. Each cloud must have exactly one camera entry, with none
    // left over from the life before the reset.
    p->pressTearGas();
    p->pressTearGas();
    EXPECT_EQ(cameraEntries(cloud.get()), 1);
    EXPECT_EQ(cameraEntries(Game::s_tearGasContainer[1].get()), 1);
    // 2000 + 1500 = 3500 ms have passed since the first shot, beyond the old timer's 3125, while
    // the new cloud is only 1500 ms old.
    advance(1500);
    EXPECT_TRUE(cloud->isEnabled());
    p->addAmmo("GLUCOSE", 1);
    throwAt(p, 0, 0);
    EXPECT_TRUE(cube->isEnabled());
    EXPECT_EQ(cameraEntries(cube.get()), 1);
}

}  // namespace
}  // namespace game::testing
