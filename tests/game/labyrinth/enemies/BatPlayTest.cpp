// Bats in a generated level, run by the whole game's frame loop.

#include "game/core/BootedGame.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/GameStringLabels.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/enemies/Bat.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/ui/LevelSelectBox.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "platform/text/TextField.hpp"
#include "platform/runtime/Timer.hpp"
#include "tessik/collision/PixelMap.hpp"

namespace game::test {
namespace {

class BatPlay : public BootedGame {
  protected:
    void TearDown() override {
        Bat::resetStatics();
        BootedGame::TearDown();
    }

    // From the map into the level the selection box stands on, until the robot runs.
    void enterLevel(int level) { enterLevelThroughTheBox(level, "BatTester"); }
};

TEST_F(BatPlay, ALevelsBatRestsOnACubeUntilItIsGoneThenKillsTheRobotThatDrivesIntoIt) {
    enterLevel(1);
    ASSERT_FALSE(Game::s_batContainer.empty());
    const auto bat = Game::s_batContainer.front();
    ASSERT_TRUE(bat->hasAsset());
    EXPECT_TRUE(bat->isEnabled());
    EXPECT_EQ(bat->boundingBox().offsetX, Bat::SMALL_BAT_OFFSET);

    // Drive toward it along its corridor until it is on screen, where bats move.
    const platform::Point origin = Game::s_player->localToGlobal({0, 0});
    const double dx = bat->worldCenterX() > Game::s_player->worldCenterX() ? 200 : -200;
    press(origin.x + dx, origin.y);
    ASSERT_TRUE(runUntil([&] { return bat->visible(); }, 200));
    runFrames(3);
    release(origin.x + dx, origin.y);
    runFrames(2);
    ASSERT_FALSE(Game::s_player->isPlayerDead());

    // A cube landed right under the bat, its world box at the bat's centre.
    const auto& cube = Game::s_glucoseContainer.front();
    const tessik::Vector2 at = bat->worldCenter();
    cube->fire({bat->x(), bat->y()}, at, at);
    ASSERT_TRUE(runUntil([&] { return bat->isAtGlucose(); }, 30));
    EXPECT_EQ(bat->getVX(), 0);
    EXPECT_EQ(bat->getVY(), 0);
    ASSERT_TRUE(cube->deathTimer());
    EXPECT_EQ(cube->deathTimer()->delay(), Glucose::DEATH_TIME);
    // Its short rest over, the cube is gone and the bat hovers where it is.
    ASSERT_TRUE(runUntil([&] { return !cube->isEnabled(); }, 40));
    runFrames(1);
    EXPECT_FALSE(bat->isAtGlucose());
    EXPECT_EQ(bat->getVX(), 0);
    EXPECT_EQ(bat->getVY(), 0);

    // Driving on into the bat brings up its death box.
    const platform::Point here = Game::s_player->localToGlobal({0, 0});
    press(here.x + dx, here.y);
    ASSERT_TRUE(runUntil([] { return Game::s_pWarningBox->isShown(); }, 200));
    EXPECT_EQ(Game::s_pWarningBox->helpText()->text(), GameStrings::lookup(GameStringLabels::DIE_BAT));
    EXPECT_TRUE(Game::s_player->isPlayerDead());
    EXPECT_TRUE(game().getIsGamePaused());
}

}  // namespace
}  // namespace game::test
