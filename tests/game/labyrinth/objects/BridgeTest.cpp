// Bridges: which crossings collapse them, the barrier lines they leave, what the
// robot meets afterwards, and the level reset.

#include <gtest/gtest.h>

#include <vector>

#include "game/core/QDGameFactoryReferences.hpp"
#include "game/labyrinth/objects/BarrierWorld.hpp"
#include "tessik/content/LevelClassRegistry.hpp"

namespace game::testing {
namespace {

// The spots below are given as left and top positions, so these sizes are subtracted whenever the
// robot's right or bottom edge has to land on a chosen coordinate.
constexpr double ROBOT_W = Player::BOX_WIDTH;
constexpr double ROBOT_H = Player::BOX_HEIGHT;

// Where the robot stands relative to the bridge, across the gap (the axis the
// bridge spans) or beside it.
enum class Spot { Near, OnNear, OnFar, Far, NearTouching, Aside };

// Plays a crossing as a list of spots instead of driving it, so a test decides exactly which
// positions the bridge gets to see. Driving frame by frame is left to the tests that call drive
// and frames.
class BridgeTest : public BarrierWorld {
  protected:
    // Near is west of a vertical bridge and north of a horizontal one.
    void stand(const Bridge& b, Spot s) {
        // These keep the robot about level with the bridge's middle on the axis it does not cross,
        // so that only the other coordinate changes from spot to spot.
        const double midLeft = b.worldCenterX() - 14, midTop = b.worldCenterY() - 13;
        if (b.isVertical()) {
            switch (s) {
                case Spot::Near:
                    // Near leaves a gap of one pixel and NearTouching leaves none. With the
                    // bridge's left edge at 385, the robot's right edge is at 384 for Near, 385
                    // for NearTouching and 394 for OnNear. The gap matters, because a robot that
                    // still touches the edge does not count as having left on that side.
                    return putRobot(b.worldLeft() - ROBOT_W - 1, midTop);
                case Spot::NearTouching:
                    return putRobot(b.worldLeft() - ROBOT_W, midTop);
                case Spot::OnNear:
                    return putRobot(b.worldLeft() - ROBOT_W + 9, midTop);
                case Spot::OnFar:
                    return putRobot(b.worldRight() - 9, midTop);
                case Spot::Far:
                    return putRobot(b.worldRight() + 1, midTop);
                case Spot::Aside:
                    // One pixel below the box with the left edges aligned: the robot is off the
                    // bridge, yet neither west nor east of it, so this spot alone cannot settle
                    // which way it crossed.
                    return putRobot(b.worldLeft(), b.worldBottom() + 1);
            }
        }
        // Only a horizontal bridge gets here, since each spot returns in the switch above. The
        // same distances are now measured along y, and Aside lies to the east.
        switch (s) {
            case Spot::Near:
                return putRobot(midLeft, b.worldTop() - ROBOT_H - 1);
            case Spot::NearTouching:
                return putRobot(midLeft, b.worldTop() - ROBOT_H);
            case Spot::OnNear:
                return putRobot(midLeft, b.worldTop() - ROBOT_H + 9);
            case Spot::OnFar:
                return putRobot(midLeft, b.worldBottom() - 9);
            case Spot::Far:
                return putRobot(midLeft, b.worldBottom() + 1);
            case Spot::Aside:
                return putRobot(b.worldRight() + 1, b.worldTop());
        }
    }

