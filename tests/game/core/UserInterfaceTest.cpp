// The HUD on a real game: which UI state wins, how the menu buttons are laid
// out for each state, the primary button's run, the bar's texts and colours,
// the respiration light, and how help and pause get along.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/HudFixture.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/labyrinth/objects/Gold.hpp"
#include "game/labyrinth/ui/menus/HelpScreen.hpp"
#include "game/labyrinth/ui/menus/PauseMenu.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/minigame/SynthesisUI.hpp"
#include "game/newCore/Ui.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game {
namespace {

using platform::Clip;
using platform::EventType;
using testing::HudFixture;

using UserInterfaceTest = HudFixture;

// A hidden button is reported as "hidden" whatever frame it stands on, so the tables can describe
// a button with one word. The frame under a hidden button is not checked.
std::string frameOf(const std::shared_ptr<Clip>& button) {
    return button->visible() ? button->currentFrameLabel() : "hidden";
}

// Draws the stage as it stands at the moment of the call into a PNG named hud-<name>.png. The
// directory is created first because writing into a missing one would fail. The picture is
// compared with nothing; it is there to be looked at.
void writeShot(platform::Stage& stage, const std::string& name) {
    platform::Renderer renderer(0x000000);
    renderer.render(stage);
    std::filesystem::create_directories(QD_TEST_ARTIFACTS);
    platform::writePng(renderer.image(), std::string(QD_TEST_ARTIFACTS) + "/hud-" + name + ".png");
}

// Each row switches several conditions on at once, so the expected value shows which one wins. The
// first row has the vault, the synthesis and the pause menu all active and still expects START;
// the later rows drop the winner and expect the next in line.
TEST_F(UserInterfaceTest, UiStateFollowsItsOrderOfPrecedence) {
    struct Case {
        const char* what;
        bool startMenu;
        int level;
        bool robot, vault, synth, pauseMenu, helpOpen;
        int expected;
    };
    const Case cases[] = {
        {"start menu over a paused level", true, 3, true, true, true, true, false, UserInterface::START},
        {"map", false, 0, false, false, false, false, false, UserInterface::LVL_SELECT},
        {"map with help open", false, 0, false, false, false, false, true, UserInterface::LVL_SELECT},
        {"vault before synthesis", false, 2, true, true, true, true, false, UserInterface::LITERACY},
        {"synthesis before the pause menu", false, 2, true, false, true, true, false,
         UserInterface::SYNTH_MENU},
        {"pause menu", false, 2, true, false, false, true, false, UserInterface::GAME_PAUSED},
        {"level", false, 2, true, false, false, false, false, UserInterface::PLAYING},
        {"level with help open", false, 2, true, false, false, false, true, UserInterface::PLAYING},
        {"level without a robot", false, 2, false, false, false, false, false, UserInterface::PLAYING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.startMenu)
            game().startMenu()->showMenu();
        else
            game().startMenu()->hideMenu();
        // The level number is written straight into the static field, so no level start runs and
        // the row's flags alone decide the state.
        Game::s_currentLevel = c.level;
        Game::s_player.reset();
        // The vault and synthesis columns take effect only together with a robot, because the
        // vault flag lives on the player. The row without a robot therefore leaves both false.
        if (c.robot) {
            auto player = std::make_shared<testing::CountedPlayer>();
            Game::s_player = player;
            if (c.synth) Game::s_pSynthesisGame->showSynthesisGame(true, true, true);
            // The vault flag is set after the synthesis has opened, so in the row with both set
            // the flag has the value of the row when the state is read.
            player->setIsEnteringVault(c.vault);
        }
        if (c.pauseMenu)
            Game::s_pPauseMenu->showPauseMenu();
        else
            Game::s_pPauseMenu->hidePauseMenu();
        if (c.helpOpen) ui->launchHelp();
        EXPECT_EQ(ui->getGameState(), c.expected);
        // Help and synthesis are opened only on request, so they must be closed again here or they
        // would leak into the next row. The start menu and the pause menu need no such step: the
        // top of the loop sets them one way or the other.
        if (c.helpOpen) ui->hideHelp();
        if (Game::s_pSynthesisGame->hasSynthGameStarted()) Game::s_pSynthesisGame->hideSynthesisGame(false);
    }
    // A cutscene on show comes after the start menu and before everything else.
    Game::s_pPauseMenu->hidePauseMenu();
    // The level is still 2 from the last row of the table. That is why the state falls back to
    // PLAYING, and not to LVL_SELECT, once the cutscene has ended.
    game().initCutsceneFromID(2);
    ASSERT_TRUE(game().getActiveCutscene());
    EXPECT_EQ(ui->getGameState(), UserInterface::CUTSCENE);
    game().startMenu()->showMenu();
    EXPECT_EQ(ui->getGameState(), UserInterface::START);
    game().startMenu()->hideMenu();
    game().getActiveCutscene()->endCutscene();
    EXPECT_EQ(ui->getGameState(), UserInterface::PLAYING)
        << "the ended cutscene is kept but no longer counts";
}

// Walks through the table, one state per row, and checks frame, listeners and labels of the four
// buttons. Layouts depend on what was laid out before, since a disabled button stays without its
// actions until certain states give them back, so each row first passes through the same two
// layouts.
TEST_F(UserInterfaceTest, EachUiStateLaysTheFourButtonsOut) {
    // "primary": shown, last primary button, rests on "up" once its run is over.
    struct Layout {
        int state;
        const char *mute, *help, *pause, *back;
        bool labels;
    };
    const Layout table[] = {
        {UserInterface::START, "hidden", "hidden", "hidden", "hidden", false},
        {UserInterface::CUTSCENE, "hidden", "hidden", "hidden", "hidden", false},
        {UserInterface::LVL_SELECT, "onUp", "up", "hidden", "primary", true},
        {UserInterface::SYNTH_MENU, "onUp", "up", "hidden", "primary", true},
        {UserInterface::PLAYING, "onUp", "up", "primary", "hidden", true},
        {UserInterface::SYNTH_PLAY, "onUp", "up", "primary", "hidden", true},
        {UserInterface::GAME_PAUSED, "onUp", "up", "down", "hidden", true},
        {UserInterface::SYNTH_PAUSE, "onUp", "up", "down", "hidden", true},
        {UserInterface::LITERACY, "onUp", "up", "disabled", "hidden", true},
        {UserInterface::SYNTH_LEVER, "onUp", "up", "disabled", "hidden", true},
        {UserInterface::SYNTH_RESPIRATION, "onUp", "up", "disabled", "hidden", true},
        {UserInterface::AUTO_SYNTH, "onUp", "up", "hidden", "disabled", true},
    };
    game().startMenu()->hideMenu();
    const auto label = [&](const char* name) { return ui->getUIasset()->getChildByName(name); };
    for (const Layout& l : table) {
        SCOPED_TRACE("state " + std::to_string(l.state));
        // Start each from a layout that gives everything back, with both buttons on "up".
        ui->layoutMenuButtons(UserInterface::PLAYING);
        // After PLAYING has had the pause button as primary, this layout makes the back button
        // primary. A row whose primary is the pause button thus sees a real change of primary
        // button and a new run.
        ui->layoutMenuButtons(UserInterface::LVL_SELECT);
        // Fifteen frames are enough for the transition to finish. The second wait after the row's
        // own layout does the same, so "primary" buttons can be compared with "up" and not with
        // "transition".
        runFrames(15);
        ui->layoutMenuButtons(l.state);
        runFrames(15);
        const std::pair<const std::shared_ptr<Clip>&, const char*> buttons[] = {{ui->muteBtn(), l.mute},
                                                                                {ui->helpBtn(), l.help},
                                                                                {ui->pauseBtn(), l.pause},
                                                                                {ui->backBtn(), l.back}};
        for (const auto& [button, expected] : buttons) {
            SCOPED_TRACE(button->name());
            const std::string want = expected;
            if (want == "primary") {
                EXPECT_EQ(frameOf(button), "up");
                // The primary button is also the one remembered for the escape key: the pause
                // button in PLAYING and SYNTH_PLAY, the back button in LVL_SELECT and SYNTH_MENU.
                EXPECT_EQ(ui->lastEscKey(), button);
                EXPECT_FALSE(button->isPlaying());
            } else {
                EXPECT_EQ(frameOf(button), want);
            }
            // A disabled button stays visible but must have lost its press and hover listeners. A
            // button on "down" must still have its press listener, since pressing it again is how
            // the game resumes. Hidden buttons are not checked for listeners.
            if (want == "disabled") {
                EXPECT_FALSE(button->hasEventListener(EventType::MouseDown));
                EXPECT_FALSE(button->hasEventListener(EventType::RollOver));
            } else if (want != "hidden") {
                EXPECT_TRUE(button->hasEventListener(EventType::MouseDown));
            }
        }
        // There is no label check for the back button. The other three labels go together and are
        // off only for START and CUTSCENE.
        for (const char* name : {"AudioLbl", "HelpLbl", "PauseLbl"})
            EXPECT_EQ(label(name)->visible(), l.labels) << name;
    }
    // Disabled buttons get their actions back only in the six states that give them back.
    ui->layoutMenuButtons(UserInterface::LITERACY);
    // The pause button lost its listeners in LITERACY, and GAME_PAUSED does not return them. The
    // table above expects a listener in GAME_PAUSED only because each row there starts from a
    // layout that had armed the button.
    ui->layoutMenuButtons(UserInterface::GAME_PAUSED);
    EXPECT_FALSE(ui->pauseBtn()->hasEventListener(EventType::MouseDown));
    // SYNTH_PLAY is one of the states that do return the actions, so the same button answers
    // presses again without any other call.
    ui->layoutMenuButtons(UserInterface::SYNTH_PLAY);
    EXPECT_TRUE(ui->pauseBtn()->hasEventListener(EventType::MouseDown));
}

// Follows one pause button from its first appearance through pause and resume. The run belongs to
// the change from map to level only; resuming must go straight to "up", or the button would play
// its entrance again after each pause.
TEST_F(UserInterfaceTest, PauseButtonRunsItsTransitionOnceFromMapToLevel) {
    toMap();
    // On the map the back button is the primary one, so it has its own run first. Waiting for its
    // end keeps it apart from the pause button's run below.
    EXPECT_EQ(ui->backBtn()->currentFrameLabel(), "transition");
    runFrames(15);
    EXPECT_EQ(frameOf(ui->backBtn()), "up");
    writeShot(rt.stage(), "map");

    toLevel();
    EXPECT_EQ(ui->pauseBtn()->currentFrameLabel(), "transition");
    EXPECT_TRUE(ui->isTransitionRunning());
    // Three frames in, the run must still be going; the twelve that follow make fifteen, the same
    // wait as elsewhere, after which it must have stopped by itself on "up".
    runFrames(3);
    EXPECT_TRUE(ui->pauseBtn()->isPlaying());
    runFrames(12);
    EXPECT_EQ(frameOf(ui->pauseBtn()), "up");
    EXPECT_FALSE(ui->pauseBtn()->isPlaying());
    EXPECT_FALSE(ui->isTransitionRunning());

    press(*ui->pauseBtn());
    EXPECT_TRUE(Game::s_pPauseMenu->isShown());
    EXPECT_TRUE(game().getIsGamePaused());
    EXPECT_EQ(frameOf(ui->pauseBtn()), "down");
    // Moving the pointer away would normally bring a button back to its resting frame. While
    // paused, "down" is the sign of the pause and has to survive that.
    leave();
    EXPECT_EQ(frameOf(ui->pauseBtn()), "down") << "the paused button ignores the pointer leaving";

    // The same button both pauses and resumes, so this second press must undo all three effects of
    // the first: the menu, the paused game and the frame.
    press(*ui->pauseBtn());
    EXPECT_FALSE(Game::s_pPauseMenu->isShown());
    EXPECT_FALSE(game().getIsGamePaused());
    EXPECT_EQ(frameOf(ui->pauseBtn()), "up");
    EXPECT_FALSE(ui->isTransitionRunning()) << "resuming must not replay the run";
    // Two further frames catch a run that would start late, on a frame after the press and not in
    // it.
    runFrames(2);
    EXPECT_EQ(frameOf(ui->pauseBtn()), "up");
}

// Gold counts as full when the picked value equals the sum of the level's pieces, ammunition when
// it reaches 99. The rows stand on both sides of these limits: 39 of 40 against 40 of 40, and 98
// against 99.
TEST_F(UserInterfaceTest, BarShowsCountsWithFullOnesInYellow) {
    struct Case {
        std::vector<int> gold;  // values of the level's gold pieces
        int picked, glucose, methanol, tearGas;
        const char* goldText;
        std::uint32_t goldColor, glucoseColor, methanolColor;
    };
    const Case cases[] = {
        {{}, 0, 0, 0, 0, "0 / 0", 0xFFFF00, 0x000000, 0x000000},
        {{10, 30}, 39, 99, 98, 25, "39 / 40", 0xFFFFFF, 0xFFFF00, 0x000000},
        {{10, 30}, 40, 98, 99, 99, "40 / 40", 0xFFFF00, 0x000000, 0xFFFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goldText);
        // The entity list is static and outlives a row. Without clearing it, the third row would
        // add its 40 to the 40 of the second and show a maximum of 80.
        Actor::ENTITIES.clear();
        for (int value : c.gold) {
            auto gold = std::make_shared<Gold>();
            // The maximum is a sum of values and not a number of pieces: two pieces worth 10 and
            // 30 give 40. They must be in the list before toLevel(), because the text is checked
            // against maxGold() right after it.
            gold->setValue(value);
            Actor::ENTITIES.push_back(gold);
        }
        Actor::ENTITIES.push_back(std::make_shared<testing::CountedPlayer>());  // not gold: ignored
        auto player = toLevel();
        EXPECT_EQ(ui->goldText()->text(), "0 / " + std::to_string(ui->maxGold()));
        // The counts reach the texts only through the update that follows; setting them on the
        // player alone is not relied on here.
        player->setCounts(c.picked, c.glucose, c.methanol, c.tearGas);
        ui->update();
        EXPECT_TRUE(ui->uiBar()->visible());
        EXPECT_EQ(ui->goldText()->text(), c.goldText);
        // With no gold in the level, 0 of 0 also counts as full, so the first row expects yellow.
        // Gold that is not full is white, while ammunition that is not full is black, hence the
        // different colours in one row.
        EXPECT_EQ(ui->goldText()->textColor(), c.goldColor);
        EXPECT_EQ(ui->glucoseText()->text(), "x " + std::to_string(c.glucose));
        EXPECT_EQ(ui->glucoseText()->textColor(), c.glucoseColor);
        EXPECT_EQ(ui->methanolText()->textColor(), c.methanolColor);
        EXPECT_EQ(ui->teargasText()->text(), "x " + std::to_string(c.tearGas));
    }
    writeShot(rt.stage(), "level");

    // Without a robot the stored counts stay; a reset hides the bar and zeroes them for the next update.
    Game::s_player.reset();
    // The update finds no robot, so it has nothing to read and the last row's numbers, 40 of 40,
    // stay on the bar.
    ui->update();
    EXPECT_EQ(ui->goldText()->text(), "40 / 40");
    ui->resetUI();
    EXPECT_FALSE(ui->uiBar()->visible());
    EXPECT_EQ(ui->goldText()->text(), "40 / 40") << "texts wait for the next update";
    ui->update();
    // The reset clears the maximum as well as the picked amount, although the gold pieces are
    // still in the entity list at this point.
    EXPECT_EQ(ui->goldText()->text(), "0 / 0");
    Actor::ENTITIES.clear();
}

TEST_F(UserInterfaceTest, BarMovesToItsSynthesisPlaceAndBack) {
    toLevel();
    // A copy is taken before the first move, so all later positions are measured against the same
    // point.
    const platform::Point home = ui->initialHudPos();
    // The argument chooses the synthesis place, 300 to the right of and 470 below the home.
    // Calling without it returns the bar exactly to the home.
    ui->showHUD(true);
    EXPECT_EQ(ui->uiBar()->x(), home.x + 300);
    EXPECT_EQ(ui->uiBar()->y(), home.y + 470);
    ui->showHUD();
    EXPECT_EQ(ui->uiBar()->x(), home.x);
    EXPECT_EQ(ui->uiBar()->y(), home.y);
    // A second level start takes the same home, not the shifted place.
    ui->showHUD(true);
    ui->hideHUD();
    // Neither hiding the bar nor a new init() brings it back from the synthesis place: its x is
    // still the home plus 300 afterwards.
    ui->init();
    EXPECT_EQ(ui->uiBar()->x(), home.x + 300) << "the home is the bar's place at the level's start";
}

// The values sit directly at the limits: 65 is still green, 66 yellow, 99 still yellow and 100
// red. 150 shows that values above 100 stay red, and the closing 0 shows that the light can return
// from red to green.
TEST_F(UserInterfaceTest, RespirationLightTurnsYellowAt66AndRedAt100) {
    const std::pair<int, const char*> cases[] = {{65, "green"}, {66, "yellow"}, {99, "yellow"},
                                                 {100, "red"},  {150, "red"},   {0, "green"}};
    for (const auto& [percent, frame] : cases) {
        ui->setRespirationIndicator(percent);
        EXPECT_TRUE(ui->respirationLight()->visible());
        EXPECT_EQ(ui->respirationLight()->currentFrameLabel(), frame) << percent;
    }
    // The second argument decides visibility alone, so even a value far in the red leaves no light
    // when it is false.
    ui->setRespirationIndicator(150, false);
    EXPECT_FALSE(ui->respirationLight()->visible());
}

TEST_F(UserInterfaceTest, PauseWhileHelpIsOpenOnlyPlaysTheSelectSound) {
    toLevel();
    // Lets the pause button's entrance run finish, so that its frame is "up" before the presses
    // and the check for "up" further down says something about the press.
    runFrames(15);
    press(*ui->helpBtn());
    EXPECT_TRUE(Game::s_pHelpScreen->visible());
    EXPECT_EQ(Game::s_pHelpScreen->currentPage(), "Labyrinth");
    EXPECT_EQ(frameOf(ui->helpBtn()), "down");
    EXPECT_TRUE(game().getIsGamePaused());

    // The voice id is taken before the press because the sound's name alone would not prove that a
    // new sound started; an earlier one could bear the same name.
    const platform::VoiceId before = lastVoice();
    press(*ui->pauseBtn());
    EXPECT_NE(lastVoice(), before);
    EXPECT_NE(lastSound().find("photo_select"), std::string::npos) << lastSound();
    EXPECT_FALSE(Game::s_pPauseMenu->isShown());
    EXPECT_EQ(frameOf(ui->pauseBtn()), "up");

    press(*ui->helpBtn());  // the second press closes help
    EXPECT_FALSE(Game::s_pHelpScreen->visible());
    EXPECT_EQ(frameOf(ui->helpBtn()), "up");
    EXPECT_FALSE(game().getIsGamePaused());
}

// The reverse of the case above: here the pause menu is open first, and the help button must stay
// silent. Its visibility is checked before the press so that the missing reaction cannot come from
// a hidden button.
TEST_F(UserInterfaceTest, HelpDoesNothingWhileThePauseMenuIsUp) {
    toLevel();
    runFrames(15);
    press(*ui->pauseBtn());
    ASSERT_TRUE(Game::s_pPauseMenu->isShown());
    EXPECT_TRUE(ui->helpBtn()->visible());
    const platform::VoiceId before = lastVoice();
    press(*ui->helpBtn());
    EXPECT_EQ(lastVoice(), before) << "not even a sound";
    EXPECT_FALSE(Game::s_pHelpScreen->visible());
    EXPECT_EQ(frameOf(ui->helpBtn()), "up");
}

// Opening help pauses in each row, but closing it resumes only on the map and in the plain level.
// In the synthesis menu and in the vault the game was to stand still anyway, so the pause has to
// outlast the help.
TEST_F(UserInterfaceTest, ClosingHelpResumesOnlyWhereTheLabyrinthRuns) {
    struct Case {
        const char* what;
        int level;
        bool synth, vault;
        const char* page;  // nullptr: the vault starts its tutorial instead
        bool pausedAfter;
    };
    const Case cases[] = {
        {"map", 0, false, false, "LevelSelect", false},
        {"level", 1, false, false, "Labyrinth", false},
        {"synthesis menu before a recipe", 1, true, false, "Synthesis", true},
        {"vault", 1, false, true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = c.level == 0 ? nullptr : toLevel(c.level);
        if (c.level == 0) {
            Game::s_player.reset();
            toMap();
        }
        if (player) {
            // The flags are set on the player directly and no synthesis screen is opened, which
            // gives the help code the situation of the row without a recipe running.
            player->setIsPlayingSynthGame(c.synth);
            player->setIsEnteringVault(c.vault);
        }
        ui->launchHelp();
        EXPECT_TRUE(game().getIsGamePaused());
        if (c.page) {
            EXPECT_EQ(frameOf(ui->helpBtn()), "down");
            EXPECT_TRUE(Game::s_pHelpScreen->visible());
            EXPECT_EQ(Game::s_pHelpScreen->currentPage(), c.page);
        } else {
            // No tutorial came of it, and nothing else would give the button
            // back: it is up and armed at once, the pause kept.
            EXPECT_EQ(frameOf(ui->helpBtn()), "up");
            EXPECT_FALSE(Game::s_pHelpScreen->visible());
            EXPECT_TRUE(ui->helpBtn()->hasEventListener(EventType::MouseDown));
        }
        // Called in the vault row too, although no help screen is open there. It must then leave
        // the button up and the pause in place.
        ui->hideHelp();
        EXPECT_EQ(game().getIsGamePaused(), c.pausedAfter);
        EXPECT_EQ(frameOf(ui->helpBtn()), "up");
        EXPECT_FALSE(Game::s_pHelpScreen->visible());
        // Two of the rows end paused; this keeps their pause from reaching the next row.
        game().unpauseBackgroundGame();
    }
}

// The same press is made twice with only enableHelp() in between, so the first one's failure must
// come from the disabling.
TEST_F(UserInterfaceTest, DisabledHelpIgnoresPressesUntilEnabled) {
    toLevel();
    ui->disableHelp();
    press(*ui->helpBtn());
    EXPECT_FALSE(Game::s_pHelpScreen->visible());
    ui->enableHelp();
    press(*ui->helpBtn());
    EXPECT_TRUE(Game::s_pHelpScreen->visible());
}

TEST_F(UserInterfaceTest, MutedButtonHoversOnOffOver) {
    toMap();
    press(*ui->muteBtn());
    EXPECT_TRUE(tessik::Audio::isMuted());
    // Lays the buttons out anew for the current state while the sound is off. The mute button must
    // then take its "off" frames, not return to "onUp".
    ui->toggleMenuButtons();
    leave();
    EXPECT_EQ(frameOf(ui->muteBtn()), "offUp");
    hover(*ui->muteBtn());
    EXPECT_EQ(frameOf(ui->muteBtn()), "offOver");
    leave();
    EXPECT_EQ(frameOf(ui->muteBtn()), "offUp");
    press(*ui->muteBtn());
    EXPECT_FALSE(tessik::Audio::isMuted());
    EXPECT_EQ(frameOf(ui->muteBtn()), "onUp");
    hover(*ui->muteBtn());
    // The press left the pointer on the button, so the pointer has to leave before the last hover
    // can count as entering it afresh.
    leave();
    hover(*ui->muteBtn());
    EXPECT_EQ(frameOf(ui->muteBtn()), "onOver");
}

TEST_F(UserInterfaceTest, BackInTheSynthesisScreenOpensItsPauseMenuUnlessAutoSynthesisRuns) {
    auto player = toLevel();
    // A recipe game under way keeps the synthesis open while the frames run.
    Game::s_pSynthesisGame->showSynthesisGame(true, true, true);
    Game::s_pSynthesisGame->synthUI()->launchGame(platform::make<MiniGame>(), "GLUCOSE");
    // The layout is forced by hand to the automatic synthesis, which disables the back button. The
    // press after it must then neither open the menu nor change the frame.
    ui->layoutMenuButtons(UserInterface::AUTO_SYNTH);
    press(*ui->backBtn());
    EXPECT_FALSE(Game::s_pSynthPauseMenu->isShown());
    EXPECT_EQ(frameOf(ui->backBtn()), "disabled");

    // Drops the forced layout and goes by the state the game is really in, which the next line
    // confirms is SYNTH_MENU. That gives the back button its actions again.
    ui->toggleMenuButtons();
    ASSERT_EQ(ui->getGameState(), UserInterface::SYNTH_MENU);
    runFrames(15);
    press(*ui->backBtn());
    EXPECT_TRUE(Game::s_pSynthPauseMenu->isShown());
    EXPECT_NE(lastSound().find("photo_back"), std::string::npos) << lastSound();
}

TEST_F(UserInterfaceTest, BackOnTheMapReturnsToTheTitle) {
    toMap();
    runFrames(15);
    press(*ui->backBtn());
    EXPECT_TRUE(game().startMenu()->isShown());
    EXPECT_FALSE(ui->visible());
    EXPECT_EQ(ui->getGameState(), UserInterface::START);
}

TEST_F(UserInterfaceTest, CoverFollowsTheRobotAndHighlightActsOnGlucoseOnly) {
    const auto cover = UserInterface::playerCover;
    ASSERT_TRUE(cover);
    ui->toggleSpaceHotkey(false);  // no robot: unchanged
    // The cover is shown by hand because a call that changes nothing could not be told from one
    // that hides an already hidden cover.
    cover->setVisible(true);
    ui->toggleSpaceHotkey(false);
    EXPECT_TRUE(cover->visible());

    auto player = toLevel();
    player->setPosition(200, 150);
    ui->toggleSpaceHotkey(true);
    EXPECT_TRUE(cover->visible());
    // With the robot at (200, 150) the cover lands at (355, 235), that is 155 further right and 85
    // further down.
    EXPECT_EQ(cover->x(), 355);
    EXPECT_EQ(cover->y(), 235);
    ui->toggleSpaceHotkey(false);
    EXPECT_FALSE(cover->visible());

    // The normal picture is remembered because highlighting replaces the up state with the down
    // state. Switching the highlight off must bring back this very object.
    const auto up = ui->glucoseIcon->upState();
    ui->toggleAmmoHighlight("meth", true);
    EXPECT_EQ(ui->glucoseIcon->upState(), up);
    EXPECT_EQ(ui->glucoseHint()->currentFrameLabel(), "hide");
    ui->toggleAmmoHighlight("gluc", true);
    EXPECT_EQ(ui->glucoseIcon->upState(), ui->glucoseIcon->downState());
    EXPECT_EQ(ui->glucoseHint()->currentFrameLabel(), "show");
    ui->toggleAmmoHighlight("gluc", false);
    EXPECT_EQ(ui->glucoseIcon->upState(), up);
    EXPECT_EQ(ui->glucoseHint()->currentFrameLabel(), "hide");

    // Every part at once, for a look by eye.
    for (const auto& icon : {ui->glucoseIcon, ui->methanolIcon, ui->teargasIcon}) icon->setVisible(true);
    ui->toggleAmmoHighlight("gluc", true);
    ui->toggleSpaceHotkey(true);
    ui->setRespirationIndicator(70);
    ui->showTJ();
    ui->showDialogBox();
    ui->showBobbleLoader();
    writeShot(rt.stage(), "level-parts");
}

// Checks what the constructor does to the loaded art: the three frame pieces change parent from
// the HUD to their windows, and the message box leaves the HUD but stays reachable through
// getMessageBox().
TEST_F(UserInterfaceTest, ConstructionMovesTheFramePiecesAndKeepsTheMessageBox) {
    for (const auto& [name, window] : {std::pair{"ui_left", Game::s_uiWindowLeft},
                                       {"ui_right", Game::s_uiWindowRight},
                                       {"ui_top", Game::s_uiWindowTop}}) {
        EXPECT_FALSE(ui->getUIasset()->getChildByName(name)) << name;
        const auto piece = window->getChildByName(name);
        ASSERT_TRUE(piece) << name;
        EXPECT_EQ(piece->x(), -380);
    }
    EXPECT_FALSE(ui->getUIasset()->getChildByName("MessageBox"));
    ASSERT_TRUE(ui->getMessageBox());
    EXPECT_TRUE(ui->getMessageBox()->getChildByName("HelpText"));
    // The last child is drawn above its siblings, so this keeps the border over the rest of the
    // HUD.
    EXPECT_EQ(ui->getUIasset()->getChildAt(ui->getUIasset()->numChildren() - 1), ui->m_borderWindow);
    EXPECT_FALSE(ui->goldText()->mouseEnabled());
    EXPECT_FALSE(ui->passwordGroup()->visible());
    EXPECT_FALSE(ui->respirationLight()->visible());
    EXPECT_FALSE(ui->bobbleLoader()->visible());
    for (const auto& icon : {ui->glucoseIcon, ui->methanolIcon, ui->teargasIcon})
        EXPECT_FALSE(icon->visible());
}

TEST_F(UserInterfaceTest, HudWithoutItsArtAnswersEveryCallWithoutHarm) {
    Global::resourceManager().getResourceAndUnload(std::string(Ui::NAME_UI));
    // The unloading is given two frames to take effect; the assertion after it makes sure the HUD
    // below is really built without art.
    runFrames(2);
    ASSERT_TRUE(Global::resourceManager().getResource(std::string(Ui::NAME_UI)).empty());
    auto bare = platform::make<UserInterface>(game());
    bare->init();
    bare->update();
    bare->showHUD(true);
    bare->showDialogBox();
    bare->showBobbleLoader();
    bare->setRespirationIndicator(120);
    bare->toggleAmmoHighlight("gluc", true);
    // Counts through the states as consecutive integers, so START must stay the lowest and
    // SYNTH_RESPIRATION the highest for the loop to reach them all.
    for (int state = UserInterface::START; state <= UserInterface::SYNTH_RESPIRATION; ++state)
        bare->layoutMenuButtons(state);
    bare->launchHelp();
    bare->hideHelp();
    bare->togglePause();
    bare->toggleSound();
    bare->acceptPassword();
    EXPECT_TRUE(tessik::Audio::isMuted());
    EXPECT_EQ(bare->zovText(), nullptr);
    // Muting belongs to the audio system and not to this HUD, so it would carry over into later
    // tests. toggleSound() did mute without any button, which is checked just above.
    tessik::Audio::unmute();
}

}  // namespace
}  // namespace game
