/*
 * Plays the way from a vault to what follows it in a booted game, with levels loaded and frames
 * run as in play. The robot is placed on the level's vault and the frame loop has to find the
 * contact. From there the tests follow the closing cutscene to the map and credits, the lock over
 * the paused labyrinth, or the return to play when the lock has no art. Waiting is done with a
 * frame limit, so a step that never comes fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/BootedGame.hpp"
#include "game/core/QuarnelDovetCollisionGrid.hpp"
#include "game/core/UserInterface.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/objects/Vault.hpp"
#include "game/labyrinth/ui/menus/Credits.hpp"
#include "game/literacy/LiteracyGame.hpp"
#include "game/support/DamagedLibrary.hpp"

namespace game::test {
namespace {

class VaultRoad : public BootedGame {
  protected:
    void loadLevel(int level) {
        game().unloadLevel();
        game().loadLevel(level, false);
        // Loading finishes over several frames, so this waits for both the map and the robot
        // before a test uses them. A failure returns from this helper only.
        ASSERT_TRUE(runUntil([] { return Global::tileMap && Game::s_player; }, 300));
        runFrames(2);
    }

    // Gives the first vault in the entity list, or null if the level has none, which callers
    // check.
    static std::shared_ptr<Vault> levelVault() {
        for (const auto& actor : Actor::ENTITIES)
            if (auto vault = std::dynamic_pointer_cast<Vault>(actor)) return vault;
        return nullptr;
    }

};

TEST_F(VaultRoad, TheLastVaultPlaysTheClosingCutsceneThenTheMapAndTheCredits) {
    startOnMap();
    loadLevel(20);
    const auto vault = levelVault();
    ASSERT_TRUE(vault);
    // The last level has no lock, and its vault stands open before the robot arrives.
    EXPECT_FALSE(Game::s_pLiteracyGame);
    EXPECT_EQ(vault->action(), "Open");
    placeRobotOn(*vault);
    ASSERT_TRUE(runUntil([vault] { return vault->hasOpened(); }, 30)) << "the frame loop never met the vault";
    const auto closing = game().getActiveCutscene();
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->id(), CutsceneID::TMazeOutroCS20);
    EXPECT_TRUE(Game::s_player->getIsEnteringVault());

    ASSERT_TRUE(finishCutscene());
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded() && game().credits()->isShowing(); }, 300));
    EXPECT_EQ(Game::s_currentLevel, 0);
    // The map comes without an outro: the closing cutscene stays the last one.
    EXPECT_EQ(game().getActiveCutscene(), closing);
}

TEST_F(VaultRoad, ALevelsVaultOpensItsLockOverThePausedLabyrinth) {
    startOnMap();
    loadLevel(1);
    const auto vault = levelVault();
    ASSERT_TRUE(vault && Game::s_pLiteracyGame);
    EXPECT_EQ(Game::s_pLiteracyGame->level(), 1);
    placeRobotOn(*vault);
    ASSERT_TRUE(runUntil([vault] { return vault->hasOpened(); }, 30)) << "the frame loop never met the vault";
    EXPECT_EQ(game().getActiveCutscene()->id(), CutsceneID::VaultTutorial);
    EXPECT_TRUE(Game::s_pLiteracyGame->isShown());
    // The tutorial ends without handing the labyrinth back: the lock carries on.
    ASSERT_TRUE(runUntil([this] { return !game().getActiveCutscene()->isCutsceneShown(); }, 500));
    // With the tutorial over, the pause must remain, since the lock is still in front of the
    // labyrinth.
    EXPECT_TRUE(game().getIsGamePaused());
    EXPECT_EQ(Game::s_currentLevel, 1);
}

// A lock whose art is missing when its vault opens (a package that failed to
// load) once stood empty over the paused labyrinth, with nothing to close it.
TEST_F(VaultRoad, AVaultWhoseLockHasNoArtHandsTheLabyrinthBack) {
    startOnMap();
    // The art has to be gone before the level loads, because the lock is built together with the
    // vault.
    useLibraryWithout({LiteracyGame::ART});
    loadLevel(2);
    const auto vault = levelVault();
    ASSERT_TRUE(vault && Game::s_pLiteracyGame);
    EXPECT_FALSE(Game::s_pLiteracyGame->hasArt());
    placeRobotOn(*vault);
    ASSERT_TRUE(runUntil([vault] { return vault->hasOpened(); }, 30)) << "the frame loop never met the vault";
    runFrames(30);
    EXPECT_FALSE(Game::s_pLiteracyGame->isShown());
    EXPECT_FALSE(game().getIsGamePaused());
    EXPECT_FALSE(Game::s_player->getIsEnteringVault());
    EXPECT_FALSE(game().getActiveCutscene() && game().getActiveCutscene()->isCutsceneShown())
        << "no door over a lock that is not there";
    // Exactly one message, although the robot stays on the vault for 30 more frames.
    EXPECT_EQ(countLog("The vault lock has no art"), 1);
}

}  // namespace
}  // namespace game::test
