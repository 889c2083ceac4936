// The whole game on the demo data, driven by presses as a player gives them:
// the start menu, Play, level 1 with its intro, the drive to its vault, the
// vault tutorial, the lock solved, the outro on the map, the password that
// opens level 20, level 20 to its vault, the final cutscene, the credits and
// the start menu again. A screenshot of every stop is kept under
// test-artifacts/whole-game/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/QuarnelDovetCollisionGrid.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/objects/Vault.hpp"
#include "game/labyrinth/ui/menus/Credits.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/literacy/LabyrinthRoad.hpp"
#include "game/literacy/VaultLockFixture.hpp"
#include "platform/KeyCodes.hpp"
#include "platform/Png.hpp"
#include "platform/Renderer.hpp"
#include "platform/TextField.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using namespace labyrinth_road;

class WholeGame : public VaultLockFixture {
  protected:
    void shoot(const std::string& name) { screenshot("whole-game", name); }
    void clickStage(double x, double y) {
        runtime->queueInput({platform::InputEvent::Kind::Move, x, y, 0, {}});
        runFrames(1);
        press(x, y);
        runFrames(1);
        release(x, y);
        runFrames(1);
    }
    void clickCentreOf(const platform::Node& node) {
        const platform::Rect b = node.getBounds(nullptr);
        clickStage(b.x + b.width / 2, b.y + b.height / 2);
    }
    static std::shared_ptr<Vault> levelVault() {
        for (const auto& actor : Actor::ENTITIES)
            if (auto vault = std::dynamic_pointer_cast<Vault>(actor)) return vault;
        return nullptr;
    }
    // From the map into the box's level, through its intro.
    void enterTheBoxesLevel(int level) {
        clickCentreOf(*game().levelSelectBox());
        ASSERT_TRUE(runUntil([level] { return Game::s_currentLevel == level && Game::s_player; }, 300));
        ASSERT_TRUE(runUntil([this] { return tessik::PixelMap::exists("COLLISION"); }, 300));
        runFrames(10);
        ASSERT_TRUE(game().getActiveCutscene()->isCutsceneShown());
        ASSERT_EQ(game().getActiveCutscene()->id(), CutsceneID::intro(level));
        shoot("level" + std::to_string(level) + "-intro.png");
        ASSERT_TRUE(finishCutscene());
        ASSERT_TRUE(runUntil([this] { return !game().getIsGamePaused(); }, 60));
        runFrames(10);
        shoot("level" + std::to_string(level) + ".png");
    }
    // Holds the pointer ahead of the robot along each straight run of the road.
    // A level whose road is closed by barriers that only its switches or a boost
    // open (level 20) has the robot put at its vault instead.
    void driveToTheVault() {
        const auto vault = levelVault();
        ASSERT_TRUE(vault);
        const Player& robot = *Game::s_player;
        const auto runs = road(cellOf(robot.worldCenterX(), robot.worldCenterY()),
                               cellOf(vault->worldCenterX(), vault->worldCenterY()));
        if (runs.empty()) {
            placeRobotOn(*vault);
            ASSERT_TRUE(runUntil([vault] { return vault->hasOpened(); }, 30));
            return;
        }
        const platform::Point origin = robot.localToGlobal({0, 0});
        for (const auto& [dx, dy, cells] : runs) {
            if (vault->hasOpened()) break;
            const platform::Point aim{origin.x + dx * 100, origin.y + dy * 100};
            press(aim.x, aim.y);
            runFrames(cells * FRAMES_PER_CELL);
            release(aim.x, aim.y);
            runFrames(1);
        }
        ASSERT_TRUE(runUntil([vault] { return vault->hasOpened(); }, 120))
            << "the robot never reached the vault: it stands at " << Game::s_player->worldCenterX() << ", "
            << Game::s_player->worldCenterY() << ", the vault at " << vault->worldCenterX() << ", "
            << vault->worldCenterY() << " after " << runs.size() << " runs";
    }
};

TEST_F(WholeGame, FromTheStartMenuThroughLevelOneAndTheLastLevelToTheCreditsAndBack) {
    ASSERT_TRUE(runUntil([] { return !Global::resourceManager().isLoading(); }, 300));
    game().userInterface()->godMode = true;
    ASSERT_TRUE(game().startMenu()->isShown());
    shoot("01-start-menu.png");

    clickStage(512, 315);  // Play
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
    runFrames(10);
    shoot("02-map.png");
    // Each robot copies the HUD's modes: the bats and vampires on the road do not end the drive.
    game().userInterface()->godMode = true;
    if (const auto& hud = game().userInterface()->getUIasset())
        if (auto tip = hud->getChildByName("MessageBox")) tip->removeFromParent();

    enterTheBoxesLevel(1);
    driveToTheVault();
    lock = Game::s_pLiteracyGame;
    ASSERT_TRUE(lock && lock->isShown());
    ASSERT_EQ(game().getActiveCutscene()->id(), CutsceneID::VaultTutorial) << "level 1 plays the tutorial";
    runFrames(30);
    shoot("03-vault-tutorial.png");
    ASSERT_TRUE(runUntil([this] { return !game().getActiveCutscene()->isCutsceneShown(); }, 600));
    shoot("04-lock.png");
    setAnswer();
    runFrames(5);
    shoot("05-wheels-set.png");
    pressLever();
    runFrames(60);
    finishAll(lock->levelScript().litSentenceComplete);
    ASSERT_TRUE(runUntil([this] { return lock->prizePhase(); }, 60));
    runFrames(20);
    shoot("06-prize.png");
    lock.reset();
    ASSERT_TRUE(runUntil([this] { return Game::s_currentLevel == 0 && game().isMapLoaded(); }, 300));
    ASSERT_EQ(game().getActiveCutscene()->id(), CutsceneID::outro(1));
    runFrames(10);
    shoot("07-outro-on-map.png");
    ASSERT_TRUE(finishCutscene());
    EXPECT_EQ(game().numLevels, 3);
    runFrames(10);
    shoot("08-map-after-level1.png");

    // The password that opens the last level.
    clickCentreOf(*game().userInterface()->passwordText());
    runtime->stage().textInput("happywalrus");
    runtime->stage().keyDown(platform::KEY_ENTER);
    runFrames(5);
    ASSERT_EQ(game().levelSelectBox()->getLevel(), 20);
    shoot("09-password.png");

    enterTheBoxesLevel(20);
    game().userInterface()->godMode = true;
    driveToTheVault();
    const auto final = game().getActiveCutscene();
    ASSERT_EQ(final->id(), CutsceneID::TMazeOutroCS20);
    runFrames(20);
    shoot("10-final-cutscene.png");
    ASSERT_TRUE(finishCutscene());
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded() && game().credits()->isShowing(); }, 300));
    runFrames(30);
    shoot("11-credits.png");
    clickStage(930, 45);  // the credits' back button, once the pointer has been over it
    ASSERT_TRUE(runUntil([this] { return !game().credits()->isShowing(); }, 300));
    runFrames(10);
    shoot("12-after-credits.png");
    EXPECT_EQ(game().getActiveCutscene(), final) << "no outro after the final cutscene";
}

}  // namespace
}  // namespace game::test
