/*
 * Checks which art and lock a vault gets from the current level, and what the robot's first
 * contact with it sets off. Game::s_currentLevel has to be set before a vault is built, since both
 * choices depend on it. A contact stops the respiration clock and the music, pauses the game,
 * starts a cutscene and, below the last level, shows the lock held in Game::s_pLiteracyGame. That
 * slot and the active cutscene outlive a single vault, so the tests clear or remember them between
 * cases. Dying robots and other actors must leave the vault closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/objects/LevelObjects.hpp"
#include "game/labyrinth/objects/DeadlyGas.hpp"
#include "game/labyrinth/objects/Vault.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "game/literacy/LiteracyGame.hpp"

namespace game::testing {
namespace {

class VaultTest : public RobotWorld {
  protected:
    // A vault of that level standing on the robot.
    std::shared_ptr<Vault> vaultOn(int level, const std::shared_ptr<OpenPlayer>& robot,
                                   bool vertical = false) {
        // Set before the build, because the vault reads the level while it is being created and
        // completed.
        Game::s_currentLevel = level;
        return complete(buildFromFile<Vault>(robot->x(), robot->y(), {{"isVertical", vertical}}));
    }
};

TEST_F(VaultTest, ArtFollowsTheBandOfLevelsAndTheOrientation) {
    struct Case {
        int level;
        bool vertical;
        const char* symbol;
        double offsetX, offsetY;
    };
    // The rows lie at the edges of the bands: 7 is plain, 8 to 10 are lava, 11 to 15 plain again,
    // 16 and 19 castle, and 20 returns to the plain art. Orientation chooses between the H and V
    // symbols and, with the art, the offset.
    const Case cases[] = {
        {1, false, "VaultH_Res", -41, -31},        {7, true, "VaultV_Res", -15, -70},
        {8, true, "VaultVLava_Res", -15, -70},     {9, false, "VaultHLava_Res", -41, -31},
        {10, false, "VaultHLava_Res", -41, -31},   {11, false, "VaultH_Res", -41, -31},
        {12, false, "VaultH_Res", -41, -31},       {15, true, "VaultV_Res", -15, -70},
        {16, false, "VaultHCastle_Res", -24, -50}, {19, true, "VaultVCastle_Res", -8, -93},
        {20, false, "VaultH_Res", -41, -31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.vertical ? " vertical" : " horizontal"));
        Game::s_currentLevel = c.level;
        const auto vault = complete(buildFromFile<Vault>(300, 200, {{"isVertical", c.vertical}}));
        ASSERT_TRUE(vault && vault->resource());
        EXPECT_EQ(vault->resource()->symbolName(), c.symbol);
        EXPECT_EQ(vault->resource()->parent(), vault.get());
        // The offset is included in the position: a horizontal plain vault placed at 300, 200
        // reports 259, 169.
        EXPECT_EQ(vault->getX(), 300 + c.offsetX);
        EXPECT_EQ(vault->getY(), 200 + c.offsetY);
        EXPECT_EQ(vault->boundingBox().width, vault->resource()->width());
        EXPECT_FALSE(vault->isMovable());
        EXPECT_TRUE(vault->isCollidable() && vault->isUpdatable() && vault->isAnimatable());
        // Only the last vault stands open from the start.
        EXPECT_EQ(vault->action(), c.level == 20 ? "Open" : "Idle");
    }
    // Without the property there is no art: nothing drawn, an empty box.
    const auto bare = complete(buildFromFile<Vault>(300, 200));
    EXPECT_FALSE(bare->hasAsset());
    EXPECT_EQ(bare->boundingBox().width, 0);
}

TEST_F(VaultTest, EveryVaultBelowTheLastLevelBuildsItsLevelsLock) {
    Game::s_currentLevel = 4;
    // The vault is built but never completed, so the lock must already come from creating it and
    // setting its property.
    buildFromFile<Vault>(0, 0, {{"isVertical", true}});
    // Holding this copy keeps the first lock alive, so the later comparison cannot be misled by a
    // new lock at the same address.
    const auto first = Game::s_pLiteracyGame;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->level(), 4);
    EXPECT_FALSE(first->isShown());
    Game::s_currentLevel = 5;
    buildFromFile<Vault>(0, 0, {{"isVertical", true}});
    ASSERT_TRUE(Game::s_pLiteracyGame);
    EXPECT_NE(Game::s_pLiteracyGame, first);
    EXPECT_EQ(Game::s_pLiteracyGame->level(), 5);
    // The last level has no lock; the slot keeps the one before.
    Game::s_currentLevel = 20;
    buildFromFile<Vault>(0, 0, {{"isVertical", true}});
    EXPECT_EQ(Game::s_pLiteracyGame->level(), 5);
}

TEST_F(VaultTest, FirstContactEndsThePlayOfTheLevelOnce) {
    struct Case {
        int level;
        int cutscene;
        bool opensLock;
    };
    const Case cases[] = {
        {1, CutsceneID::VaultTutorial, true},
        {7, CutsceneID::VaultTransition, true},
        {19, CutsceneID::VaultTransition, true},
        {20, CutsceneID::TMazeOutroCS20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Level 20 builds no lock and would keep the one from level 19 in the slot, so the null
        // check below depends on this reset.
        Game::s_pLiteracyGame.reset();
        // The case before left the game paused, which would make the pause check below pass
        // without any contact.
        Global::game->unpauseBackgroundGame();
        auto robot = makePlayer(c.level);
        // The clock and the music are started on purpose, so that finding them stopped later is
        // the work of the contact.
        robot->startRespTimer();
        robot->addButtonEvents();
        auto vault = vaultOn(c.level, robot);
        tessik::Audio::playSound(Sfx::SFX_FROST_WALTZ.soundId, tessik::Audio::MAX_LOOPS);
        // An ended cutscene can still be the active one, so the new one is recognised by being a
        // different object.
        const auto before = Global::game->getActiveCutscene();

        robot->checkCollision(*vault);
        EXPECT_TRUE(vault->hasOpened());
        EXPECT_EQ(vault->action(), "Open");
        EXPECT_TRUE(robot->getIsEnteringVault());
        EXPECT_FALSE(robot->isTrackingRespiration());
        EXPECT_FALSE(playing(Sfx::SFX_FROST_WALTZ));
        EXPECT_TRUE(playing(Sfx::SFX_DOOROPENING));
        EXPECT_TRUE(Global::game->getIsGamePaused());
        const auto cutscene = Global::game->getActiveCutscene();
        ASSERT_TRUE(cutscene);
        ASSERT_NE(cutscene, before);
        EXPECT_EQ(cutscene->id(), c.cutscene);
        EXPECT_EQ(Game::s_pLiteracyGame != nullptr, c.opensLock);
        if (c.opensLock) {
            EXPECT_TRUE(Game::s_pLiteracyGame->isShown());
        }

        // Later contacts, as the other cells the two share give, change nothing.
        tessik::Audio::stopAllSounds();
        robot->checkCollision(*vault);
        // The contact is tried from both sides, since either object can be the one that checks.
        vault->checkCollision(*robot);
        EXPECT_EQ(Global::game->getActiveCutscene(), cutscene);
        EXPECT_FALSE(playing(Sfx::SFX_DOOROPENING));
        cutscene->endCutscene();
    }
}

TEST_F(VaultTest, OnlyTheRobotStillAliveOpensIt) {
    auto robot = makePlayer(3);
    auto vault = vaultOn(3, robot);
    // Another actor overlapping the vault is no robot.
    auto other = complete(buildFromFile<Vault>(robot->x(), robot->y(), {{"isVertical", false}}));
    vault->checkCollision(*other);
    EXPECT_FALSE(vault->hasOpened());
    // A robot caught by a hazard earlier in the same pass waits for its death box, not the lock.
    robot->setIsPlayerDying(true);
    robot->checkCollision(*vault);
    EXPECT_FALSE(vault->hasOpened());
    EXPECT_FALSE(robot->getIsEnteringVault());
    EXPECT_FALSE(Game::s_pLiteracyGame->isShown());
    EXPECT_FALSE(Global::game->getActiveCutscene());
    // The refused contact must not use up the vault: once the flag is cleared, the same contact
    // opens it.
    robot->setIsPlayerDying(false);
    robot->checkCollision(*vault);
    EXPECT_TRUE(vault->hasOpened());
}

// The vault and a gas cloud met in one collision pass. Vault first: the lock has
// the level and no death box comes up under it. Gas first: the death box stands
// and the vault waits; it still opens once the level has been reset.
TEST_F(VaultTest, AHazardInTheSamePassAsTheVault) {
    for (const bool vaultFirst : {true, false}) {
        SCOPED_TRACE(vaultFirst ? "vault, then gas" : "gas, then vault");
        auto robot = makePlayer(3);
        auto vault = vaultOn(3, robot);
        auto gas = complete(buildFromFile<DeadlyGas>(robot->x(), robot->y() + 20));
        // The same two contacts run in either order, with the gas always between the two possible
        // places for the vault.
        if (vaultFirst) robot->checkCollision(*vault);
        gas->checkCollision(*robot);
        if (!vaultFirst) robot->checkCollision(*vault);
        EXPECT_EQ(vault->hasOpened(), vaultFirst);
        EXPECT_EQ(Game::s_pWarningBox->isShown(), !vaultFirst);
        EXPECT_EQ(robot->isPlayerDead(), !vaultFirst);
        if (!vaultFirst) {
            Game::s_pWarningBox->removeFromParent();
            // Removing the box and calling kill() stands in for confirming the death. The level is
            // then reset within DEATH_FRAMES updates of the robot.
            robot->kill();
            for (int i = 0; i < Player::DEATH_FRAMES; ++i) robot->doUpdate(0);
            ASSERT_FALSE(robot->isPlayerDead()) << "the level has been reset";
            // The vault was passed over while the robot was dying and must still open on the first
            // contact after the reset.
            robot->checkCollision(*vault);
            EXPECT_TRUE(vault->hasOpened());
        }
        // The box and the entity list are shared, so both are cleared before the other order is
        // tried.
        Game::s_pWarningBox->removeFromParent();
        Actor::ENTITIES.clear();
    }
}

}  // namespace
}  // namespace game::testing
