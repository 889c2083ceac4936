/*
 * Checks how the player's robot answers input: steering by the pointer, the three ammunition
 * buttons, the starting stock, the mirrored art and the driving sound. Tests mostly call the
 * handlers directly, with Game::MOUSE_PRESSED set by hand to stand for a held button, and then
 * read velocity, facing, action and counts. A boost, aiming and death each shut out other input,
 * so the order of presses within a test is part of what is tested. The pressed flag is static,
 * which is why the tests that set it to true at the end of a run clear it again or set it anew.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/UserInterface.hpp"
#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/objects/TearGas.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/runtime/Timer.hpp"

namespace game::testing {
namespace {

using D = Actor;

class PlayerTest : public RobotWorld {};

TEST_F(PlayerTest, SteersTowardThePointerAlongTheLongerAxis) {
    // Any value above 3 would do, since the loop over directions compares it with 0 to 3.
    constexpr std::uint32_t NONE = 9;  // nothing blocked
    // The longer axis wins and a tie goes to the horizontal, so (20, -20) steers right at 4 and
    // not up. A barred direction still turns the robot, but leaves it idle with no velocity. With
    // no offset at all the facing is kept, and the action becomes Idle only if the robot faced
    // sideways.
    const struct {
        const char* what;
        double dx, dy;
        std::uint32_t blocked, facingBefore;
        std::uint32_t facing;
        double vx, vy;
        const char* action;
    } cases[] = {
        {"right", 40, 10, NONE, D::DIRECTION_DOWN, D::DIRECTION_RIGHT, 4, 0, ""},
        {"left", -40, 10, NONE, D::DIRECTION_DOWN, D::DIRECTION_LEFT, -4, 0, ""},
        {"up", 5, -40, NONE, D::DIRECTION_DOWN, D::DIRECTION_UP, 0, -4, ""},
        {"down", -5, 40, NONE, D::DIRECTION_UP, D::DIRECTION_DOWN, 0, 4, ""},
        {"a tie is horizontal", 20, -20, NONE, D::DIRECTION_UP, D::DIRECTION_RIGHT, 4, 0, ""},
        {"a tie to the left", -20, 20, NONE, D::DIRECTION_UP, D::DIRECTION_LEFT, -4, 0, ""},
        {"on the origin while facing sideways", 0, 0, NONE, D::DIRECTION_LEFT, D::DIRECTION_LEFT, 0, 0,
         "Idle"},
        {"on the origin while facing down keeps the action", 0, 0, NONE, D::DIRECTION_DOWN, D::DIRECTION_DOWN,
         0, 0, ""},
        {"blocked right turns and idles", 40, 0, D::DIRECTION_RIGHT, D::DIRECTION_DOWN, D::DIRECTION_RIGHT, 0,
         0, "Idle"},
        {"blocked up turns and idles", 0, -40, D::DIRECTION_UP, D::DIRECTION_LEFT, D::DIRECTION_UP, 0, 0,
         "Idle"},
    };
    auto p = makePlayer(1);
    Game::MOUSE_PRESSED = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One robot serves the whole table, so all four directions are set afresh for each case.
        for (std::uint32_t d = 0; d < 4; ++d) p->allow(d, d != c.blocked);
        // Driving before, so an action that is kept shows as "".
        p->face(c.facingBefore);
        p->act("");
        // No case expects (3, 3), so a sample that left the velocity alone would be noticed.
        p->setVelocity(3, 3);
        p->sampleInput(c.dx, c.dy);
        EXPECT_EQ(p->direction(), c.facing);
        EXPECT_EQ(p->getVX(), c.vx);
        EXPECT_EQ(p->getVY(), c.vy);
        EXPECT_EQ(p->action(), c.action);
    }
    Game::MOUSE_PRESSED = false;
    // The offset would steer right if the button were held; released, the same sample stops the
    // robot.
    p->sampleInput(40, 0);
    EXPECT_EQ(p->getVX(), 0);
    EXPECT_EQ(p->action(), "Idle");
}

TEST_F(PlayerTest, APressOnAHudButtonDoesNotSteerEvenWhenTheButtonIsHidden) {
    auto p = makePlayer(1);
    const auto ui = Global::game->userInterface();
    ASSERT_TRUE(ui->backBtn());
    // The button's area has to refuse steering even when nothing is drawn there.
    ui->backBtn()->setVisible(false);
    const platform::Rect r = ui->backBtn()->getBounds(nullptr);
    runtime->queueInput({platform::InputEvent::Kind::Move, r.x + r.width / 2, r.y + r.height / 2, 0, {}});
    // A queued move takes effect when a frame runs, so the frame must come before startMovement
    // looks at the pointer.
    runtime->runFrame();
    Game::MOUSE_PRESSED = true;
    p->startMovement();
    EXPECT_FALSE(p->inputTimer()->running());
    EXPECT_EQ(p->getVX(), 0);
    EXPECT_EQ(p->getVY(), 0);

    // The same press beside the bar steers and keeps sampling.
    runtime->queueInput({platform::InputEvent::Kind::Move,
                         p->localToGlobal({200, 0}).x,
                         p->localToGlobal({200, 0}).y,
                         0,
                         {}});
    runtime->runFrame();
    // The pointer is now 200 to the right of the robot, so the press steers right at full speed
    // and starts the timer that repeats the sampling.
    p->startMovement();
    EXPECT_TRUE(p->inputTimer()->running());
    EXPECT_EQ(p->getVX(), Player::SPEED);
    p->endMovement();
    EXPECT_FALSE(p->inputTimer()->running());
    EXPECT_EQ(p->getVX(), 0);
    Game::MOUSE_PRESSED = false;
}

TEST_F(PlayerTest, AmmunitionButtons) {
    auto p = makePlayer(1);
    Game::MOUSE_PRESSED = true;

    // Methanol: one boost at 6 along the facing; nothing while it runs; a release does not stop it.
    p->sampleInput(0, -40);
    // The sample above turned the robot up, so the boost that follows runs at -6 along y.
    p->pressMethanol();
    EXPECT_FALSE(p->isBoosting()) << "no methanol held";
    EXPECT_TRUE(playing(Sfx::SFX_UI_BUTTON));
    p->addAmmo("METHANOL", 2);
    p->pressMethanol();
    EXPECT_TRUE(p->isBoosting());
    EXPECT_TRUE(playing(Sfx::SFX_CAR_REV));
    EXPECT_EQ(p->numMethanol(), 1);
    EXPECT_EQ(p->getVY(), -6);
    EXPECT_EQ(p->action(), "Boost");
    // A press during a boost spends nothing: the count stays at 1.
    p->pressMethanol();
    EXPECT_EQ(p->numMethanol(), 1);
    p->sampleInput(40, 0);
    p->endMovement();
    EXPECT_EQ(p->getVY(), -6) << "samples and releases leave a boost alone";
    // Pressed once with no glucose and once with one, to show that the boost and not the empty
    // stock is what prevents aiming.
    p->pressGlucose();
    p->addAmmo("GLUCOSE", 1);
    p->pressGlucose();
    EXPECT_FALSE(p->isAiming()) << "no aiming while boosting";
    // The boost has to end here, or the aiming steps below would be refused as well.
    p->stopBoosting();
    EXPECT_FALSE(playing(Sfx::SFX_CAR_REV));
    EXPECT_EQ(p->getVY(), 0);

    // Glucose: the button toggles aiming and the highlight; aiming blocks the boost.
    const auto ui = Global::game->userInterface();
    p->setVelocity(4, 0);
    p->pressGlucose();
    EXPECT_TRUE(p->isAiming());
    // The highlight is made by giving the button its down picture as its up picture, so equal
    // states mean that it is lit.
    EXPECT_TRUE((ui->glucoseIcon->upState() == ui->glucoseIcon->downState()));
    EXPECT_EQ(p->getVX(), 0);
    p->pressMethanol();
    EXPECT_FALSE(p->isBoosting());
    p->pressGlucose();
    EXPECT_FALSE(p->isAiming());
    EXPECT_FALSE((ui->glucoseIcon->upState() == ui->glucoseIcon->downState()));

    // Aiming, then losing the last cube meanwhile: the next press ends aiming and throws nothing.
    p->pressGlucose();
    // A negative amount takes the cube away. Toggling the aim spent nothing, so the count goes
    // from 1 to 0.
    p->addAmmo("GLUCOSE", -1);
    // While aiming, a sample is a throw and not a step. With no cube left it ends the aiming and
    // enables none of the pool.
    p->sampleInput(60, 0);
    EXPECT_FALSE(p->isAiming());
    for (const auto& c : Game::s_glucoseContainer) {
        EXPECT_FALSE(c->isEnabled());
    }

    // Tear gas: every free cloud one charge; an exhausted pool spends nothing.
    p->addAmmo("TEAR GAS", 7);
    // Seven charges and six presses leave 2: five clouds were free and took one each, and the
    // sixth press found none.
    for (int i = 0; i < 6; ++i) p->pressTearGas();
    EXPECT_EQ(p->numTearGas(), 2);
    for (const auto& c : Game::s_tearGasContainer) {
        EXPECT_TRUE(c->isEnabled());
    }
    Game::MOUSE_PRESSED = false;
}

// Dying (under the respiration box) or dead, the three buttons only click.
TEST_F(PlayerTest, AmmunitionButtonsOnlyClickWhileTheRobotIsDyingOrDead) {
    for (const bool dead : {true, false}) {
        SCOPED_TRACE(dead ? "dead" : "under the respiration box");
        auto p = makePlayer(4);
        p->addAmmo("METHANOL", 2);
        p->addAmmo("GLUCOSE", 2);
        p->addAmmo("TEAR GAS", 2);
        if (dead) {
            p->kill();
        } else {
            p->startRespTimer();
            // Leaves one glucose of two, which is why the count expected below differs between the
            // two cases.
            p->respFailure();  // takes a glucose and raises the non-fatal box
            ASSERT_TRUE(Game::s_pWarningBox->isShown());
        }
        ASSERT_TRUE(p->isPlayerDead());
        const std::string action = p->action();
        // Silences what dying or failing has started, so that the click heard next comes from the
        // button.
        tessik::Audio::stopAllSounds();
        p->pressMethanol();
        EXPECT_TRUE(playing(Sfx::SFX_UI_BUTTON));
        p->pressGlucose();
        p->pressTearGas();
        EXPECT_EQ(p->numMethanol(), 2);
        EXPECT_EQ(p->numGlucose(), dead ? 2 : 1);
        EXPECT_EQ(p->numTearGas(), 2);
        EXPECT_FALSE(p->isBoosting());
        EXPECT_FALSE(p->isAiming());
        EXPECT_FALSE(playing(Sfx::SFX_CAR_REV));
        EXPECT_EQ(p->action(), action);
        EXPECT_EQ(p->getVX(), 0);
        EXPECT_EQ(p->getVY(), 0);
        for (const auto& c : Game::s_tearGasContainer) {
            EXPECT_FALSE(c->isEnabled());
        }
        Actor::ENTITIES.clear();
    }
}

TEST_F(PlayerTest, AResetSwitchesTheAimingHighlightOff) {
    auto p = makePlayer(1);
    const auto ui = Global::game->userInterface();
    p->addAmmo("GLUCOSE", 1);
    p->pressGlucose();
    ASSERT_TRUE((ui->glucoseIcon->upState() == ui->glucoseIcon->downState()));
    // The reset is called straight after the kill, without waiting out the death. The highlight
    // belongs to the interface and not to the robot, so the reset has to clear it there.
    p->kill();
    p->reset();
    p->activate();
    EXPECT_FALSE(p->isAiming());
    EXPECT_FALSE((ui->glucoseIcon->upState() == ui->glucoseIcon->downState()));
}

TEST_F(PlayerTest, AddAmmoCapsEachCountAndIgnoresUnknownNames) {
    // Each count stops at 99: 90 and 25 would make 115. The names must match exactly, so TEARGAS
    // without its space and methanol in small letters change nothing.
    const struct {
        const char* type;
        int held, n;
        int glucose, methanol, tearGas;
    } cases[] = {
        {"TEAR GAS", 90, 25, 90, 90, 99}, {"TEARGAS", 90, 25, 90, 90, 90}, {"GLUCOSE", 10, 25, 35, 10, 10},
        {"METHANOL", 99, 1, 99, 99, 99},  {"methanol", 0, 25, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // With this mode off, glucose starts from zero, and 10 plus 25 comes to 35.
        Global::game->userInterface()->glucoseMode = false;
        auto p = makePlayer(1);
        p->addAmmo("GLUCOSE", c.held);
        p->addAmmo("METHANOL", c.held);
        p->addAmmo("TEAR GAS", c.held);
        p->addAmmo(c.type, c.n);
        EXPECT_EQ(p->numGlucose(), c.glucose);
        EXPECT_EQ(p->numMethanol(), c.methanol);
        EXPECT_EQ(p->numTearGas(), c.tearGas);
        Actor::ENTITIES.clear();
    }
}

TEST_F(PlayerTest, ModesAndTheLevelChooseTheStart) {
    // Set before the robot is built, because the starting stock is chosen then.
    Global::game->userInterface()->tearGasMode = true;
    auto p = makePlayer(15);
    EXPECT_EQ(p->numTearGas(), 99);
    EXPECT_EQ(p->numGlucose(), 0);
    // The art depends on the level: 15 still gets the vehicle, while 16 gets another symbol.
    EXPECT_EQ(p->resource()->symbolName(), "Vehicle_Res");
    EXPECT_EQ(p->resource()->currentLabel(), "DownIdle");
    EXPECT_EQ(p->boundingBox().width, 29);
    EXPECT_EQ(p->boundingBox().height, 26);
    EXPECT_EQ(p->worldLeft(), BOX_LEFT);
    EXPECT_EQ(p->worldTop(), BOX_TOP);
    EXPECT_EQ(makePlayer(16)->resource()->symbolName(), "ZovCape_Res");
    EXPECT_EQ(makePlayer(3)->getPercentRespFail(), 50);
    EXPECT_EQ(makePlayer(4)->getPercentRespFail(), 0);
}

TEST_F(PlayerTest, FacingLeftMirrorsTheArtOverTheSameBox) {
    auto p = makePlayer(1);
    p->face(D::DIRECTION_RIGHT);
    // The facing alone does not touch the drawing; the animation step applies the mirroring.
    p->runAnimation();
    // Measured in the robot's own space, so both results can be compared with the box offsets.
    const platform::Rect right = p->resource()->getBounds(p.get());
    p->face(D::DIRECTION_LEFT);
    p->runAnimation();
    const platform::Rect left = p->resource()->getBounds(p.get());
    // The flip is made on the child inside the art. The matching left edges below show that the
    // mirrored drawing still covers the box.
    EXPECT_EQ(p->resource()->getChildAt(0)->scaleX(), -1);
    // Within the half pixel that the drawing's anti-aliased edge adds to its bounds.
    EXPECT_NEAR(left.x, right.x, 1.0);
    EXPECT_NEAR(left.x, Player::BOX_OFFSET_X, 1.0);
    EXPECT_NEAR(left.y, Player::BOX_OFFSET_Y, 1.0);
    EXPECT_NEAR(left.width, Player::BOX_WIDTH, 1.0);
}

TEST_F(PlayerTest, DrivingSoundRunsOnlyWhileDriving) {
    auto p = makePlayer(1);
    p->setVelocity(4, 0);
    // Each move step looks at the velocity and starts or stops the sound to match.
    p->runMove();
    EXPECT_TRUE(playing(Sfx::SFX_BIOBOT4));
    ASSERT_FALSE(sound->liveVoices().empty());
    p->setVelocity(0, 0);
    p->runMove();
    EXPECT_FALSE(playing(Sfx::SFX_BIOBOT4));
    p->setVelocity(4, 0);
    // Entering the vault silences the driving sound even at a velocity of 4.
    p->setIsEnteringVault(true);
    p->runMove();
    EXPECT_FALSE(playing(Sfx::SFX_BIOBOT4));
}

}  // namespace
}  // namespace game::testing
