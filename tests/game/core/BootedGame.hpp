#pragma once
// The whole game started headless on the generated demo data, with helpers to
// reach the level-select map and press on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Game.hpp"
#include "game/core/QuarnelDovetCollisionGrid.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/ui/LevelSelectBox.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "game/support/GameFixture.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/sound/FakeSoundBackend.hpp"
#include "platform/host/Files.hpp"
#include "platform/host/InputScript.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/AnimUtils.hpp"
#include "tessik/display/DisplayUtils.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/media/Audio.hpp"

namespace game::test {

// The shared start-up fixture, with the log kept and the map one call away.
class BootedGame : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        tessik::Tracer::setTestSink([this](std::string_view message, std::string_view category) {
            m_log.push_back(std::string(category) + ": " + std::string(message));
        });
        startGame(300);
    }

    void TearDown() override {
        GameFixture::TearDown();
        tessik::Tracer::setTestSink({});
        tessik::PixelMap::reset();
        tessik::DisplayUtils::reset();
        tessik::AnimUtils::reset();
        tessik::PlayerProfile::reset();
        Sfx::reset();
    }

    Game& game() { return *Global::game; }
    // Log lines seen, as "category: message".
    const std::vector<std::string>& log() const { return m_log; }
    int countLog(std::string_view part) const {
        int n = 0;
        for (const auto& line : m_log) n += line.find(part) != std::string::npos;
        return n;
    }

    // Runs frames until the condition holds; false when it never did.
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            runtime->runFrame();
        }
        return done();
    }

    // Signs a fresh profile in and starts the game: the map loads.
    void startOnMap() {
        auto profile = std::make_shared<QuarnelGameSave>();
        profile->profileName = "FlowTester";
        Global::currentProfile = profile;
        game().startMenu()->hideMenu();
        game().startGame();
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300))
            << "the map never finished loading";
    }

    // Signs in a profile whose highest level is `level`, then goes from the map
    // into that level through a press on the selection box, until the robot runs.
    void enterLevelThroughTheBox(int level, const std::string& profileName) {
        auto profile = std::make_shared<QuarnelGameSave>();
        profile->profileName = profileName;
        profile->highestLevel = static_cast<std::uint32_t>(level);
        Global::currentProfile = profile;
        game().startMenu()->hideMenu();
        game().startGame();
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
        ASSERT_EQ(game().levelSelectBox()->getLevel(), level);
        const platform::Rect b = game().levelSelectBox()->getBounds(nullptr);
        // The help tip stands over the map until a help trigger first shows it.
        if (const auto& hud = game().userInterface()->getUIasset())
            if (auto tip = hud->getChildByName("MessageBox")) tip->removeFromParent();
        press(b.x + b.width / 2, b.y + b.height / 2);
        runFrames(1);
        release(b.x + b.width / 2, b.y + b.height / 2);
        ASSERT_TRUE(runUntil(
            [level] {
                return Game::s_currentLevel == level && Game::s_player &&
                       tessik::PixelMap::exists("COLLISION");
            },
            300))
            << "level " << Game::s_currentLevel << ", robot " << (Game::s_player != nullptr) << " box at "
            << b.x << ", " << b.y << " " << b.width << " x " << b.height;
        ASSERT_TRUE(finishCutscene()) << "the intro never ended";
        ASSERT_TRUE(runUntil([this] { return !game().getIsGamePaused(); }, 300)) << "the labyrinth stayed paused";
        runFrames(2);
    }

    // Plays the script's events at their frames (0 is the next frame).
    void play(const std::string& text) {
        const platform::InputScriptResult script = platform::parseInputScript(text);
        ASSERT_FALSE(script.error) << script.error->message << " at line " << script.error->line;
        int frame = 0;
        std::size_t next = 0;
        const int last = script.events.empty() ? 0 : script.events.back().frame;
        for (; frame <= last; ++frame) {
            for (; next < script.events.size() && script.events[next].frame == frame; ++next) {
                const auto& e = script.events[next];
                using V = platform::ScriptEvent::Verb;
                using K = platform::InputEvent::Kind;
                if (e.verb == V::Down || e.verb == V::Click) runtime->queueInput({K::Down, e.x, e.y, 0, {}});
                if (e.verb == V::Up || e.verb == V::Click) runtime->queueInput({K::Up, e.x, e.y, 0, {}});
                if (e.verb == V::Move) runtime->queueInput({K::Move, e.x, e.y, 0, {}});
            }
            runtime->runFrame();
        }
    }

    // The stage as drawn now, as <build>/test-artifacts/<path>.png.
    void screenshot(const std::string& path) { writeStage(std::filesystem::path(QD_TEST_ARTIFACTS) / (path + ".png")); }
    // A press and its release in one frame on the lower band of the cutscene's
    // letterbox, where every cutscene with a letterbox takes it. Below the robot:
    // a press there that also reaches the labyrinth leaves it facing down.
    void tapCutscene() {
        press(CUTSCENE_TAP_X, CUTSCENE_TAP_Y);
        release(CUTSCENE_TAP_X, CUTSCENE_TAP_Y);
        runtime->runFrame();
    }
    // Taps through the cutscene on show until it has ended; false when it never did.
    bool finishCutscene(int maxFrames = 3000) {
        return runUntil(
            [this] {
                const auto& cutscene = game().getActiveCutscene();
                if (!cutscene || !cutscene->isCutsceneShown()) return true;
                if (cutscene->isAwaitingPress()) tapCutscene();
                return false;
            },
            maxFrames);
    }
    // Moves the manual clock so that it reads `ms` after `since` (a hair past it,
    // against the rounding of frame times), running one frame to get there.
    void frameAt(double since, double ms) {
        auto& clock = static_cast<platform::ManualClock&>(runtime->clock());
        clock.advanceMs(since + ms + 0.01 - runtime->nowMs() - 1000.0 / platform::FRAME_RATE);
        runtime->runFrame();
    }
    // Writes the stage as it is now to <build>/test-artifacts/<area>/<name>.
    void screenshot(const std::string& area, const std::string& name) {
        writeStage(std::filesystem::path(QD_TEST_ARTIFACTS) / area / name);
    }
    void writeStage(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        platform::Renderer renderer;
        EXPECT_TRUE(platform::writePng(renderer.render(runtime->stage()), file.string()));
    }
    // Puts the robot's box centre on the actor's, drawn position and box alike.
    void placeRobotOn(const Actor& target) {
        Player& robot = *Game::s_player;
        const double dx = target.worldCenterX() - robot.worldCenterX();
        const double dy = target.worldCenterY() - robot.worldCenterY();
        robot.setPosition(robot.x() + dx, robot.y() + dy);
        robot.boundingBox().x += dx;
        robot.boundingBox().y += dy;
        game().collisionGrid().checkCollisionCells(&robot, robot.boundingBox().baseRect());
    }
    static constexpr double CUTSCENE_TAP_X = 512;
    static constexpr double CUTSCENE_TAP_Y = 730;

    void press(double x, double y) { runtime->queueInput({platform::InputEvent::Kind::Down, x, y, 0, {}}); }
    void release(double x, double y) { runtime->queueInput({platform::InputEvent::Kind::Up, x, y, 0, {}}); }

  private:
    std::vector<std::string> m_log;
};

}  // namespace game::test
