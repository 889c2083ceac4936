// The whole game on the demo data, driven by presses as a player gives them:
// the start menu, Play, level 1 with its intro, a synthesis from the lit beam
// to the lever, the drive to its vault, the vault tutorial, the lock solved,
// the outro on the map, the password that opens level 20, level 20 to its
// vault, the final cutscene, and the credits over the map, where the road
// ends: the credits hand back to the map, not the start menu. A second
// road breathes on level 4 and opens its vault through the door picture. A
// screenshot of every stop is kept under test-artifacts/whole-game/, each
// road's in its own folder, numbered in the order the player meets them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/core/QuarnelDovetCollisionGrid.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/objects/Vault.hpp"
#include "game/labyrinth/ui/menus/Credits.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/literacy/LabyrinthRoad.hpp"
#include "game/literacy/VaultLockFixture.hpp"
#include "game/minigame/MethanolRoad.hpp"
#include "game/minigame/RespirationRoad.hpp"
#include "platform/display/KeyCodes.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using namespace labyrinth_road;

class WholeGame : public MethanolRoadOf<RespirationRoadOf<VaultLockFixture>> {
  protected:
    // Screenshots of one road: <road>/NN-<name>.png, numbered as they come.
    void shoot(const std::string& name) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d-", ++m_stop);
        screenshot("whole-game/" + m_road, number + name + ".png");
    }
    void beginRoad(const std::string& road) {
        m_road = road;
        m_stop = 0;
        fs::remove_all(fs::path(QD_TEST_ARTIFACTS) / "whole-game" / road);
    }
    // The lock on show solved through its wheels and lever, the prize, and
    // the level's outro on the map tapped through.
    void solveTheLockBackToTheMap(int level) {
        shoot("lock");
        setAnswer();
        runFrames(5);
        shoot("wheels-set");
        pressLever();
        runFrames(60);
        finishAll(lock->levelScript().litSentenceComplete);
        ASSERT_TRUE(runUntil([this] { return lock->prizePhase(); }, 60));
        runFrames(20);
        shoot("prize");
        lock.reset();
        ASSERT_TRUE(runUntil([this] { return Game::s_currentLevel == 0 && game().isMapLoaded(); }, 300));
        ASSERT_EQ(game().getActiveCutscene()->id(), CutsceneID::outro(level));
        runFrames(10);
        shoot("outro-on-map");
        ASSERT_TRUE(finishCutscene());
        runFrames(10);
        shoot("map-after-level" + std::to_string(level));
    }
    void playTheGameRoad(const std::string& road);
    std::string m_road = "road";
    int m_stop = 0;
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
        shoot("level" + std::to_string(level) + "-intro");
        ASSERT_TRUE(finishCutscene());
        ASSERT_TRUE(runUntil([this] { return !game().getIsGamePaused(); }, 60));
        runFrames(10);
        shoot("level" + std::to_string(level));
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
        // A robot that set off from off its cell's centre (out of a beam) ends
        // the runs short of the vault: the last stretch is steered at it.
        if (!vault->hasOpened()) driveTowards(vault->worldCenter(), [vault] { return vault->hasOpened(); });
        ASSERT_TRUE(runUntil([vault] { return vault->hasOpened(); }, 120))
            << "the robot never reached the vault: it stands at " << Game::s_player->worldCenterX() << ", "
            << Game::s_player->worldCenterY() << ", the vault at " << vault->worldCenterX() << ", "
            << vault->worldCenterY() << " after " << runs.size() << " runs";
    }
};

// The road of the first test, with every screenshot in <road>/.
void WholeGame::playTheGameRoad(const std::string& road) {
    beginRoad(road);
    ASSERT_TRUE(runUntil([] { return !Global::resourceManager().isLoading(); }, 300));
    game().userInterface()->godMode = true;
    ASSERT_TRUE(game().startMenu()->isShown());
    shoot("start-menu");

    clickStage(512, 315);  // Play
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
    runFrames(10);
    shoot("map");
    // Each robot copies the HUD's modes: the bats and vampires on the road do not end the drive.
    game().userInterface()->godMode = true;
    if (const auto& hud = game().userInterface()->getUIasset())
        if (auto tip = hud->getChildByName("MessageBox")) tip->removeFromParent();

    enterTheBoxesLevel(1);
    synthesiseMethanol([this](const std::string& stop) { shoot("synthesis-" + stop); });
    ASSERT_FALSE(HasFatalFailure());
    driveToTheVault();
    lock = Game::s_pLiteracyGame;
    ASSERT_TRUE(lock && lock->isShown());
    ASSERT_EQ(game().getActiveCutscene()->id(), CutsceneID::VaultTutorial) << "level 1 plays the tutorial";
    runFrames(30);
    shoot("vault-tutorial");
    ASSERT_TRUE(runUntil([this] { return !game().getActiveCutscene()->isCutsceneShown(); }, 600));
    solveTheLockBackToTheMap(1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game().numLevels, 3);

    // The password that opens the last level.
    clickCentreOf(*game().userInterface()->passwordText());
    runtime->stage().textInput("happywalrus");
    runtime->stage().keyDown(platform::KEY_ENTER);
    runFrames(5);
    ASSERT_EQ(game().levelSelectBox()->getLevel(), 20);
    shoot("password");

    enterTheBoxesLevel(20);
    game().userInterface()->godMode = true;
    driveToTheVault();
    const auto final = game().getActiveCutscene();
    ASSERT_EQ(final->id(), CutsceneID::TMazeOutroCS20);
    runFrames(20);
    shoot("final-cutscene");
    ASSERT_TRUE(finishCutscene());
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded() && game().credits()->isShowing(); }, 300));
    runFrames(30);
    shoot("credits");
    clickStage(930, 45);  // the credits' back button, once the pointer has been over it
    ASSERT_TRUE(runUntil([this] { return !game().credits()->isShowing(); }, 300));
    runFrames(10);
    shoot("map-after-credits");
    EXPECT_EQ(game().getActiveCutscene(), final) << "no outro after the final cutscene";
    EXPECT_EQ(Game::s_currentLevel, 0);
    EXPECT_TRUE(game().isMapLoaded()) << "the credits end on the map";
    EXPECT_FALSE(game().startMenu()->isShown());
}

