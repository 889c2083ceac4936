// Flimsy walls: their barrier lines, the robot they stop, the boost that breaks
// them, and their art by level.

#include <gtest/gtest.h>

#include "game/core/QDGameFactoryReferences.hpp"
#include "game/labyrinth/objects/BarrierWorld.hpp"
#include "tessik/content/LevelClassRegistry.hpp"

namespace game::testing {
namespace {

constexpr double ROBOT_W = Player::BOX_WIDTH;
constexpr double ROBOT_H = Player::BOX_HEIGHT;

using FlimsyWallTest = BarrierWorld;

TEST_F(FlimsyWallTest, ItsLinesLieInsideTheBoxFromCompletionOn) {
    auto v = place<FlimsyWall>(600, 400, true);
    auto h = place<FlimsyWall>(800, 400, false);
    auto bare = place<FlimsyWall>(300, 500, false, false);
    // Three walls with two lines each. Unlike a bridge, a wall lists its lines as soon as it is
    // placed, even without an orientation.
    ASSERT_EQ(Game::s_vectorMapAr.size(), 6u);

    const double l = v->worldLeft(), r = v->worldRight(), t = v->worldTop(), b = v->worldBottom();
    EXPECT_EQ(l, 600 + FlimsyWall::VERT_OFFSET_X);
    EXPECT_EQ(t, 400 + FlimsyWall::VERT_OFFSET_Y);
    // Each line is set 8 pixels in from its edge and runs 20 pixels below the box. With an x
    // offset of -12 the left edge is at 588 and the first line at 596.
    expectSegment(v->firstSegment(), {l + 8, b + 20, l + 8, t, "RightWall"});
    expectSegment(v->secondSegment(), {r - 8, b + 20, r - 8, t, "LeftWall"});

    const double hl = h->worldLeft(), hr = h->worldRight(), ht = h->worldTop(), hb = h->worldBottom();
    EXPECT_EQ(hl, 800 + FlimsyWall::HORZ_OFFSET_X);
    EXPECT_EQ(ht, 400 + FlimsyWall::HORZ_OFFSET_Y);
    // These end flush with the box, without the extra length of the vertical case. With a y offset
    // of -26 the top is at 374 and the Floor line at 382.
    expectSegment(h->firstSegment(), {hl, hb - 8, hr, hb - 8, "Ceiling"});
    expectSegment(h->secondSegment(), {hl, ht + 8, hr, ht + 8, "Floor"});

    // A wall the file gave no orientation: no art, two points 8 above and below it.
    EXPECT_FALSE(bare->resource());
    // The usual inset applied to an empty box: bottom minus 8 gives 492 and top plus 8 gives 508,
    // so the Ceiling ends up above the Floor.
    expectSegment(bare->firstSegment(), {300, 492, 300, 492, "Ceiling"});
    expectSegment(bare->secondSegment(), {300, 508, 300, 508, "Floor"});
}

struct Approach {
    const char* name;
    bool vertical;
    std::uint32_t facing;
};

const Approach APPROACHES[] = {
    {"from the west", true, Actor::DIRECTION_RIGHT},
    {"from the east", true, Actor::DIRECTION_LEFT},
    {"from the south", false, Actor::DIRECTION_UP},
    {"from the north", false, Actor::DIRECTION_DOWN},
};

// The robot's leading edge in its direction of travel, and the line it should stop at.
double leadingEdge(const Player& p, std::uint32_t facing) {
    // Down is handled by the default, as in the other switches on facing here, so a value other
    // than the four directions would be treated as down too.
    switch (facing) {
        case Actor::DIRECTION_RIGHT:
            return p.worldRight();
        case Actor::DIRECTION_LEFT:
            return p.worldLeft();
        case Actor::DIRECTION_UP:
            return p.worldTop();
        default:
            return p.worldBottom();
    }
}

// Must match the 8 pixel inset of the wall's lines. A robot heading right meets the west line
// first, one heading up the south line, so the line nearest to the robot is the one returned.
double stopLine(const FlimsyWall& w, std::uint32_t facing) {
    switch (facing) {
        case Actor::DIRECTION_RIGHT:
            return w.worldLeft() + 8;
        case Actor::DIRECTION_LEFT:
            return w.worldRight() - 8;
        case Actor::DIRECTION_UP:
            return w.worldBottom() - 8;
        default:
            return w.worldTop() + 8;
    }
}

// Lets one test body run from all four sides by turning a facing into a start position, a signed
// velocity and a test for having passed.
class FlimsyApproach : public BarrierWorld {
  protected:
    // The robot 20 pixels before the wall, level with its middle, heading for it.
    void headFor(const FlimsyWall& w, std::uint32_t facing, double speed) {
        // Used only on the axis the robot does not travel along.
        const double midLeft = w.worldCenterX() - 14, midTop = w.worldCenterY() - 13;
        switch (facing) {
            case Actor::DIRECTION_RIGHT:
                putRobot(w.worldLeft() - ROBOT_W - 20, midTop);
                // A speed of 0 sets the facing and leaves the robot at rest, which the boost test
                // uses so that the boost alone supplies the movement.
                return drive(facing, speed, 0);
            case Actor::DIRECTION_LEFT:
                putRobot(w.worldRight() + 20, midTop);
                return drive(facing, -speed, 0);
            case Actor::DIRECTION_UP:
                putRobot(midLeft, w.worldBottom() + 20);
                return drive(facing, 0, -speed);
            default:
                putRobot(midLeft, w.worldTop() - ROBOT_H - 20);
                return drive(facing, 0, speed);
        }
    }

