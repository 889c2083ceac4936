/*
 * Drives a Camera2D through move commands and frames of the runtime, then reads back where the
 * world's objects ended up. The camera has no position of its own in these checks: it shows up as
 * a shift applied to the members of one object list. With a 700 by 600 view the centre is (350,
 * 300), and the expected positions follow from the target's distance to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/content/elements/LevelBackground.hpp"
#include "tessik/content/elements/LevelVector.hpp"
#include "tessik/display/Camera2D.hpp"
#include "tessik/support/LogCapture.hpp"

using namespace tessik;
using tessik::test::LogCapture;
using ::testing::ElementsAre;

namespace {

// The local node pointer ends with this call, so the tests rely on the returned position to keep
// the node alive.
DisplayPositionPtr nodeAt(double x, double y) {
    auto n = platform::make<platform::Node>();
    n->setPosition(x, y);
    return std::make_shared<NodePosition>(n);
}

class Camera2DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        robot = nodeAt(500, 420);
        wall = std::make_shared<LevelVector>();
        wall->setStart({0, 0});
        wall->setEnd({0, 100});
        background = platform::make<LevelBackground>();
        world = {robot, background, wall, nodeAt(10, 20)};
        // The list goes in by address, so a later push_back reaches the camera without another
        // call.
        camera.setWorldObjects(&world);
    }

    platform::Runtime rt;
    Camera2D camera{platform::Rect{0, 0, 700, 600}};
    DisplayPositionPtr robot;
    std::shared_ptr<LevelVector> wall;
    std::shared_ptr<LevelBackground> background;
    Camera2D::ObjectList world;
};

TEST_F(Camera2DTest, RestsUntilABehaviourStarts) {
    rt.runFrame();
    camera.moveToObject(robot, CameraBehavior::SNAP_TO);  // only computes a vector
    rt.runFrame();
    EXPECT_EQ(robot->getX(), 500);
    EXPECT_EQ(background->x(), 0);
}

TEST_F(Camera2DTest, FollowingShiftsTheWholeWorldOntoTheTarget) {
    camera.moveToObject(robot, CameraBehavior::FOLLOW_OBJECT);
    // The shift is centre minus target: 350 - 500 = -150 and 300 - 420 = -120. Each member gets it
    // once, so the wall's end moves from (0, 100) to (-150, -20).
    rt.runFrame();
    EXPECT_EQ(robot->getX(), 350);
    EXPECT_EQ(robot->getY(), 300);
    EXPECT_EQ(background->x(), -150);
    EXPECT_EQ(background->y(), -120);
    EXPECT_EQ(*wall->end(), Vector2(-150, -20));
    EXPECT_EQ(world[3]->getX(), -140);
    EXPECT_EQ(world[3]->getY(), -100);

    // Members added later are shifted too; the target stays on the centre.
    robot->setX(360);
    auto late = nodeAt(0, 0);
    world.push_back(late);
    // The robot now stands 10 right of the centre, so this frame's shift is 350 - 360 = -10, and
    // the new node gets it too.
    rt.runFrame();
    EXPECT_EQ(robot->getX(), 350);
    EXPECT_EQ(late->getX(), -10);
}

TEST_F(Camera2DTest, TargetOutsideTheWorldStaysWhileTheWorldMoves) {
    auto outside = nodeAt(400, 300);
    camera.moveToObject(outside, CameraBehavior::FOLLOW_OBJECT);
    rt.runFrame();
    // The target is not in the list and stays 50 right of the centre, so the same shift of -50 is
    // applied again in the second frame.
    rt.runFrame();
    EXPECT_EQ(outside->getX(), 400);
    EXPECT_EQ(robot->getX(), 500 - 2 * 50);
}

TEST_F(Camera2DTest, FollowObjectIsNoViewBehaviourAndLosingTheTargetHalts) {
    camera.moveToObject(robot, CameraBehavior::FOLLOW_OBJECT);
    LogCapture logs;
    // The refused call leaves the camera without a target. The next frame reports that and rests,
    // which gives the two messages their order.
    camera.moveToView({0, 0, 10, 10}, CameraBehavior::FOLLOW_OBJECT);
    rt.runFrame();
    EXPECT_THAT(logs.messages(),
                ElementsAre("! Camera behavior option 2 is not a recognized behavior for moveToView().",
                            "! Target object is null; halting camera movement."));
    EXPECT_EQ(camera.state(), Camera2D::STATE_RESTING);
    EXPECT_EQ(robot->getX(), 500);
    EXPECT_EQ(camera.cameraRect(), (platform::Rect{0, 0, 700, 600}));
    for (const auto& l : logs.lines()) {
        EXPECT_EQ(l.category, "Camera2D");
    }
}

TEST_F(Camera2DTest, DroppedTargetCountsAsMissing) {
    auto ghost = nodeAt(1, 1);
    camera.moveToObject(ghost, CameraBehavior::FOLLOW_OBJECT);
    // Drops the test's own pointer. The camera does not keep its target alive, so the next frame
    // treats it like a null one.
    ghost.reset();
    LogCapture logs;
    rt.runFrame();
    EXPECT_THAT(logs.messages(), ElementsAre("! Target object is null; halting camera movement."));
}

TEST_F(Camera2DTest, ParallaxListGetsItsOwnVector) {
    camera.setParallaxAbsolute(5, 6);
    camera.moveToObject(robot, CameraBehavior::PAN_TO);
    rt.runFrame();
    EXPECT_EQ(robot->getX(), 500) << "a pan carries the current (zero) vector";

    auto far = nodeAt(0, 0);
    Camera2D::ObjectList parallax{far};
    camera.setParallaxObjects(&parallax);
    camera.moveToPosition(-10, -10);
    // The world's x shift is 10, so x/2 gives 5. The 0 on y shows that the absolute pair (5, 6) no
    // longer applies, as x would be 5 either way.
    camera.setParallaxRelative("x/2", "x*0");
    rt.runFrame();
    EXPECT_EQ(far->getX(), 5);
    EXPECT_EQ(far->getY(), 0);
    EXPECT_EQ(robot->getX(), 510);
}

TEST_F(Camera2DTest, UnknownObjectBehaviourAndDispose) {
    LogCapture logs;
    camera.moveToObject(robot, 7);
    EXPECT_THAT(logs.messages(),
                ElementsAre("! Camera behavior option 7 is not a recognized behavior for moveToObject()."));
    EXPECT_EQ(camera.state(), Camera2D::STATE_RESTING);
    camera.moveToObject(robot, CameraBehavior::FOLLOW_OBJECT);
    // Disposing before the frame runs means the pending follow moves nothing.
    camera.dispose();
    rt.runFrame();
    EXPECT_EQ(robot->getX(), 500);
    EXPECT_FALSE(camera.debugLayer());
}

TEST_F(Camera2DTest, DebugOutlinesOnlyInDebugMode) {
    camera.drawScreenBoundaries({{0, 0, 10, 10}});
    EXPECT_TRUE(camera.debugLayer()->graphics().isEmpty());
    // Switching the mode on fills the layer without a second drawScreenBoundaries call.
    camera.setDebugMode(true);
    EXPECT_FALSE(camera.debugLayer()->graphics().isEmpty());
}

}  // namespace
