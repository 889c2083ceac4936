// The two pause menus over a level: what Continue and Quit play, resume and
// leave, pressed through the pointer as a player would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/ui/menus/HelpScreen.hpp"
#include "game/labyrinth/ui/menus/PauseMenu.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/support/ScreenFixture.hpp"

namespace game {
namespace {

using test::ScreenFixture;

constexpr const char* BACK = "photo_back.mp3";
constexpr const char* CONFIRM = "photo_confirm.mp3";
constexpr const char* WALTZ = "frost_waltz.mp3";

// A robot whose walk and boost a test can set.
class TestPlayer : public Player {
  public:
    // Sets speed and action directly, with no key or pointer input behind them.
    void walk() {
        m_velX = 4;
        m_action = "Walk";
    }
    // Goes through the robot's own methanol handling, and the ammo has to be there before the
    // press.
    void boost() {
        addAmmo("METHANOL", 25);
        pressMethanol();
    }
};

// Puts a robot into level 1 without loading the level, which is enough for the menus to pause,
// resume and quit. They work on the game's statics, so each test reads the outcome from there and
// from the sounds in played.
class PauseMenuTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the lines below would use a game that may not be there.
        if (HasFatalFailure()) return;
        // In a level the start menu is hidden; its art would take every press.
        game().startMenu()->hideMenu();
        // The game's static and this member share one robot. The member keeps the test's own type,
        // so walk() and boost() stay within reach.
        m_player = std::make_shared<TestPlayer>();
        Game::s_player = m_player;
        Game::s_currentLevel = 1;
    }
    // Into a synthesis minigame, which pauses the labyrinth by itself.
    void enterSynthesis() {
        // The flag is what tells the menus where the robot is, and the pause goes with it, so the
        // game is already paused when a menu opens over a synthesis.
        m_player->setIsPlayingSynthGame(true);
        game().pauseBackgroundGame();
    }
    std::shared_ptr<TestPlayer> m_player;
};

TEST_F(PauseMenuTest, ContinuePlaysItsSoundsAndResumesByWhereTheRobotIs) {
    struct Case {
        bool synthesis;
        std::vector<std::string> sounds;
        bool pausedAfter;
    };
    // The labyrinth comes first because entering the synthesis isn't undone here. Closing the menu
    // there must keep the pause that was on before it opened, and the confirm sound stays out.
    for (const Case& c : {Case{false, {BACK, CONFIRM}, false}, Case{true, {BACK}, true}}) {
        SCOPED_TRACE(c.synthesis ? "in a synthesis minigame" : "in the labyrinth");
        if (c.synthesis) enterSynthesis();
        PauseMenu& menu = c.synthesis ? *Game::s_pSynthPauseMenu : *Game::s_pPauseMenu;
        played.clear();
        menu.showPauseMenu();
        frame();
        EXPECT_TRUE(menu.isPauseMenuShown());
        EXPECT_TRUE(game().getIsGamePaused());
        press(*menu.continueButton());
        EXPECT_FALSE(menu.isPauseMenuShown());
        EXPECT_EQ(menu.numChildren(), 0);
        EXPECT_EQ(played, c.sounds);
        EXPECT_EQ(game().getIsGamePaused(), c.pausedAfter);
        EXPECT_EQ(Game::s_currentLevel, 1);
    }
}

TEST_F(PauseMenuTest, ShowHideShowLeavesOneHandlerPerButton) {
    PauseMenu& menu = *Game::s_pPauseMenu;
    menu.showPauseMenu();
    menu.hidePauseMenu();
    menu.showPauseMenu();
    frame();
    played.clear();
    press(*menu.continueButton());
    // A handler added twice would play the pair twice, so the exact list also counts the handlers.
    EXPECT_EQ(played, (std::vector<std::string>{BACK, CONFIRM}));
    // The hidden menu's buttons answer nothing any more.
    played.clear();
    menu.continueButton()->dispatchEvent(*std::make_unique<platform::Event>());
    EXPECT_TRUE(played.empty());
}

