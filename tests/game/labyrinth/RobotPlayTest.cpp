// The robot played through input scripts on the generated levels, the way the
// headless binary replays them: presses at fixed frames, the whole game running.

#include <filesystem>
#include <sstream>

#include "game/core/BootedGame.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/objects/TearGas.hpp"
#include "game/labyrinth/ui/LevelSelectBox.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "game/labyrinth/ui/menus/PauseMenu.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "platform/host/InputScript.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/collision/PixelMap.hpp"

namespace game::test {
namespace {

// The helpers read the static Game::s_player and Game::s_pWarningBox, so each test enters a level
// before using them. Script coordinates are stage pixels, whereas walls and the robot's box are
// measured in world pixels.
class RobotPlay : public BootedGame {
  protected:
    // From the map into the level the selection box stands on, until the robot runs.
    void enterLevel(int level) { enterLevelThroughTheBox(level, "RobotTester"); }

    // The robot's origin on the stage: the camera keeps it there.
    static platform::Point robotOnStage() { return Game::s_player->localToGlobal({0, 0}); }

    // Is the strip the box sweeps over on its way `distance` pixels along (ux, uy) free of walls?
    static bool corridorFree(const Player& p, int ux, int uy, int distance) {
        // Only the leading edge is sampled, since the box's present place is taken as free. Going
        // right with left 100 and width 30, x runs from 130 to 130 + distance for each row of the
        // box. Going left it runs from 100 downwards. Exactly one of ux and uy must be non-zero.
        const int left = static_cast<int>(p.worldLeft()), top = static_cast<int>(p.worldTop());
        const int w = static_cast<int>(p.boundingBox().width), h = static_cast<int>(p.boundingBox().height);
        // Both loops include their last value, so the far edge and the final position are tested
        // too.
        for (int d = 0; d <= distance; ++d)
            for (int i = 0; i <= (ux ? h : w); ++i) {
                const int x = ux ? left + (ux > 0 ? w : 0) + ux * d : left + i;
                const int y = ux ? top + i : top + (uy > 0 ? h : 0) + uy * d;
                if (tessik::PixelMap::isCollidingAt("COLLISION", x, y)) return false;
            }
        return true;
    }

    // Appends to the caller's script instead of playing it, so more events can follow. The box
    // should already be shown, because its button's bounds are read right here.
    void clickWarningButton(int frame, std::ostringstream& s) {
        const auto b = Game::s_pWarningBox->button()->getBounds(nullptr);
        s << frame << " click " << b.x + b.width / 2 << " " << b.y + b.height / 2 << "\n";
    }
};

TEST_F(RobotPlay, DrivesThreeHundredPixelsAlongACorridorOfLevelOne) {
    enterLevel(1);
    const Player& p = *Game::s_player;
    const double startX = p.worldLeft(), startY = p.worldTop();
    int ux = 0, uy = 0;
    // Right, down, left and up are tried in turn and the first free way wins, so the test does not
    // depend on how the level was generated.
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}}) {
        if (corridorFree(p, dx, dy, 300)) {
            ux = dx;
            uy = dy;
            break;
        }
    }
    // With both at zero the press would land on the robot itself and the position checks below
    // would pass without any drive.
    ASSERT_TRUE(ux || uy) << "no straight corridor of 300 pixels from the start of level 1";
    const platform::Point o = robotOnStage();
    // Held 100 pixels ahead of the robot for 75 frames of 4 pixels, then let go.
    std::ostringstream s;
    // Down at 0 and up at 75 gives 75 driven frames, and 75 * 4 = 300, the length of corridor that
    // was checked. The event at 80 stretches the script past the release, so the checks see the
    // robot at rest.
    s << "0 down " << o.x + ux * 100 << " " << o.y + uy * 100 << "\n";
    s << "75 up " << o.x + ux * 100 << " " << o.y + uy * 100 << "\n";
    s << "80 move 0 0\n";
    play(s.str());
    EXPECT_EQ(p.worldLeft(), startX + ux * 300);
    EXPECT_EQ(p.worldTop(), startY + uy * 300);
    EXPECT_EQ(p.getVX(), 0);
    EXPECT_EQ(p.getVY(), 0);
    EXPECT_EQ(p.action(), "Idle");
    const platform::Point still = robotOnStage();
    EXPECT_DOUBLE_EQ(still.x, o.x) << "the camera kept the robot in the middle";
    EXPECT_DOUBLE_EQ(still.y, o.y);

    // A cloud sprayed back the way it came and a cube thrown ahead, for the picture.
    Game::s_player->addAmmo("TEAR GAS", 1);
    Game::s_player->addAmmo("GLUCOSE", 1);
    std::ostringstream s2;
    // A one-frame press 60 pixels behind the robot turns it round before the gas is sprayed. The
    // old stage point o still serves, because the camera has kept the robot there.
    s2 << "0 down " << o.x - ux * 60 << " " << o.y - uy * 60 << "\n1 up " << o.x - ux * 60 << " "
       << o.y - uy * 60 << "\n";
    play(s2.str());
    Game::s_player->pressTearGas();
    Game::s_player->pressGlucose();
    std::ostringstream s3;
    // The aim is 60 pixels ahead and 20 to the side: (60, 20) when driving right, (20, 60) when
    // driving down. The glucose button is pressed before this script, so that the click is a
    // throw.
    s3 << "0 down " << o.x + ux * 60 + uy * 20 << " " << o.y + uy * 60 + ux * 20
       << "\n1 up 0 0\n8 move 0 0\n";
    play(s3.str());
    EXPECT_TRUE(Game::s_tearGasContainer.front()->isEnabled());
    EXPECT_TRUE(Game::s_glucoseContainer.front()->isEnabled());
    // The folder has to exist before the pictures are written, and creating it again on a later
    // run does no harm.
    std::filesystem::create_directories(std::string(QD_TEST_ARTIFACTS) + "/robot");
    platform::Renderer renderer;
    EXPECT_TRUE(platform::writePng(renderer.render(runtime->stage()),
                                   std::string(QD_TEST_ARTIFACTS) + "/robot/level01-drive.png"));
    // The death message comes last because it leaves the robot dead. One frame runs before the
    // second picture is rendered.
    Game::s_pWarningBox->showBox(GameStrings::lookup("TMAZE_DIE_BAT"));
    runFrames(1);
    EXPECT_TRUE(platform::writePng(renderer.render(runtime->stage()),
                                   std::string(QD_TEST_ARTIFACTS) + "/robot/level01-warning.png"));
}

