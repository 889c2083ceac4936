// The HUD through a real run: the map shows the password field with the back
// button as primary; a typed password moves the selection box; a press on the
// box starts that level, where the pause button plays its run once and rests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/BootedGame.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/ui/LevelSelectBox.hpp"
#include "platform/display/KeyCodes.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"

namespace game::test {
namespace {

// Drives a booted game's HUD with pointer and key events sent to the stage, and reads the outcome
// from the password field, the selection box and the game's static state. The fixture turns a node
// into a press and a release at the middle of its bounds, with one frame run after each. Both
// tests start on the map. The first types its codes one after the other into the same game, so
// each step begins where the last one left the box; the second follows a single code into level 2.
class HudEndToEnd : public BootedGame {
  protected:
    UserInterface& ui() { return *game().userInterface(); }
    void pressAndRelease(const platform::Node& node) {
        const platform::Rect b = node.getBounds(nullptr);
        press(b.x + b.width / 2, b.y + b.height / 2);
        runFrames(1);
        release(b.x + b.width / 2, b.y + b.height / 2);
        runFrames(1);
    }
};

// Where the selection box ends up: on level 20 for the last level's code, back on
// level 1 for the code that sets the progress back.
TEST_F(HudEndToEnd, ThePasswordsCodesMoveTheSelectionBox) {
    startOnMap();
    runFrames(15);
    const struct {
        const char* typed;
        const char* shown;
        int boxOn;
    } steps[] = {
        {"goatsclimbhill", "Level 7 Unlock!", 7},
        {"mayiborrowit?", "All Levels Complete!", 20},
        {"tobogganed", "Level 1 Unlock!", 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        pressAndRelease(*ui().passwordText());
        // Each code starts from an empty field, so the reply of the step before, such as "Level 7
        // Unlock!", cannot mix with the typed text.
        ui().passwordText()->setText("");
        runtime->stage().textInput(step.typed);
        runtime->stage().keyDown(platform::KEY_ENTER);
        runtime->stage().keyUp(platform::KEY_ENTER);
        EXPECT_EQ(ui().passwordText()->text(), step.shown);
        EXPECT_EQ(game().levelSelectBox()->getLevel(), step.boxOn);
        EXPECT_EQ(game().numLevels, step.boxOn);
        // Without focus the field is as it was before the first step, and the next press has to
        // give it focus again.
        runtime->stage().setFocus(nullptr);
        runFrames(1);
    }
}

TEST_F(HudEndToEnd, PasswordOnTheMapThenThePauseButtonsRunIntoTheLevel) {
    startOnMap();
    runFrames(15);
    EXPECT_EQ(ui().getGameState(), UserInterface::LVL_SELECT);
    EXPECT_TRUE(ui().passwordGroup()->visible());
    EXPECT_EQ(ui().lastEscKey(), ui().backBtn());
    EXPECT_EQ(ui().backBtn()->currentFrameLabel(), "up");
    EXPECT_FALSE(ui().pauseBtn()->visible());

    pressAndRelease(*ui().passwordText());
    EXPECT_EQ(ui().passwordText()->text(), "");
    runtime->stage().textInput("pickledradish");
    runtime->stage().keyDown(platform::KEY_ENTER);
    EXPECT_EQ(ui().passwordText()->text(), "Level 2 Unlock!");
    EXPECT_EQ(game().levelSelectBox()->getLevel(), 2);
    EXPECT_EQ(Game::s_currentLevel, 0) << "typing on the map must not start a level";

    pressAndRelease(*game().levelSelectBox());
    bool sawRun = false;
    ASSERT_TRUE(runUntil(
        [&] {
            // The cutscene on the way is tapped from inside the condition, because the wait below
            // also needs the game unpaused.
            if (const auto& cutscene = game().getActiveCutscene();
                cutscene && cutscene->isCutsceneShown() && cutscene->isAwaitingPress())
                tapCutscene();
            // The label is gone once the run is over, and the condition below holds only after
            // that, so the sighting is remembered from frame to frame.
            sawRun = sawRun || ui().pauseBtn()->currentLabel() == "transition";
            return Game::s_currentLevel == 2 && Game::s_player && ui().uiBar()->visible() &&
                   !game().getIsGamePaused() && !ui().isTransitionRunning();
        },
        400));
    EXPECT_TRUE(sawRun);
    EXPECT_EQ(ui().getGameState(), UserInterface::PLAYING);
    EXPECT_FALSE(ui().passwordGroup()->visible());
    EXPECT_EQ(ui().pauseBtn()->currentFrameLabel(), "up");
    EXPECT_FALSE(ui().pauseBtn()->isPlaying());
    EXPECT_EQ(ui().goldText()->text(), "0 / " + std::to_string(ui().maxGold()));

    // The picture is for looking at; only the writing of it is checked.
    platform::Renderer renderer;
    std::filesystem::create_directories(QD_TEST_ARTIFACTS);
    EXPECT_TRUE(platform::writePng(renderer.render(runtime->stage()),
                                   std::string(QD_TEST_ARTIFACTS) + "/hud-level02.png"));
}

}  // namespace
}  // namespace game::test