// What a maintainer reading a whole game's log takes for a fault. Two such
// lines come on every road and are the game's own: each level file names its
// class in "definition", which no class has, and the map has no collision picture.
bool reportsAFault(const std::string& line) {
    for (const char* expected :
         {"Property 'definition' does not exist", "Map does not exist, name = COLLISION"})
        if (line.find(expected) != std::string::npos) return false;
    for (const char* marker : {": ! ", "does not exist", "Nothing to take off", "Object still using OF",
                               "STRING_NOT_FOUND", "rror", "ailed", "issing"})
        if (line.find(marker) != std::string::npos) return true;
    return false;
}

void expectNoFaultReported(const std::vector<std::string>& log) {
    for (const auto& line : log) EXPECT_FALSE(reportsAFault(line)) << line;
}

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The road is played twice, each time on a game started afresh, and every
// screenshot of the second time is the first one's byte for byte: nothing
// but the presses decides a picture, so a changed picture is a changed game.
TEST_F(WholeGame, FromTheStartMenuThroughLevelOneAndTheLastLevelToTheCreditsOverTheMap) {
    playTheGameRoad("game");
    ASSERT_FALSE(HasFatalFailure());
    TearDown();
    SetUp();
    playTheGameRoad("game-again");
    ASSERT_FALSE(HasFatalFailure());
    const fs::path artifacts = fs::path(QD_TEST_ARTIFACTS) / "whole-game";
    int compared = 0;
    for (const auto& shot : fs::directory_iterator(artifacts / "game")) {
        const std::string first = slurp(shot.path());
        ASSERT_FALSE(first.empty()) << shot.path();
        EXPECT_TRUE(first == slurp(artifacts / "game-again" / shot.path().filename()))
            << shot.path().filename() << " differs between two runs of the road";
        ++compared;
    }
    EXPECT_EQ(compared, m_stop) << "every stop of the road is compared";
    expectNoFaultReported(log());
}

// Level 4 from the map: two minutes of play spend the glucose in hand, the
// respiration game lets the robot breathe, and the vault shows its door
// picture over the lock until a press takes it away; the lock solved, the
// level's outro plays on the map.
TEST_F(WholeGame, OnLevelFourTheRobotBreathesThenTheVaultDoorGivesWayToTheLock) {
    beginRoad("respiration-and-vault");
    ASSERT_TRUE(runUntil([] { return !Global::resourceManager().isLoading(); }, 300));
    auto profile = std::make_shared<QuarnelGameSave>();
    profile->profileName = "RoadTester";
    profile->highestLevel = 4;
    Global::currentProfile = profile;
    game().startMenu()->hideMenu();
    game().startGame();
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
    ASSERT_EQ(game().levelSelectBox()->getLevel(), 4);
    if (const auto& hud = game().userInterface()->getUIasset())
        if (auto tip = hud->getChildByName("MessageBox")) tip->removeFromParent();
    runFrames(10);
    shoot("map");

    // God mode keeps every warning box away, the breathing one too: it is
    // off for the breathing and on again for the drive past the bats.
    enterTheBoxesLevel(4);
    Game::s_player->godMode = false;
    breathe([this](const std::string& stop) { shoot("respiration-" + stop); });
    ASSERT_FALSE(HasFatalFailure());
    Game::s_player->godMode = true;

    driveToTheVault();
    lock = Game::s_pLiteracyGame;
    ASSERT_TRUE(lock && lock->isShown());
    const auto door = game().getActiveCutscene();
    ASSERT_EQ(door->id(), CutsceneID::VaultTransition) << "a level after the first shows the door";
    runFrames(10);
    shoot("vault-door");
    // Without a letterbox the door itself takes the tap.
    ASSERT_TRUE(runUntil([door] { return door->isAwaitingPress(); }, 120));
    clickStage(512, 300);
    ASSERT_TRUE(runUntil([door] { return !door->isCutsceneShown(); }, 30));
    EXPECT_FALSE(door->isCutsceneShown());
    EXPECT_TRUE(game().getIsGamePaused()) << "the lock holds the labyrinth";
    runFrames(5);
    solveTheLockBackToTheMap(4);
    expectNoFaultReported(log());
}

}  // namespace
}  // namespace game::test