TEST_F(RobotPlay, TheBarsButtonsSprayAndBoostWithoutSteering) {
    enterLevel(1);
    Player& p = *Game::s_player;
    // One of each is enough: a count of zero afterwards shows that the button really spent it.
    p.addAmmo("TEAR GAS", 1);
    p.addAmmo("METHANOL", 1);
    const auto centre = [](const platform::Node& n) {
        const platform::Rect r = n.getBounds(nullptr);
        return platform::Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    const platform::Point gas = centre(*game().userInterface()->teargasIcon);
    const platform::Point methanol = centre(*game().userInterface()->methanolIcon);
    std::ostringstream s;
    s << "0 click " << gas.x << " " << gas.y << "\n";
    // The press and the release are separate events a frame apart, so the release over the bar is
    // handled while the boost is already running.
    s << "2 down " << methanol.x << " " << methanol.y << "\n3 up " << methanol.x << " " << methanol.y << "\n";
    play(s.str());
    EXPECT_EQ(p.numTearGas(), 0);
    EXPECT_TRUE(Game::s_tearGasContainer.front()->isEnabled());
    EXPECT_TRUE(p.isBoosting()) << "the release over the bar leaves the boost running";
    EXPECT_EQ(p.numMethanol(), 0);
    // A boost covers 6 pixels a frame against the usual 4. Had the press on the icon also steered,
    // the robot would have turned towards the bar.
    EXPECT_EQ(p.getVY(), 6) << "straight on along the facing, down";
    EXPECT_EQ(p.getVX(), 0);
}

// Continue is held for four frames, as a player's press lasts; the robot stays
// put. A press held on the labyrinth beside it still drives it.
TEST_F(RobotPlay, APressOnThePauseMenusContinueDoesNotSteer) {
    enterLevel(1);
    const Player& p = *Game::s_player;
    const double startX = p.worldLeft(), startY = p.worldTop();
    const platform::Rect pause = game().userInterface()->pauseBtn()->getBounds(nullptr);
    std::ostringstream open;
    open << "0 click " << pause.x + pause.width / 2 << " " << pause.y + pause.height / 2 << "\n";
    play(open.str());
    // The menu must be open before the bounds of its continue button are read for the next script.
    ASSERT_TRUE(Game::s_pPauseMenu->isPauseMenuShown());
    const platform::Rect cont = Game::s_pPauseMenu->continueButton()->getBounds(nullptr);
    const double cx = cont.x + cont.width / 2, cy = cont.y + cont.height / 2;
    std::ostringstream s;
    s << "0 down " << cx << " " << cy << "\n5 up " << cx << " " << cy << "\n";
    play(s.str());
    // A game that was still paused would also leave the robot in place, so these two asserts are
    // what give the position checks their meaning.
    ASSERT_FALSE(Game::s_pPauseMenu->isPauseMenuShown());
    ASSERT_FALSE(game().getIsGamePaused());
    EXPECT_EQ(p.worldLeft(), startX);
    EXPECT_EQ(p.worldTop(), startY);

    const platform::Point robot = robotOnStage();
    int ux = 0, uy = 0;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}})
        if (!ux && !uy && corridorFree(p, dx, dy, 20)) {
            ux = dx;
            uy = dy;
        }
    ASSERT_TRUE(ux || uy) << "no free way out of the start";
    std::ostringstream drive;
    drive << "0 down " << robot.x + 60 * ux << " " << robot.y + 60 * uy << "\n4 up " << robot.x + 60 * ux << " "
          << robot.y + 60 * uy << "\n";
    play(drive.str());
    // The drive follows one axis, so the two differences cannot cancel each other out, and the sum
    // works for all four directions.
    EXPECT_NE(p.worldLeft() - startX + p.worldTop() - startY, 0) << "a press on the labyrinth steers";
}