TEST_F(PauseMenuTest, HoverShowsOverAndLeavingShowsUp) {
    PauseMenu& menu = *Game::s_pPauseMenu;
    menu.showPauseMenu();
    frame();
    moveTo(*menu.quitButton());
    EXPECT_EQ(menu.quitButton()->currentLabel(), "over");
    EXPECT_EQ(menu.continueButton()->currentLabel(), "up");
    // Moving straight from one button to the other has to do two things: put the first back to
    // "up" and set the second to "over".
    moveTo(*menu.continueButton());
    EXPECT_EQ(menu.quitButton()->currentLabel(), "up");
    EXPECT_EQ(menu.continueButton()->currentLabel(), "over");
}

TEST_F(PauseMenuTest, ClosingStopsAWalkingRobotButNotABoost) {
    // Walking goes first, since closing the menu leaves that robot idle and ready for the boost.
    // The other way round, a boost still running would spoil the walking case.
    for (const bool boosting : {false, true}) {
        SCOPED_TRACE(boosting ? "boosting" : "walking");
        boosting ? m_player->boost() : m_player->walk();
        ASSERT_EQ(m_player->isBoosting(), boosting);
        const double vx = m_player->getVX(), vy = m_player->getVY();
        // A robot already at rest would make the stopping check below pass for nothing.
        ASSERT_TRUE(vx != 0 || vy != 0);
        const std::string action = m_player->action();
        Game::s_pPauseMenu->showPauseMenu();
        frame();
        press(*Game::s_pPauseMenu->continueButton());
        // Closing the menu zeroes a walk and sets the action to "Idle", but a boost keeps the
        // exact speed and action it had before the menu opened.
        EXPECT_EQ(m_player->getVX(), boosting ? vx : 0);
        EXPECT_EQ(m_player->getVY(), boosting ? vy : 0);
        EXPECT_EQ(m_player->action(), boosting ? action : "Idle");
    }
}

TEST_F(PauseMenuTest, QuitInTheLabyrinthGoesBackToTheMap) {
    Game::s_pPauseMenu->showPauseMenu();
    frame();
    played.clear();
    press(*Game::s_pPauseMenu->quitButton());
    // Level 0 is how the game stands when it's on the map. The waltz after the back sound is the
    // map's music, and no confirm sound is played.
    EXPECT_EQ(Game::s_currentLevel, 0);
    EXPECT_FALSE(game().getIsGamePaused());
    EXPECT_EQ(played, (std::vector<std::string>{BACK, WALTZ}));
    EXPECT_EQ(game().numLevels, 1) << "leaving by Quit completes nothing";
}

TEST_F(PauseMenuTest, QuitInASynthesisReturnsToTheSameLevel) {
    enterSynthesis();
    Game::s_pSynthPauseMenu->showPauseMenu();
    frame();
    played.clear();
    press(*Game::s_pSynthPauseMenu->quitButton());
    // Quit only leaves the minigame: the level number stays, the robot's flag is cleared and the
    // labyrinth runs again without the menu's waltz.
    EXPECT_EQ(Game::s_currentLevel, 1);
    EXPECT_FALSE(m_player->getIsPlayingSythGame());
    EXPECT_FALSE(game().getIsGamePaused());
    EXPECT_EQ(played, (std::vector<std::string>{BACK}));
}

TEST_F(PauseMenuTest, HelpPagesShowByLabelAndLetPressesThrough) {
    HelpScreen& help = *Game::s_pHelpScreen;
    EXPECT_FALSE(help.isShown());
    // The pages follow one another with no hide in between, so each call must switch an already
    // open screen to the new label.
    for (const char* page : {"LevelSelect", "Labyrinth", "Glucose", "Methanol", "TearGas", "Synthesis"}) {
        help.showHelpScreen(page);
        EXPECT_TRUE(help.isShown());
        EXPECT_EQ(help.art()->currentLabel(), page);
    }
    // With both switched off, neither the screen nor its children take the mouse, and presses
    // reach what lies beneath.
    EXPECT_FALSE(help.mouseEnabled());
    EXPECT_FALSE(help.mouseChildren());
    help.hideHelpScreen();
    EXPECT_FALSE(help.isShown());
}

}  // namespace
}  // namespace game
