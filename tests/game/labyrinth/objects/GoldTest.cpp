/*
 * Checks how a gold piece gets its art and worth, how it is collected, and how a level reset
 * brings it back. The pieces are built through the level class registry and registered with the
 * game, then met either through the collision grid or by calling the robot's checkCollision
 * directly. The robot's count, the pieces' enabled and visible states and the gold text are then
 * read back. All tests work on the global game, which therefore has to exist before a piece is
 * built.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/QuarnelDovetCollisionGrid.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/objects/Gold.hpp"
#include "game/labyrinth/objects/LevelObjects.hpp"

namespace game::testing {
namespace {

class GoldTest : public RobotWorld {
  protected:
    static std::shared_ptr<Gold> goldAt(double x, double y, int value) {
        return complete(buildFromFile<Gold>(x, y, {{"value", std::to_string(value)}}));
    }
    // A cull pass whose viewport takes in everything on the stage.
    static void cull() { Global::game->renderViewable({-10000, -10000, 20000, 20000}); }
};

TEST_F(GoldTest, TheValuePicksTheArtAndIsWhatThePieceIsWorth) {
    struct Case {
        const char* value;
        const char* symbol;
        double offsetX, offsetY;
        int worth;
    };
    const Case cases[] = {
        {"1", "Gold_Res", -14, -11, 1},
        {"3", "GoldPile_Res", -15, -30, 3},
        {"5", "Gold_Res", -14, -11, 5},
        {"0", "Gold_Res", -14, -11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto gold = complete(buildFromFile<Gold>(400, 300, {{"value", std::string(c.value)}}));
        ASSERT_TRUE(gold && gold->resource());
        EXPECT_EQ(gold->resource()->symbolName(), c.symbol);
        // The art's offset is part of getX and getY: a piece of value 1 placed at 400, 300 reports
        // 386, 289.
        EXPECT_EQ(gold->getX(), 400 + c.offsetX);
        EXPECT_EQ(gold->getY(), 300 + c.offsetY);
        EXPECT_EQ(gold->value(), c.worth);
        EXPECT_FALSE(gold->isMovable());
        EXPECT_TRUE(gold->isCollidable());
    }
    // Leaving the property out differs from value "0": both are worth 0, but only the piece
    // without the property has no art.
    const auto bare = complete(buildFromFile<Gold>(400, 300));
    EXPECT_FALSE(bare->hasAsset());
    EXPECT_EQ(bare->value(), 0);
}

TEST_F(GoldTest, APieceAcrossSeveralCellsIsCollectedOnceAndStaysHidden) {
    auto robot = makePlayer(2);
    // Both boxes straddle the corner of four grid cells (320, 240).
    robot->setPosition(320 - Player::BOX_OFFSET_X - 10, 240 - Player::BOX_OFFSET_Y - 10);
    robot->objectComplete();
    // Adding 14 and 11 cancels the art offset of a value 5 piece, so its corner lands at 315, 235,
    // five short of the grid corner on both axes.
    const auto gold = goldAt(320 + 14 - 5, 240 + 11 - 5, 5);
    auto& grid = Global::game->collisionGrid();
    for (const auto& a : Global::game->collideList())
        grid.checkCollisionCells(a.get(), a->boundingBox().baseRect());
    grid.checkCollisionCells(robot.get(), robot->boundingBox().baseRect());
    grid.checkForCollisions();

    EXPECT_EQ(robot->numGold(), 5);
    EXPECT_FALSE(gold->isEnabled());
    EXPECT_FALSE(gold->visible());
    EXPECT_TRUE(playing(Sfx::SFX_GOLD));
    // The cull cannot show a collected piece, however much of it is in view.
    cull();
    gold->setVisible(true);
    EXPECT_FALSE(gold->visible());
    // A second pass must not pay again: the count stays 5 and does not become 10.
    grid.checkForCollisions();
    EXPECT_EQ(robot->numGold(), 5);
}

TEST_F(GoldTest, AfterTheRobotsDeathTheGoldLiesInPlaceAgainAndTheCountRestarts) {
    auto robot = makePlayer(2);
    const auto coin = goldAt(robot->x(), robot->y(), 1);
    const auto pile = goldAt(robot->x(), robot->y(), 3);
    const auto far = goldAt(900, 700, 1);
    Global::game->userInterface()->init();
    robot->checkCollision(*coin);
    robot->checkCollision(*pile);
    EXPECT_EQ(robot->numGold(), 4);
    // The total includes the far piece that was never touched: 1 + 3 + 1 = 5, with 1 + 3
    // collected.
    EXPECT_EQ(Global::game->userInterface()->goldText()->text(), "4 / 5");

    Global::game->resetCurrentLevel();
    EXPECT_EQ(robot->numGold(), 0);
    EXPECT_EQ(Global::game->userInterface()->goldText()->text(), "0 / 5");
    for (const auto& g : {coin, pile, far}) {
        EXPECT_TRUE(g->isEnabled());
        // Here x() is the position the piece was placed at, without the art offset that getX()
        // includes.
        EXPECT_EQ(g->x(), g == far ? 900 : robot->x());
    }
    // The next cull pass brings the collected pieces back into view.
    cull();
    EXPECT_TRUE(coin->visible());
    EXPECT_TRUE(pile->visible());
    // A restored piece pays again, counted from zero: 3, not 4 + 3.
    robot->checkCollision(*pile);
    EXPECT_EQ(robot->numGold(), 3);
}

}  // namespace
}  // namespace game::testing
