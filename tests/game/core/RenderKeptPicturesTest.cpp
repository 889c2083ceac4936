// The frame renderer keeps pictures between frames and skips what cannot be
// seen; none of that may show. A running level is drawn by one renderer over
// many frames and compared with a fresh draw of the same stage that keeps
// nothing: on a parallax level while the robot drives, and after a HUD count
// changes, so a kept picture cannot hide the update. A kept picture is
// composited in two steps where a fresh draw takes one, so antialiased edges
// may round one or two steps apart; anything more is a picture out of date.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/core/BootedGame.hpp"
#include "game/core/UserInterface.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"

namespace game::test {
namespace {

namespace fs = std::filesystem;

constexpr int ROUNDING = 2;

class RenderKeptPictures : public BootedGame {
  protected:
    // Renders the frame with the kept renderer and with a fresh draw; answers
    // the number of pixels that differ beyond rounding, and keeps both
    // pictures when some do.
    int differingPixels(const std::string& name) {
        const platform::BitmapData& kept = m_renderer.render(runtime->stage());
        platform::BitmapData fresh(platform::STAGE_WIDTH, platform::STAGE_HEIGHT, false);
        platform::renderStage(runtime->stage(), fresh);
        int differing = 0;
        for (int y = 0; y < platform::STAGE_HEIGHT; ++y)
            for (int x = 0; x < platform::STAGE_WIDTH; ++x) {
                const std::uint32_t a = kept.getPixel32(x, y), b = fresh.getPixel32(x, y);
                bool differs = false;
                for (int shift = 0; shift < 32; shift += 8)
                    differs =
                        differs || std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > ROUNDING;
                if (differs && differing < 8)
                    ADD_FAILURE() << name << ": at " << x << ", " << y << " kept " << std::hex
                                  << kept.getPixel32(x, y) << ", fresh " << fresh.getPixel32(x, y)
                                  << std::dec;
                differing += differs;
            }
        const fs::path dir = fs::path(QD_TEST_ARTIFACTS) / "render";
        fs::create_directories(dir);
        platform::writePng(kept, (dir / (name + ".png")).string());
        if (differing) platform::writePng(fresh, (dir / (name + "-fresh.png")).string());
        return differing;
    }

    // A frame of logic with the pointer held and steered, then a render.
    void driveAndRender(int frame) {
        const double x = 512 + 200 * std::cos(frame * 0.05), y = 380 + 160 * std::sin(frame * 0.065);
        runtime->queueInput(
            {frame == 0 ? platform::InputEvent::Kind::Down : platform::InputEvent::Kind::Move, x, y, 0, {}});
        runFrames(1);
        m_renderer.render(runtime->stage());
    }

    platform::Renderer m_renderer;
};

TEST_F(RenderKeptPictures, AParallaxLevelWhileTheRobotDrives) {
    enterLevelThroughTheBox(17, "ParallaxRender");
    ASSERT_GE(Actor::BACKGROUNDS.size(), 2u) << "level 17 has a parallax layer";
    const double startX = Game::s_player->getX(), startY = Game::s_player->getY();
    for (int f = 0; f < 90; ++f) driveAndRender(f);
    EXPECT_NE(std::hypot(Game::s_player->getX() - startX, Game::s_player->getY() - startY), 0)
        << "the robot drove";
    EXPECT_EQ(differingPixels("level17-driving"), 0);
}

TEST_F(RenderKeptPictures, TheHudAfterACountChanges) {
    enterLevelThroughTheBox(2, "HudRender");
    UserInterface& ui = *game().userInterface();
    for (int f = 0; f < 20; ++f) {
        runFrames(1);
        m_renderer.render(runtime->stage());
    }
    const std::string before = ui.goldText()->text();
    const platform::Rect box = ui.goldText()->getBounds(nullptr);
    const platform::BitmapData& still = m_renderer.render(runtime->stage());
    std::uint32_t sum = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x)
            sum += still.getPixel(x, y) * (x + y);

    Game::s_player->incGold(3);
    runFrames(1);
    ASSERT_NE(ui.goldText()->text(), before) << "the gold count shows the new value";
    EXPECT_EQ(differingPixels("hud-gold-changed"), 0);
    const platform::BitmapData& changed = m_renderer.image();
    std::uint32_t after = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x)
            after += changed.getPixel(x, y) * (x + y);
    EXPECT_NE(after, sum) << "the count's pixels changed on the stage";
}

// A minigame takes the labyrinth off the stage while it plays; its nodes live
// on, and so do their pictures: the frame that shows the labyrinth again
// blends them instead of making them anew (it made every one of them, a
// hundred or more, when they were let go), and its pixels are right.
struct MinigameCase {
    const char* name;
    bool glucose, respiration;
};

void PrintTo(const MinigameCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderAfterMinigame : public RenderKeptPictures, public ::testing::WithParamInterface<MinigameCase> {};

TEST_P(RenderAfterMinigame, TheLabyrinthComesBackWithItsPictures) {
    enterLevelThroughTheBox(4, std::string("Back") + GetParam().name);
    for (int f = 0; f < 20; ++f) {
        runFrames(1);
        m_renderer.render(runtime->stage());
    }
    ASSERT_TRUE(Game::s_pSynthesisGame);
    const std::uint64_t labyrinthPictures = m_renderer.keptPicturesMade();
    Game::s_pSynthesisGame->showSynthesisGame(GetParam().glucose, false, false, GetParam().respiration);
    for (int f = 0; f < 90; ++f) {
        runFrames(1);
        m_renderer.render(runtime->stage());
    }
    Game::s_pSynthesisGame->hideSynthesisGame(false);
    runFrames(1);
    const std::uint64_t before = m_renderer.keptPicturesMade();
    EXPECT_EQ(differingPixels(std::string("back-from-") + GetParam().name), 0);
    // The robot's and the bats' poses are new nodes, and so new pictures.
    EXPECT_LE(m_renderer.keptPicturesMade() - before, 30u)
        << "of the " << labyrinthPictures << " pictures the labyrinth made on entering";
}

const MinigameCase MINIGAME_CASES[] = {
    {"Synthesis", true, false},
    {"Respiration", false, true},
};

INSTANTIATE_TEST_SUITE_P(Minigames, RenderAfterMinigame, ::testing::ValuesIn(MINIGAME_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen where nothing moves costs next to nothing: after a frame that
// painted nothing again, the renderer does not even walk the stage.
TEST_F(RenderKeptPictures, AStillScreenIsNotWalkedAgain) {
    auto expectSettled = [this](const char* screen) {
        for (int f = 0; f < 30; ++f) {
            runFrames(1);
            m_renderer.render(runtime->stage());
        }
        int walked = 0;
        for (int f = 0; f < 10; ++f) {
            runFrames(1);
            m_renderer.render(runtime->stage());
            walked += m_renderer.lastListed() > 0;
        }
        EXPECT_EQ(walked, 0) << screen << ": frames that walked the stage";
    };
    ASSERT_TRUE(game().startMenu()->isOnStage()) << "the game opens on the start menu";
    expectSettled("the start menu");
}

}  // namespace
}  // namespace game::test
