/*
 * Shows the warning box over a level and follows what its Continue button leads to. A shown box
 * pauses the game, marks the robot as dying and takes the help button's listener away. Continue
 * then either resumes the labyrinth and kills the robot, or, after a respiration failure, hands
 * over to the respiration game with the pause still on. The tests share the robot and game statics
 * set up by the fixture, so a robot has to be made before the box is shown.
 */
#include <gtest/gtest.h>

#include "game/core/UserInterface.hpp"
#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "game/minigame/SynthesisGame.hpp"

namespace game::testing {
namespace {

class WarningBoxTest : public RobotWorld {
  protected:
    WarningBox& box() { return *Game::s_pWarningBox; }
    // Whether help is on is read from the button's listener, not from its look.
    static bool helpAnswers() {
        return Global::game->userInterface()->helpBtn()->hasEventListener(platform::EventType::MouseDown);
    }
    // Sends the event straight to the button, so no pointer position or hit test is involved.
    void pressContinue() {
        platform::Event e;
        e.type = platform::EventType::MouseDown;
        e.target = box().button();
        box().button()->dispatchEvent(e);
    }
};

TEST_F(WarningBoxTest, LaysTheTextOutAndStaysCentredOverRepeatedShows) {
    auto p = makePlayer(4);
    const std::string longText =
        "Zov has been caught by a bat. Bats hunt by sound, so drive around them or throw a glucose cube to "
        "lure "
        "them away.";
    // Long, short, long: the panel has to shrink and then grow again, so a size kept from an
    // earlier show would be caught.
    for (const std::string& text : {longText, std::string("Short."), longText}) {
        SCOPED_TRACE(text);
        box().showBox(text);
        ASSERT_TRUE(box().isShown());
        const auto& field = box().helpText();
        EXPECT_TRUE(field->wordWrap());
        EXPECT_EQ(field->text(), text);
        const double w = box().background()->width();
        const double h = box().background()->height();
        EXPECT_NEAR(w, field->width() + WarningBox::PAD_WIDTH, 1e-9);
        EXPECT_NEAR(h, field->height() + WarningBox::PAD_HEIGHT, 1e-9);
        // Centred on the box's place: the panel's middle on the container's origin.
        EXPECT_NEAR(box().resource()->x(), -w / 2, 1e-9);
        EXPECT_NEAR(box().resource()->y(), -h / 2, 1e-9);
        // The button lies in the panel's coordinates. With a panel 300 wide the panel starts at
        // -150 and the button sits at 150, which puts it on the container's origin.
        EXPECT_NEAR(box().button()->x(), w / 2, 1e-9);
        EXPECT_NEAR(box().button()->y(), h - WarningBox::BUTTON_RISE, 1e-9);
        EXPECT_FALSE(helpAnswers());
        pressContinue();
        EXPECT_FALSE(box().isShown());
        EXPECT_TRUE(helpAnswers());
        // Continue has just killed the robot, so the level and the robot's flag are put back
        // before the next pass shows the box.
        Global::game->resetCurrentLevel();
        p->m_hasDied = false;
    }
    EXPECT_GT(box().helpText()->numLines(), 1) << "the long text wraps";
    EXPECT_EQ(box().x(), WarningBox::POS_X);
    EXPECT_EQ(box().y(), WarningBox::POS_Y);
}

TEST_F(WarningBoxTest, AFatalContinueResumesTheLabyrinthThenKills) {
    auto p = makePlayer(5);
    box().showBox(GameStrings::lookup("TMAZE_DIE_BAT"));
    EXPECT_TRUE(p->isPlayerDead());
    EXPECT_TRUE(Global::game->getIsGamePaused());
    EXPECT_FALSE(p->isTrackingRespiration());
    // A second caller in the same frame sees the robot dying and the box up.
    box().showBox(GameStrings::lookup("TMAZE_DIE_VAMPIRE"));
    EXPECT_EQ(box().helpText()->text(), GameStrings::lookup("TMAZE_DIE_BAT"));
    // The box must be the last child of the window, so that it's drawn above everything else
    // there.
    EXPECT_EQ(Global::game->getUIWindow()->getChildIndex(&box()),
              Global::game->getUIWindow()->numChildren() - 1);
    pressContinue();
    EXPECT_FALSE(Global::game->getIsGamePaused());
    EXPECT_FALSE(box().isShown());
    EXPECT_TRUE(p->m_hasDied);
    EXPECT_EQ(p->action(), "Death");
    EXPECT_TRUE(helpAnswers());
}

TEST_F(WarningBoxTest, TheRespirationRoadStaysPausedUntilTheGameHandsBack) {
    auto p = makePlayer(6);
    // Two glucose, so that the one left at the end shows exactly one was used.
    p->addAmmo("GLUCOSE", 2);
    p->startRespTimer();
    p->respFailure();
    ASSERT_TRUE(box().isShown());
    EXPECT_FALSE(box().isFatal());
    EXPECT_EQ(box().helpText()->text(), GameStrings::lookup("RESPIRATION_INSTRUCTIONS0"));
    pressContinue();
    EXPECT_FALSE(box().isShown());
    EXPECT_TRUE(Global::game->getIsGamePaused());
    EXPECT_TRUE(p->isPlayerDead()) << "still dying while the respiration game runs";
    // Dying and having died are separate states: isPlayerDead() is already true here, while
    // m_hasDied is set only when the death goes through.
    EXPECT_FALSE(p->m_hasDied);
    EXPECT_TRUE(Game::s_pSynthesisGame->respirationGame());
    EXPECT_TRUE(p->getIsPlayingSythGame());
    // The respiration game's end hands back so.
    Game::s_pSynthesisGame->hideSynthesisGame(true, "RESPIRATION");
    EXPECT_FALSE(Global::game->getIsGamePaused());
    EXPECT_FALSE(p->isPlayerDead());
    EXPECT_TRUE(p->isTrackingRespiration());
    EXPECT_EQ(p->numGlucose(), 1);
}

TEST_F(WarningBoxTest, GodModeShowsNothing) {
    Global::game->userInterface()->godMode = true;
    auto p = makePlayer(7);
    // The call must leave no trace at all: a pause or a dying robot without a box would have no
    // Continue to end it.
    box().showBox("x");
    EXPECT_FALSE(box().isShown());
    EXPECT_FALSE(p->isPlayerDead());
    EXPECT_FALSE(Global::game->getIsGamePaused());
}

}  // namespace
}  // namespace game::testing