    // One visit of a spot: the contact test, then the bridge's look at the robot.
    void visit(Bridge& b, Spot s) {
        // The robot has to be in place first because both calls judge its position. The contact
        // test then comes before the update, so a first touch is recorded before the bridge
        // decides whether the robot has left.
        stand(b, s);
        b.checkCollision(*player);
        b.doUpdate(0);
    }
};

// One path over a fresh bridge and the state expected at its end.
struct Crossing {
    const char* name;
    bool vertical;
    std::vector<Spot> path;
    bool collapsed;
    // True when the path ends with the contact still open: the robot has touched the bridge but
    // has not yet clearly left on either side, so the bridge stands and keeps waiting.
    bool pending;
};

// The side of the first contact is compared with the side finally left. OnNear, OnFar, Near enters
// and leaves on the west, so the bridge stands even though the robot reached the far half. Leaving
// sideways decides nothing by itself: a later Far collapses the bridge, while a later Near closes
// the contact without a collapse.
const Crossing CROSSINGS[] = {
    {"west, back west", true, {Spot::OnNear, Spot::Near}, false, false},
    {"west, off east", true, {Spot::OnNear, Spot::Far}, true, false},
    {"east, off west", true, {Spot::OnFar, Spot::Near}, true, false},
    {"east, back east", true, {Spot::OnFar, Spot::Far}, false, false},
    {"entry side kept while crossing", true, {Spot::OnNear, Spot::OnFar, Spot::Near}, false, false},
    {"west, touching west edge", true, {Spot::OnNear, Spot::NearTouching}, false, true},
    {"west, off sideways", true, {Spot::OnNear, Spot::Aside}, false, true},
    {"west, sideways, then east", true, {Spot::OnNear, Spot::Aside, Spot::Far}, true, false},
    {"west, sideways, then west", true, {Spot::OnNear, Spot::Aside, Spot::Near}, false, false},
    {"north, off south", false, {Spot::OnNear, Spot::Far}, true, false},
    {"south, off north", false, {Spot::OnFar, Spot::Near}, true, false},
    {"south, back south", false, {Spot::OnFar, Spot::Far}, false, false},
    {"north, off sideways", false, {Spot::OnNear, Spot::Aside}, false, true},
};

TEST_F(BridgeTest, OnlyACrossingToTheFarSideCollapsesTheBridge) {
    for (const Crossing& c : CROSSINGS) {
        SCOPED_TRACE(c.name);
        // Lines left by an earlier row's collapse would otherwise be counted for this row and
        // would take index 0.
        Game::s_vectorMapAr.clear();
        auto b = place<Bridge>(400, 300, c.vertical);
        // Voices add up over the rows, so only the difference from this count belongs to the
        // current bridge.
        const int voicesBefore = voicesOf("bridge.mp3");
        for (Spot s : c.path) visit(*b, s);
        // The second crossing is made before the checks, so a repeated collapse would show as four
        // lines instead of two, or as a second voice.
        if (c.collapsed) {
            // A collapsed bridge ignores contacts and its update does nothing more.
            visit(*b, Spot::OnNear);
            visit(*b, Spot::Far);
        }

        EXPECT_EQ(b->m_bridgeCollapsed, c.collapsed);
        // A collapse leaves the contact flag set, which is why collapsed rows expect true here
        // although their pending field is false.
        EXPECT_EQ(b->isCollidingPlayer(), c.pending || c.collapsed);
        EXPECT_EQ(Game::s_vectorMapAr.size(), c.collapsed ? 2u : 0u);
        EXPECT_EQ(voicesOf("bridge.mp3") - voicesBefore, c.collapsed ? 1 : 0);
        EXPECT_EQ(b->action(), c.collapsed ? "Collapse" : "Idle");
        if (!c.collapsed) continue;
        const double l = b->worldLeft(), r = b->worldRight(), t = b->worldTop(), bot = b->worldBottom();
        // Stops the test if either line is absent, so that index 0 is not read from an empty list.
        ASSERT_TRUE(listed(b->firstSegment()) && listed(b->secondSegment()));
        EXPECT_EQ(Game::s_vectorMapAr[0], b->firstSegment());
        // The lines are named for the robot that runs into them, not for the side of the bridge:
        // the west edge is a RightWall because it stops a robot driving right. A vertical bridge
        // lists its west edge first, a horizontal one its south edge.
        if (c.vertical) {
            expectSegment(b->firstSegment(), {l, bot, l, t, "RightWall"});
            expectSegment(b->secondSegment(), {r, bot, r, t, "LeftWall"});
        } else {
            expectSegment(b->firstSegment(), {l, bot, r, bot, "Ceiling"});
            expectSegment(b->secondSegment(), {l, t, r, t, "Floor"});
        }
    }
}

TEST_F(BridgeTest, ACollapsedBridgeStopsTheRobotAtEitherEdge) {
    auto b = place<Bridge>(400, 300, true);
    visit(*b, Spot::OnNear);
    visit(*b, Spot::Far);
    ASSERT_TRUE(b->m_bridgeCollapsed);

    // East of it, driving west: stopped at the east edge.
    putRobot(b->worldRight() + 10, b->worldTop() + 30);
    drive(Actor::DIRECTION_LEFT, -Player::SPEED, 0);
    frames(30);
    // Movement goes in whole steps, so the robot may end up to one step past the line but no
    // further, and it must at least have reached it.
    EXPECT_GE(player->worldLeft(), b->worldRight() - Player::SPEED);
    EXPECT_LE(player->worldLeft(), b->worldRight());
    EXPECT_FALSE(player->canMoveInDirection(Actor::DIRECTION_LEFT));

    // West of it, driving east: stopped at the west edge.
    putRobot(b->worldLeft() - ROBOT_W - 10, b->worldTop() + 30);
    drive(Actor::DIRECTION_RIGHT, Player::SPEED, 0);
    frames(30);
    EXPECT_LE(player->worldRight(), b->worldLeft() + Player::SPEED);
    EXPECT_GE(player->worldRight(), b->worldLeft());
    EXPECT_FALSE(player->canMoveInDirection(Actor::DIRECTION_RIGHT));
}

TEST_F(BridgeTest, TheRobotDrivesOverAndTheBridgeFallsBehindIt) {
    auto b = place<Bridge>(400, 300, false);
    // Starts 6 pixels clear of the north edge, so the contact comes from driving and not from the
    // placement.
    putRobot(b->worldCenterX() - 14, b->worldTop() - ROBOT_H - 6);
    drive(Actor::DIRECTION_DOWN, 0, Player::SPEED);
    frames(60);
    EXPECT_TRUE(b->m_bridgeCollapsed);
    // Strictly beyond the south edge, in line with the rule that touching an edge is not yet
    // leaving.
    EXPECT_GT(player->worldTop(), b->worldBottom());
    // Back north again: the fallen bridge's bottom edge stops it.
    drive(Actor::DIRECTION_UP, 0, -Player::SPEED);
    frames(60);
    EXPECT_GE(player->worldTop(), b->worldBottom() - Player::SPEED);
    EXPECT_LE(player->worldTop(), b->worldBottom());
}

TEST_F(BridgeTest, TheLevelFileOrientationPicksArtAndBox) {
    const tessik::LevelClass* cls = QDGameFactoryReferences::registry().find(Bridge::QUALIFIED_NAME);
    ASSERT_TRUE(cls);
    struct Case {
        bool vertical;
        const char* symbol;
        double offsetX, offsetY;
    };
    for (const Case& c : {Case{true, "Bridge_Res", -15, -50}, Case{false, "BridgeH_Res", -25, -30}}) {
        SCOPED_TRACE(c.symbol);
        const tessik::LevelObject o = cls->create();
        auto b = o.as<Bridge>();
        ASSERT_TRUE(b);
        // The orientation has to be set before the art and box are read, because it is this
        // property that creates them.
        ASSERT_TRUE(cls->setMember(o, "isVertical", c.vertical));
        ASSERT_TRUE(b->resource());
        EXPECT_EQ(b->resource()->symbolName(), c.symbol);
        EXPECT_EQ(b->resource()->parent(), b.get());
        EXPECT_EQ(b->boundingBox().offsetX, c.offsetX);
        EXPECT_EQ(b->boundingBox().offsetY, c.offsetY);
        EXPECT_EQ(b->boundingBox().width, b->resource()->width());
        EXPECT_EQ(b->boundingBox().height, b->resource()->height());
        // The box takes its size from the art, so the two comparisons above would also hold if
        // both were zero. This rules that out.
        EXPECT_GT(b->boundingBox().width, 0);
        EXPECT_FALSE(b->isMovable());
        EXPECT_TRUE(b->isUpdatable() && b->isAnimatable() && b->isCollidable());
    }
    // Without the property there is no art and no box.
    const tessik::LevelObject bare = cls->create();
    EXPECT_FALSE(bare.as<Bridge>()->resource());
    EXPECT_EQ(bare.as<Bridge>()->boundingBox().width, 0);
}

TEST_F(BridgeTest, TheLevelResetTakesTheFallenBridgesLinesAwayAndGivesTheWallItsOwnBack) {
    auto bridge = place<Bridge>(400, 300, true);
    auto wall = place<FlimsyWall>(700, 300, true);
    // Both lines belong to the wall, as a standing bridge contributes none.
    ASSERT_EQ(Game::s_vectorMapAr.size(), 2u);
    // Kept so that the end of the test can look for these very segments in the list, not merely
    // for two lines of some kind.
    const auto wallFirst = wall->firstSegment(), wallSecond = wall->secondSegment();

    visit(*bridge, Spot::OnNear);
    visit(*bridge, Spot::Far);
    ASSERT_TRUE(bridge->m_bridgeCollapsed);
    player->addAmmo("METHANOL", 1);
    // The robot's right edge is 4 pixels inside the wall's box, enough for a contact but short of
    // the wall's line, which lies 8 pixels in.
    putRobot(wall->worldLeft() - ROBOT_W + 4, wall->worldTop() + 20);
    player->face(Actor::DIRECTION_RIGHT);
    player->pressMethanol();
    frame();
    ASSERT_TRUE(wall->isBroken());
    ASSERT_EQ(Game::s_vectorMapAr.size(), 2u) << "the bridge's two in, the wall's two out";

    Global::game->resetCurrentLevel();
    EXPECT_FALSE(bridge->m_bridgeCollapsed);
    EXPECT_FALSE(bridge->isCollidingPlayer());
    EXPECT_FALSE(bridge->fromWest());
    EXPECT_EQ(bridge->action(), "Idle");
    EXPECT_FALSE(wall->isBroken());
    EXPECT_EQ(wall->action(), "Idle");
    // The count is two both before and after the reset, so it cannot show the exchange by itself.
    // The check for the wall's own segments does.
    ASSERT_EQ(Game::s_vectorMapAr.size(), 2u);
    EXPECT_TRUE(listed(wallFirst) && listed(wallSecond));

    // The bridge works again after the reset, from the other side this time.
    visit(*bridge, Spot::OnFar);
    // Read before the robot leaves: entering from the east must not be recorded as coming from the
    // west.
    EXPECT_FALSE(bridge->fromWest());
    visit(*bridge, Spot::Near);
    EXPECT_TRUE(bridge->m_bridgeCollapsed);
    // Two lines from the restored wall and two from the bridge that has just fallen.
    EXPECT_EQ(Game::s_vectorMapAr.size(), 4u);
}

}  // namespace
}  // namespace game::testing
