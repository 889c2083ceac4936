/*
 * Checks the trap, the gas, the respiration zone and the help zone against a robot that is
 * driving, boosting, dying or dead. Objects are placed by hand, and the tests then call
 * collideWith, checkCollision and doUpdate themselves, so the order of contacts and updates is
 * exact. Results are read from the shared warning box, the respiration light, the robot's
 * ammunition and the message box. Because those outlive a single contact, the tests revive the
 * robot and empty Actor::ENTITIES between cases.
 */
#include <gtest/gtest.h>

#include "game/core/QDGameFactoryReferences.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/objects/DeadlyGas.hpp"
#include "game/labyrinth/objects/HazardTrigger.hpp"
#include "game/labyrinth/objects/HelpTrigger.hpp"
#include "game/labyrinth/objects/RespirationTrigger.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "platform/art/Clip.hpp"

namespace game::testing {
namespace {

class HazardsTest : public RobotWorld {
  protected:
    // Creates the object directly instead of through the level class registry, so no file
    // properties are set. It goes into Actor::ENTITIES before objectComplete, but is not passed to
    // addActorToLists; the tests drive it by direct calls.
    template <class T>
    std::shared_ptr<T> place(double x, double y) {
        auto o = std::make_shared<T>();
        o->setPosition(x, y);
        Actor::ENTITIES.push_back(o);
        o->objectComplete();
        return o;
    }

    static WarningBox& box() { return *Game::s_pWarningBox; }
    // A box without help text gives an empty string, so a comparison fails normally instead of
    // dereferencing null.
    static std::string boxText() { return box().helpText() ? box().helpText()->text() : ""; }

    // Boosting is reached through the normal route, by gaining one METHANOL and pressing its
    // control. A failed ASSERT_TRUE returns from this helper only; the calling test goes on.
    void boost(OpenPlayer& p) {
        p.addAmmo("METHANOL", 1);
        p.pressMethanol();
        ASSERT_TRUE(p.isBoosting());
    }

    // What the next level would see after the robot's death.
    void revive(OpenPlayer& p) {
        box().removeFromParent();
        Global::game->unpauseBackgroundGame();
        // Dying and having died are separate flags. Both are cleared, so the next contact meets a
        // living robot.
        p.setIsPlayerDying(false);
        p.m_hasDied = false;
    }