    // Past the wall: the robot's trailing edge is beyond its far side.
    static bool through(const Player& p, const FlimsyWall& w, std::uint32_t facing) {
        switch (facing) {
            case Actor::DIRECTION_RIGHT:
                return p.worldLeft() > w.worldRight();
            case Actor::DIRECTION_LEFT:
                return p.worldRight() < w.worldLeft();
            case Actor::DIRECTION_UP:
                return p.worldBottom() < w.worldTop();
            default:
                return p.worldTop() > w.worldBottom();
        }
    }
};

TEST_F(FlimsyApproach, ADrivingRobotStopsEightPixelsIntoTheWall) {
    for (const Approach& a : APPROACHES) {
        SCOPED_TRACE(a.name);
        // Each row puts its wall at the same spot, so the previous wall and its lines have to go
        // first or the robot would meet both.
        Game::s_vectorMapAr.clear();
        objects.clear();
        auto w = place<FlimsyWall>(600, 400, a.vertical);
        headFor(*w, a.facing, Player::SPEED);
        frames(40);
        const double edge = leadingEdge(*player, a.facing), line = stopLine(*w, a.facing);
        // The robot moves in whole steps and may stop on either side of the line, by one step at
        // most.
        EXPECT_LE(std::abs(edge - line), Player::SPEED) << "edge " << edge << ", line " << line;
        EXPECT_FALSE(player->canMoveInDirection(a.facing));
        // Because the lines lie inside the box, a stopped robot still overlaps the wall. Contact
        // alone therefore must not break it.
        EXPECT_TRUE(player->boundingBox().isCollidingWithAABB(&w->boundingBox()));
        EXPECT_FALSE(w->isBroken());
        EXPECT_TRUE(listed(w->firstSegment()) && listed(w->secondSegment()));
    }
}

TEST_F(FlimsyApproach, ABoostBreaksTheWallAndDrivesOn) {
    for (const Approach& a : APPROACHES) {
        SCOPED_TRACE(a.name);
        Game::s_vectorMapAr.clear();
        objects.clear();
        auto w = place<FlimsyWall>(600, 400, a.vertical);
        headFor(*w, a.facing, 0);
        player->addAmmo("METHANOL", 1);
        player->pressMethanol();
        // Without a running boost the frames below would prove nothing about breaking.
        ASSERT_TRUE(player->isBoosting());
        const int before = voicesOf("flimsy_explosion.mp3");
        frames(40);
        EXPECT_TRUE(w->isBroken());
        // The whole robot has to be beyond the far side, which also shows that the second line did
        // not hold it.
        EXPECT_TRUE(through(*player, *w, a.facing));
        EXPECT_TRUE(player->isBoosting());
        EXPECT_EQ(w->action(), "Crumble");
        EXPECT_EQ(voicesOf("flimsy_explosion.mp3") - before, 1) << "played once, however many contacts";
        EXPECT_TRUE(Game::s_vectorMapAr.empty());
        // The player is shared by all rows, so the boost ends here and the next row starts its own
        // from rest.
        player->stopBoosting();
    }
}

TEST_F(FlimsyWallTest, TheBoostBreaksTheWallBeforeTheLinesAreTestedInTheSameFrame) {
    auto w = place<FlimsyWall>(600, 400, true);
    // Already over the west line when the boost starts.
    putRobot(w->worldLeft() + 10 - ROBOT_W, w->worldTop() + 30);
    player->face(Actor::DIRECTION_RIGHT);
    player->addAmmo("METHANOL", 1);
    player->pressMethanol();
    const double left = player->worldLeft();
    frame();
    EXPECT_TRUE(w->isBroken());
    EXPECT_TRUE(player->canMoveInDirection(Actor::DIRECTION_RIGHT));
    EXPECT_TRUE(player->isBoosting());
    // A full boosted step within this single frame shows that the lines were already gone when the
    // movement was tested. Had they been tested first, the robot would have been held.
    EXPECT_EQ(player->worldLeft(), left + Player::SPEED * Player::BOOST_FACTOR);

    // Without the boost the same spot is a stop.
    Global::game->resetCurrentLevel();
    // The reset must have rebuilt the wall, or the stop expected below could not happen.
    ASSERT_FALSE(w->isBroken());
    putRobot(w->worldLeft() + 10 - ROBOT_W, w->worldTop() + 30);
    drive(Actor::DIRECTION_RIGHT, Player::SPEED, 0);
    frame();
    EXPECT_FALSE(w->isBroken());
    EXPECT_FALSE(player->canMoveInDirection(Actor::DIRECTION_RIGHT));
}

TEST_F(FlimsyWallTest, TheLevelPicksTheArtStyle) {
    const tessik::LevelClass* cls = QDGameFactoryReferences::registry().find(FlimsyWall::QUALIFIED_NAME);
    ASSERT_TRUE(cls);
    struct Case {
        int level;
        std::uint32_t style;
        const char* vertical;
        const char* horizontal;
    };
    // The rows sit at the ends of each range of levels, where an off-by-one would show: lava from
    // 8 to 10, castle from 16 to 19, rock around them. Castle combines the vertical art of rock
    // with the horizontal art of lava.
    const Case cases[] = {
        {0, FlimsyWall::RESOURCE_ROCK, "VertFlimsyWall_Res", "HorzFlimsyWall_Res"},
        {7, FlimsyWall::RESOURCE_ROCK, "VertFlimsyWall_Res", "HorzFlimsyWall_Res"},
        {8, FlimsyWall::RESOURCE_LAVA, "VertFlimsyWallLava_Res", "HorzFlimsyWallLava_Res"},
        {10, FlimsyWall::RESOURCE_LAVA, "VertFlimsyWallLava_Res", "HorzFlimsyWallLava_Res"},
        {11, FlimsyWall::RESOURCE_ROCK, "VertFlimsyWall_Res", "HorzFlimsyWall_Res"},
        {15, FlimsyWall::RESOURCE_ROCK, "VertFlimsyWall_Res", "HorzFlimsyWall_Res"},
        {16, FlimsyWall::RESOURCE_CASTLE, "VertFlimsyWall_Res", "HorzFlimsyWallLava_Res"},
        {19, FlimsyWall::RESOURCE_CASTLE, "VertFlimsyWall_Res", "HorzFlimsyWallLava_Res"},
        {20, FlimsyWall::RESOURCE_ROCK, "VertFlimsyWall_Res", "HorzFlimsyWall_Res"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Has to be set before create, because the wall takes its style from the level at that
        // moment.
        Game::s_currentLevel = c.level;
        for (bool vertical : {true, false}) {
            const tessik::LevelObject o = cls->create();
            auto w = o.as<FlimsyWall>();
            ASSERT_TRUE(w);
            // Read before the orientation is set, so the style is shown not to depend on it.
            EXPECT_EQ(w->resourceType(), c.style);
            ASSERT_TRUE(cls->setMember(o, "isVertical", vertical));
            ASSERT_TRUE(w->resource());
            EXPECT_EQ(w->resource()->symbolName(), vertical ? c.vertical : c.horizontal);
            EXPECT_EQ(w->boundingBox().offsetX, vertical ? -12 : -32);
            EXPECT_EQ(w->boundingBox().offsetY, vertical ? -68 : -26);
            EXPECT_EQ(w->boundingBox().width, w->resource()->width());
            EXPECT_EQ(w->boundingBox().height, w->resource()->height());
        }
    }
    // The style is the level's when the wall is made, not when it is given its art.
    Game::s_currentLevel = 9;
    const tessik::LevelObject o = cls->create();
    Game::s_currentLevel = 1;
    ASSERT_TRUE(cls->setMember(o, "isVertical", true));
    EXPECT_EQ(o.as<FlimsyWall>()->resource()->symbolName(), "VertFlimsyWallLava_Res");
}

}  // namespace
}  // namespace game::testing
