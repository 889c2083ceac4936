// Levels whose files are damaged: the player always gets back to the map, and a
// level never plays before its collision picture is in.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/core/BootedGame.hpp"
#include "game/labyrinth/objects/LevelIcon.hpp"
#include "game/support/AppFolderCopy.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"

namespace game::test {
namespace {

constexpr const char* LEVEL_ONE = "data/m1a/levels/labyrinth/tmazeLevel01.map";
constexpr const char* LEVEL_ONE_COLLISION = "data/m1a/levels/labyrinth/tmazeLevel01_map.png";

class DamagedLevel : public BootedGame {
  protected:
    void SetUp() override {
        BootedGame::SetUp();
        m_app.emplace(m_storage / "app");
    }
    void TearDown() override {
        BootedGame::TearDown();
        m_app.reset();
    }
    const AppFolderCopy& app() const { return *m_app; }
    void keepShot(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(QD_TEST_ARTIFACTS) / "damaged-level";
        std::filesystem::create_directories(dir);
        platform::Renderer renderer;
        EXPECT_TRUE(platform::writePng(renderer.render(runtime->stage()), (dir / name).string()));
    }
    // Started on the generated data; the level files are read from the copy.
    void useCopy() { platform::Files::setAppFolder(app().path()); }

    // Signs in at level 1 and presses the selection box.
    void pressTheBoxOfLevelOne() {
        startOnMap();
        ASSERT_EQ(game().levelSelectBox()->getLevel(), 1);
        if (const auto& hud = game().userInterface()->getUIasset())
            if (auto tip = hud->getChildByName("MessageBox")) tip->removeFromParent();
        const platform::Rect b = game().levelSelectBox()->getBounds(nullptr);
        press(b.x + b.width / 2, b.y + b.height / 2);
        runFrames(1);
        release(b.x + b.width / 2, b.y + b.height / 2);
        ASSERT_TRUE(runUntil([] { return Game::s_currentLevel == 1; }, 30));
    }

  private:
    std::optional<AppFolderCopy> m_app;
};

TEST_F(DamagedLevel, ALevelThatBuildsNoRobotSendsThePlayerBackToTheMap) {
    const struct {
        const char* fixture;
        bool namesTheFile;  // a well-formed file that gives no object says so
    } cases[] = {
        {"levels/emptyLevel.map", true},
        {"levels/cutOff.map", false},
        {"levels/noRobot.map", false},
        {nullptr, false},  // no level file at all
    };
    useCopy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : "missing");
        if (c.fixture)
            app().replaceWithFixture(LEVEL_ONE, c.fixture);
        else
            std::filesystem::remove(std::filesystem::path(app().path()) / LEVEL_ONE);
        const int backBefore = countLog("level 1 has no robot: back to the map");
        const int emptyBefore = countLog("builds no level object.");
        pressTheBoxOfLevelOne();
        ASSERT_TRUE(runUntil([this] { return Game::s_currentLevel == 0 && game().isMapLoaded(); }, 300))
            << "stuck in level " << Game::s_currentLevel;
        // The level's intro, started by the press, still plays over the map.
        ASSERT_TRUE(finishCutscene());
        runFrames(10);
        keepShot(std::filesystem::path(c.fixture ? c.fixture : "missing").stem().string() + "-back-on-map.png");
        EXPECT_EQ(countLog("level 1 has no robot: back to the map") - backBefore, 1);
        EXPECT_EQ(countLog("builds no level object.") - emptyBefore, c.namesTheFile ? 1 : 0);
        if (c.namesTheFile) {
            EXPECT_EQ(countLog(std::string("the level file [URL:") + LEVEL_ONE + "] builds no level object."), 1);
        }
        // The map works again, and the aborted level neither counted nor took time.
        EXPECT_EQ(Game::s_levelIcons.size(), 20u);
        EXPECT_EQ(game().levelSelectBox()->getLevel(), 1);
        EXPECT_EQ(Global::currentProfile->levelPlays[1], 0u);
        EXPECT_EQ(Global::currentProfile->levelDurations[1], 0u);
        EXPECT_FALSE(Game::s_player);
        runFrames(5);
        EXPECT_EQ(Game::s_currentLevel, 0) << "it went back only once";
        game().unloadLevel();
    }
}

// A press held while a level appears once drove the robot before the walls were
// there ("PixelMap was not set").
TEST_F(DamagedLevel, TheRobotWaitsForTheCollisionPictureAndAMissingOneIsReportedOnce) {
    for (const bool pictureMissing : {false, true}) {
        SCOPED_TRACE(pictureMissing ? "picture missing" : "picture present");
        if (pictureMissing) {
            std::filesystem::remove(std::filesystem::path(app().path()) / LEVEL_ONE_COLLISION);
            useCopy();
        }
        const int warningsBefore = countLog("PixelMap was not set");
        pressTheBoxOfLevelOne();
        ASSERT_TRUE(runUntil([] { return Game::s_player != nullptr; }, 300));
        const double x = Game::s_player->getX();
        const double y = Game::s_player->getY();
        // Hold a press to the right of the robot from the first frame it exists.
        const platform::Rect robot = Game::s_player->getBounds(nullptr);
        press(robot.x + robot.width / 2 + 150, robot.y + robot.height / 2);
        // The tile map is made in the step that registers the picture and finishes the
        // load; the frame in which that happens may move the robot already.
        int warningsWhileLoading = 0;
        for (int frames = 0; !Global::tileMap && frames < 300; ++frames) {
            runFrames(1);
            if (Global::tileMap) break;
            ASSERT_TRUE(Game::s_player);
            EXPECT_EQ(Game::s_player->getX(), x);
            EXPECT_EQ(Game::s_player->getY(), y);
            warningsWhileLoading = countLog("PixelMap was not set") - warningsBefore;
        }
        EXPECT_EQ(tessik::PixelMap::exists("COLLISION"), !pictureMissing);
        EXPECT_EQ(warningsWhileLoading, 0) << "a probe before the load was finished";
        // Once in and past its intro, it drives; without its picture a level plays
        // without walls and says so once, not on every probe.
        ASSERT_TRUE(finishCutscene());
        press(robot.x + robot.width / 2 + 150, robot.y + robot.height / 2);
        ASSERT_TRUE(runUntil([x] { return Game::s_player && Game::s_player->getX() != x; }, 300));
        runFrames(60);
        EXPECT_EQ(countLog("PixelMap was not set") - warningsBefore, pictureMissing ? 1 : 0);
        release(robot.x + robot.width / 2 + 150, robot.y + robot.height / 2);
        runFrames(1);
        game().returnToLevelSelect(false);
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
        game().unloadLevel();
    }
}

}  // namespace
}  // namespace game::test