    // Reads the colour as the current label of the "respInd" clip. A child that is absent or not a
    // clip gives an empty string, since the cast yields null in both cases.
    std::string light() const {
        auto ind = std::dynamic_pointer_cast<platform::Clip>(
            Global::game->userInterface()->getUIasset()->getChildByName("respInd"));
        return ind ? ind->currentLabel() : "";
    }
};

TEST_F(HazardsTest, TheTrapShakesSnapsAtTheFiftyFifthUpdateAndOpensAtTheHundredth) {
    auto p = makePlayer(3);
    auto trap = place<HazardTrigger>(300, 300);
    const double w = trap->resource()->width();
    const double h = trap->resource()->height();
    ASSERT_GT(w, 0);
    EXPECT_EQ(trap->boundingBox().width, w);
    EXPECT_EQ(trap->boundingBox().height, h);
    EXPECT_EQ(trap->boundingBox().offsetX, -w / 2) << "the position is the art's bottom centre";
    EXPECT_EQ(trap->boundingBox().offsetY, -h);

    // The first touch only starts the cycle. From here the trap counts its own updates, whether or
    // not the robot is still there.
    trap->collideWith(*p);
    EXPECT_EQ(trap->action(), "Shake");
    trap->doUpdate(0);
    EXPECT_FALSE(playing(Sfx::SFX_CLAMPHAZARDJINGLE));
    trap->doUpdate(0);
    EXPECT_TRUE(playing(Sfx::SFX_CLAMPHAZARDJINGLE)) << "the jingle sounds at the second update";
    trap->collideWith(*p);
    EXPECT_EQ(trap->triggerTimer(), 2) << "a further touch does not restart the count";
    // Two updates have already run, so starting at 3 brings the total to SNAP_COUNT - 1, and the
    // single update after the loop is the one that snaps.
    for (int i = 3; i < HazardTrigger::SNAP_COUNT; ++i) trap->doUpdate(0);
    EXPECT_EQ(trap->action(), "Shake");
    EXPECT_FALSE(playing(Sfx::SFX_CLAMPHAZARD));
    trap->doUpdate(0);
    EXPECT_EQ(trap->action(), "Activate");
    EXPECT_TRUE(playing(Sfx::SFX_CLAMPHAZARD));
    // Snapping does not kill by itself; it takes a contact while the trap is snapped, and there
    // was none.
    EXPECT_FALSE(box().isShown()) << "the robot drove on after its first touch";

    // The same counting again: the loop stops one update short of OPEN_COUNT, so the next call is
    // the one that opens the trap.
    for (int i = HazardTrigger::SNAP_COUNT + 1; i < HazardTrigger::OPEN_COUNT; ++i) trap->doUpdate(0);
    EXPECT_EQ(trap->action(), "Activate");
    trap->doUpdate(0);
    EXPECT_EQ(trap->action(), "Reset");
    // Opening clears both the trigger and the timer, so the next touch begins a full new cycle.
    EXPECT_FALSE(trap->isTriggered());
    EXPECT_EQ(trap->triggerTimer(), 0);
    trap->collideWith(*p);
    EXPECT_FALSE(box().isShown()) << "open again: a touch only sets it shaking";
    EXPECT_EQ(trap->action(), "Shake");
    // A reset in the middle of the shaking also ends the count: the update after it leaves the
    // timer at 0 instead of advancing it.
    trap->reset();
    trap->doUpdate(0);
    EXPECT_EQ(trap->action(), "Idle");
    EXPECT_EQ(trap->triggerTimer(), 0);
}

TEST_F(HazardsTest, ASnappedTrapKillsEvenABoostingRobotButADeadOneOnlyShakesIt) {
    for (const bool boosting : {false, true}) {
        SCOPED_TRACE(boosting);
        auto p = makePlayer(3);
        if (boosting) boost(*p);
        auto trap = place<HazardTrigger>(300, 300);
        trap->collideWith(*p);
        // Exactly SNAP_COUNT updates, so the following contact falls in the snapped state.
        for (int i = 0; i < HazardTrigger::SNAP_COUNT; ++i) trap->doUpdate(0);
        trap->collideWith(*p);
        ASSERT_TRUE(box().isShown());
        EXPECT_EQ(boxText(), GameStrings::lookup("TMAZE_DIE_HAZARD"));
        EXPECT_TRUE(p->isPlayerDead());
        EXPECT_TRUE(Global::game->getIsGamePaused());

        // The same frame's second cell finds the robot dying.
        trap->collideWith(*p);
        // Contact with a dying robot takes the trap out of "Activate". That is why the revived
        // robot below is not killed, although the trap has not opened yet.
        EXPECT_EQ(trap->action(), "Shake");
        revive(*p);
        trap->collideWith(*p);
        EXPECT_FALSE(box().isShown()) << "harmless for the rest of that cycle";
        Actor::ENTITIES.clear();
    }
}

TEST_F(HazardsTest, GasKillsUnlessTheRobotBoostsOrIsAlreadyDying) {
    // Each row changes one condition. Only the plain driving robot may bring up the death box.
    const struct {
        const char* what;
        bool boosting, dying, dies;
    } cases[] = {
        {"driving", false, false, true},
        {"boosting", true, false, false},
        {"already dying", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = makePlayer(6);
        if (c.boosting) boost(*p);
        // The flag is set without any death box, so a box shown afterwards can only come from the
        // gas.
        p->setIsPlayerDying(c.dying);
        auto gas = place<DeadlyGas>(300, 300);
        // The box reaches upward from the position by the full height of the art, so the position
        // marks its lower edge.
        EXPECT_EQ(gas->boundingBox().offsetY, -gas->resource()->height());
        gas->collideWith(*p);
        EXPECT_EQ(box().isShown(), c.dies);
        if (c.dies) {
            EXPECT_EQ(boxText(), GameStrings::lookup("TMAZE_DIE_GAS"));
        }
        revive(*p);
        // Emptied for each case, so that the next one does not start with this one's gas in the
        // list.
        Actor::ENTITIES.clear();
    }
}

TEST_F(HazardsTest, TheRespirationZoneFailsOnceThenKeepsTheClockAtZeroAndRearmsOnReset) {
    auto p = makePlayer(3);
    // Two units let one failure be told from two: 1 left means a single charge.
    p->addAmmo("GLUCOSE", 2);
    auto zone = place<RespirationTrigger>(BOX_LEFT, BOX_TOP);
    // The zone is drawn fully transparent, yet keeps a box of 100 by 100 to collide with.
    EXPECT_EQ(zone->alpha(), 0);
    EXPECT_EQ(zone->boundingBox().width, 100);
    EXPECT_EQ(zone->boundingBox().height, 100);

    zone->checkCollision(*p);
    EXPECT_EQ(light(), "red");
    EXPECT_EQ(p->numGlucose(), 1) << "exactly one failure";
    ASSERT_TRUE(box().isShown());
    EXPECT_EQ(boxText(), GameStrings::lookup("RESPIRATION_INSTRUCTIONS0"));
    zone->checkCollision(*p);
    EXPECT_EQ(light(), "red") << "a second cell in the same frame finds the robot taken out";

    revive(*p);  // back from the respiration minigame
    // Guards the check for zero below, which would prove nothing if the clock already stood at 0.
    ASSERT_GT(p->elapsedTime(), 0) << "the lesson starts half used";
    // Once it has fired, further contacts turn the light green and hold the clock at 0 without
    // spending glucose, however often they repeat.
    for (int i = 0; i < 3; ++i) zone->checkCollision(*p);
    EXPECT_EQ(light(), "green");
    EXPECT_EQ(p->elapsedTime(), 0);
    EXPECT_EQ(p->numGlucose(), 1);
    EXPECT_FALSE(box().isShown());

    zone->reset();
    // The negative amount removes the last unit, 1 - 1 = 0, so the zone fires with nothing to
    // spend and the box gives the hunger text instead of the instructions.
    p->addAmmo("GLUCOSE", -1);
    zone->checkCollision(*p);
    ASSERT_TRUE(box().isShown()) << "armed again after the level reset";
    EXPECT_EQ(boxText(), GameStrings::lookup("TMAZE_DIE_HUNGER")) << "no glucose left";
}

// A robot that is dead or dying, also one a hazard took earlier in the same
// collision pass, leaves the zone armed and its glucose untouched.
TEST_F(HazardsTest, TheRespirationZoneIgnoresADeadOrDyingRobot) {
    // Dead and dying are tried separately, because the zone has to leave the robot alone in both
    // states. The last row shows that the same setup does fire for a living one.
    const struct {
        const char* what;
        bool dead, dyingThisPass, fires;
    } cases[] = {
        {"dead after the death box was confirmed", true, false, false},
        {"dying in the same collision pass", false, true, false},
        {"alive", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = makePlayer(3);
        p->addAmmo("GLUCOSE", 2);
        auto zone = place<RespirationTrigger>(BOX_LEFT, BOX_TOP);
        // The gas box extends upward from its position, so placing it 20 below the robot's y lets
        // the two overlap.
        auto gas = place<DeadlyGas>(p->x(), p->y() + 20);
        if (c.dead) {
            p->kill();
        } else if (c.dyingThisPass) {
            gas->checkCollision(*p);
            ASSERT_TRUE(box().isShown());
        }
        // Taken before the contact, since the light must stay as it was when the zone does not
        // fire, whatever colour that is.
        const std::string lightBefore = light();
        zone->checkCollision(*p);
        EXPECT_EQ(p->numGlucose(), c.fires ? 1 : 2);
        EXPECT_EQ(light(), c.fires ? "red" : lightBefore);
        // The box must still carry the gas text, which shows that the zone did not put its own
        // message over the death.
        if (c.dyingThisPass) {
            EXPECT_EQ(boxText(), GameStrings::lookup("TMAZE_DIE_GAS"));
        }
        revive(*p);
        zone->checkCollision(*p);
        // The count is 1 in all three cases for different reasons: the living robot paid at the
        // first contact and the spent zone charges nothing more, while the other two pay only now,
        // 2 - 1.
        EXPECT_EQ(p->numGlucose(), 1) << "the zone fires once the robot lives";
        revive(*p);
        Actor::ENTITIES.clear();
    }
}

TEST_F(HazardsTest, NoneOfTheFourIsMovable) {
    makePlayer(3);
    const std::shared_ptr<Actor> objects[] = {place<HazardTrigger>(300, 300), place<DeadlyGas>(300, 300),
                                              place<RespirationTrigger>(300, 300), place<HelpTrigger>(300, 300)};
    for (const auto& o : objects) {
        EXPECT_FALSE(o->isMovable());
        EXPECT_TRUE(o->isUpdatable() && o->isAnimatable() && o->isCollidable());
    }
}

// Adds access to the one message box that the user interface owns. A trigger shows it by attaching
// it to the interface asset, so shown() tests the parent and not the alpha, which can be below 1
// while the box is still up.
class HelpZone : public HazardsTest {
  protected:
    static std::shared_ptr<platform::Clip> messageBox() {
        return Global::game->userInterface()->getMessageBox();
    }
    static bool shown() {
        return messageBox()->parent() == Global::game->userInterface()->getUIasset().get();
    }
};

TEST_F(HelpZone, ShowsTheTextWhileTouchedAndFadesItOutInTenUpdatesAfterLeaving) {
    auto p = makePlayer(1);
    auto help = place<HelpTrigger>(BOX_LEFT, BOX_TOP);
    help->setHelpStr("TMAZE_HELP_DEFAULT");
    // An unknown key yields "STRING_NOT_FOUND", so this makes sure the text compared later is a
    // real one.
    ASSERT_NE(help->message(), "STRING_NOT_FOUND");
    ASSERT_TRUE(messageBox());
    EXPECT_FALSE(shown());

    help->checkCollision(*p);
    ASSERT_TRUE(shown());
    EXPECT_EQ(messageBox()->alpha(), 1);
    auto text = std::dynamic_pointer_cast<platform::TextField>(messageBox()->getChildByName("HelpText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), help->message());
    EXPECT_EQ(messageBox()->getChildAt(messageBox()->numChildren() - 1), text) << "the text on top";
    EXPECT_NEAR(text->x(), -text->width() / 2, 1e-9);
    // The background follows the size of the text, 15 wider and 40 higher, so its dimensions
    // differ from message to message.
    EXPECT_NEAR(messageBox()->getChildByName("HelpBg")->width(), text->width() + 15, 1e-6);
    EXPECT_NEAR(messageBox()->getChildByName("HelpBg")->height(), text->height() + 40, 1e-6);

    help->doUpdate(0);
    EXPECT_FALSE(help->isFading()) << "still touching";
    // Only the robot's box is moved. The trigger finds out in its own doUpdate that the contact
    // has ended; no collision call tells it.
    p->boundingBox().x += 200;
    // Nine updates of 0.1 each bring the alpha from 1 to 0.1, and the box is still attached. A
    // tenth would remove it.
    for (int i = 1; i < 10; ++i) {
        help->doUpdate(0);
        EXPECT_NEAR(messageBox()->alpha(), 1 - 0.1 * i, 1e-9);
    }
    EXPECT_TRUE(shown());
    p->boundingBox().x -= 200;
    help->checkCollision(*p);
    EXPECT_EQ(messageBox()->alpha(), 1) << "coming back brings it up again";
    p->boundingBox().x += 200;
    // The fade starts over from alpha 1, so it takes all ten updates again. The check comes before
    // each update, which places the removal in the tenth.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(shown()) << i;
        help->doUpdate(0);
    }
    EXPECT_FALSE(shown());
    EXPECT_FALSE(help->isFading());
}

TEST_F(HelpZone, StaysHiddenAtTheVaultAndInASynthesisAndShowsEmptyWithoutAKey) {
    // 0 stands for entering the vault and 1 for playing the synthesis game. Either state alone
    // keeps the help hidden.
    for (const int where : {0, 1}) {
        auto p = makePlayer(1);
        if (where == 0)
            p->setIsEnteringVault(true);
        else
            p->setIsPlayingSynthGame(true);
        auto help = place<HelpTrigger>(BOX_LEFT, BOX_TOP);
        help->setHelpStr("TMAZE_HELP_GOLD");
        help->checkCollision(*p);
        EXPECT_FALSE(shown()) << where;
        EXPECT_FALSE(help->wasVisible());
        Actor::ENTITIES.clear();
    }
    // A new robot without either flag, so that only the absent key is being tested.
    auto p = makePlayer(1);
    auto blank = place<HelpTrigger>(BOX_LEFT, BOX_TOP);
    blank->checkCollision(*p);
    EXPECT_TRUE(shown());
    EXPECT_EQ(
        std::dynamic_pointer_cast<platform::TextField>(messageBox()->getChildByName("HelpText"))->text(), "");
}

TEST_F(HelpZone, TheLevelFilesKeyIsLookedUpWhenItIsRead) {
    // Goes through the registry, as level loading does, so the "helpStr" member is tested under
    // the name that the level files use.
    const tessik::LevelClass* c = QDGameFactoryReferences::registry().find(HelpTrigger::QUALIFIED_NAME);
    ASSERT_TRUE(c);
    const tessik::LevelObject o = c->create();
    ASSERT_TRUE(c->setMember(o, "helpStr", std::string("TMAZE_HELP_HAZARD")));
    const auto help = o.as<HelpTrigger>();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->message(), GameStrings::lookup("TMAZE_HELP_HAZARD"));
    EXPECT_NE(help->message(), "STRING_NOT_FOUND");
    // Reading the member back gives the key and not the translated text, because the object stores
    // the key and message() does the lookup.
    EXPECT_EQ(c->getMember(o, "helpStr"), "TMAZE_HELP_HAZARD");
}

}  // namespace
}  // namespace game::testing
