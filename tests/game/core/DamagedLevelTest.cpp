// Levels whose files are damaged: the player always gets back to the map, and a
// level never plays before its collision picture is in.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
        keepShot(std::filesystem::path(c.fixture ? c.fixture : "missing").stem().string() +
                 "-back-on-map.png");
        EXPECT_EQ(countLog("level 1 has no robot: back to the map") - backBefore, 1);
        EXPECT_EQ(countLog("builds no level object.") - emptyBefore, c.namesTheFile ? 1 : 0);
        if (c.namesTheFile) {
            EXPECT_EQ(countLog(std::string("the level file [URL:") + LEVEL_ONE + "] builds no level object."),
                      1);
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

// Faults the level plays on with, each said in one line: a level without a
// vault can never be finished; of two robots the last drives and the first
// stands still; a refused background layer has no art to ask for.
TEST_F(DamagedLevel, FaultsALevelPlaysOnWithAreEachSaidOnce) {
    const struct {
        const char* fixture;
        const char* line;  // the one line that names the fault
    } cases[] = {
        {nullptr, nullptr},  // the generated level: none of them
        {"levels/noVault.map", "level 1 has no vault: it can never be finished"},
        {"levels/twoRobots.map", "level 1 has 2 robots: the last one drives, the others stand still"},
        {"levels/refusedBackground.map", "leaves the application folder; the layer gets no art."},
    };
    useCopy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : "generated");
        if (c.fixture) app().replaceWithFixture(LEVEL_ONE, c.fixture);
        const std::size_t from = log().size();
        pressTheBoxOfLevelOne();
        ASSERT_TRUE(runUntil([] { return Game::s_player && Global::tileMap; }, 300));
        ASSERT_TRUE(finishCutscene());
        runFrames(10);
        if (c.fixture) keepShot(std::filesystem::path(c.fixture).stem().string() + "-plays.png");
        EXPECT_EQ(Game::s_currentLevel, 1) << "the level plays on";
        const std::vector<std::string> lines(log().begin() + static_cast<std::ptrdiff_t>(from), log().end());
        for (const char* fault :
             {"has no vault", "robots: the last one drives", "leaves the application folder"}) {
            const auto n = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(fault) != std::string::npos;
            });
            EXPECT_EQ(n, c.line && std::string(c.line).find(fault) != std::string::npos ? 1 : 0) << fault;
        }
        // Nothing is asked for under an empty name ("cannot read \"\"").
        for (const std::string& l : lines) {
            if (l.find("[ResourceManager]") == std::string::npos) continue;
            EXPECT_EQ(l.find("[URL:]"), std::string::npos) << l;
            EXPECT_EQ(l.find("\"\""), std::string::npos) << l;
        }
        game().returnToLevelSelect(false);
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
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