TEST_F(RobotPlay, TheRespirationClockRunsOutOnLevelFourWithAndWithoutGlucose) {
    enterLevel(4);
    Player& p = *Game::s_player;
    ASSERT_TRUE(p.isTrackingRespiration());
    const double startX = p.worldLeft(), startY = p.worldTop();
    // The fixture's runtime runs on a manual clock, so the test can jump over the waiting time.
    auto& clock = static_cast<platform::ManualClock&>(runtime->clock());

    // With one glucose: the breath costs it and the respiration game follows.
    p.addAmmo("GLUCOSE", 1);
    // The jump stops 1000 ms short of the limit. Twenty frames must fit into that remainder
    // without a warning, and the sixty allowed next must use it up.
    clock.advanceMs(Player::RESP_FAIL_TIME - 1000);
    runFrames(20);
    EXPECT_FALSE(Game::s_pWarningBox->isShown());
    ASSERT_TRUE(runUntil([] { return Game::s_pWarningBox->isShown(); }, 60));
    EXPECT_FALSE(Game::s_pWarningBox->isFatal());
    EXPECT_EQ(p.numGlucose(), 0);
    EXPECT_TRUE(game().getIsGamePaused());
    {
        std::ostringstream s;
        clickWarningButton(0, s);
        s << "3 move 0 0\n";
        play(s.str());
    }
    EXPECT_FALSE(Game::s_pWarningBox->isShown());
    // The respiration game is played out in its own test; here it ends as its end does.
    ASSERT_TRUE(Game::s_pSynthesisGame->respirationGame());
    EXPECT_TRUE(game().getIsGamePaused());
    Game::s_pSynthesisGame->hideSynthesisGame(true, "RESPIRATION");
    EXPECT_FALSE(game().getIsGamePaused()) << "the respiration game handed back";
    EXPECT_FALSE(p.isPlayerDead());
    EXPECT_TRUE(p.isTrackingRespiration());
    // Not compared with zero, since some time may already have been counted.
    EXPECT_LT(p.getPercentRespFail(), 5) << "the clock starts again from zero";

    // Without glucose: the robot dies of hunger and the level starts again.
    clock.advanceMs(Player::RESP_FAIL_TIME);
    ASSERT_TRUE(runUntil([] { return Game::s_pWarningBox->isShown(); }, 5));
    EXPECT_TRUE(Game::s_pWarningBox->isFatal());
    EXPECT_EQ(Game::s_pWarningBox->helpText()->text(), GameStrings::lookup("TMAZE_DIE_HUNGER"));
    {
        std::ostringstream s;
        clickWarningButton(0, s);
        s << "1 move 0 0\n";
        play(s.str());
    }
    // Continue on a fatal box starts the dying instead of ending it: the robot stays dead, but the
    // game must run for the animation to advance.
    EXPECT_TRUE(p.m_hasDied);
    EXPECT_FALSE(game().getIsGamePaused()) << "the death animation runs in the labyrinth";
    // Two frames of slack beyond the animation's length. The same robot object lives on after the
    // restart, so p stays valid for the checks below.
    ASSERT_TRUE(runUntil([&p] { return !p.isPlayerDead(); }, Player::DEATH_FRAMES + 2));
    EXPECT_EQ(p.worldLeft(), startX);
    EXPECT_EQ(p.worldTop(), startY);
    EXPECT_TRUE(p.isTrackingRespiration());
    EXPECT_LT(p.getPercentRespFail(), 5);
}

}  // namespace
}  // namespace game::test
