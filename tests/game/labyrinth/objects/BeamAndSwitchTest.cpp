/*
 * Drives light beams, the switches that turn them on and off, and the cover over the robot on
 * which both receive their clicks. The first fixture builds objects through the level class
 * registry and steps them by hand: a contact shows the cover and registers a handler, and a
 * delivered click then opens the synthesis or throws the switch. A switch reaches its beam only
 * after linkLightsToSwitch(). The second fixture repeats the main path in level 1 with a real
 * press and release. The cover and the containers in Game are static, so tests that loop over
 * cases release handlers and empty those lists between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/BootedGame.hpp"
#include "game/core/QDGameFactoryReferences.hpp"
#include "game/core/QuarnelDovetCollisionGrid.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/RobotWorld.hpp"
#include "game/minigame/SynthesisUI.hpp"
#include "game/labyrinth/objects/LightBeam.hpp"
#include "game/labyrinth/objects/Switch.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "tessik/content/LevelClassRegistry.hpp"

namespace game::testing {
namespace {

using Props = std::vector<std::pair<std::string, tessik::PropertyValue>>;

class BeamAndSwitchTest : public RobotWorld {
  protected:
    void SetUp() override {
        RobotWorld::SetUp();
        // The helpers below use the cover without a null check, so setup stops here if the HUD did
        // not make one.
        ASSERT_TRUE(UserInterface::playerCover);
    }

    // An object as the level factory and the map parser make one, its properties in file order.
    template <class T>
    std::shared_ptr<T> make(const Props& props, double x = START_X, double y = START_Y) {
        const tessik::LevelClass* c = QDGameFactoryReferences::registry().find(T::QUALIFIED_NAME);
        EXPECT_TRUE(c);
        // EXPECT_TRUE records the failure but lets the function run on, so the null class has to
        // be caught before it is used.
        if (!c) return nullptr;
        const tessik::LevelObject o = c->create();
        c->setX(o, x);
        c->setY(o, y);
        // The order is kept because it matters: a flip acts on art that is already there, so it
        // has an effect only after the beam type.
        for (const auto& [name, value] : props) {
            EXPECT_TRUE(c->setMember(o, name, value)) << name;
        }
        auto actor = o.as<T>();
        Actor::ENTITIES.push_back(actor);
        // This comes after the last property, since a start state such as isOn must be known when
        // the object is finished.
        actor->objectComplete();
        return actor;
    }
    std::shared_ptr<LightBeam> beam(const Props& props, double x = START_X, double y = START_Y) {
        return make<LightBeam>(props, x, y);
    }
    std::shared_ptr<Switch> lever(const Props& props, double x = START_X, double y = START_Y) {
        return make<Switch>(props, x, y);
    }

    // One frame of updates, then the collision pass for the robot's pairs, then animation.
    void frame() {
        for (const auto& a : Actor::ENTITIES) a->doUpdate(0);
        // Hidden objects are left out, so an unlit beam never meets the robot here and a test that
        // wants that contact has to make it directly. There is no movement pass; tests place the
        // robot themselves.
        for (const auto& a : Actor::ENTITIES)
            if (a != player && a->visible() && a->isCollidable()) player->checkCollision(*a);
        for (const auto& a : Actor::ENTITIES) a->doAnimation(0);
    }

    // The event goes straight to the cover without hit testing, so it arrives even when the cover
    // is hidden. The refused clicks rely on that while the synthesis is open.
    static void click() {
        platform::Event e;
        e.type = platform::EventType::Click;
        e.target = UserInterface::playerCover;
        UserInterface::playerCover->deliver(e);
    }

    static bool coverShown() { return UserInterface::playerCover->visible(); }
    // A listener is found by object and method together, so this answers for one given beam even
    // when others listen on the same cover.
    static bool hasHandler(LightBeam& b) {
        return UserInterface::playerCover->hasEventListener(platform::EventType::Click, &b,
                                                            &LightBeam::onCoverClick);
    }
    static bool hasHandler(Switch& s) {
        return UserInterface::playerCover->hasEventListener(platform::EventType::Click, &s,
                                                            &Switch::onCoverClick);
    }
};

TEST_F(BeamAndSwitchTest, TheBeamTypeChoosesTheArtAndTheBoxOffsets) {
    struct Case {
        std::uint32_t type;
        const char* symbol;
        double offsetX, offsetY;
    };
    // Type 7 stands for an unknown type: it gets the same art as type 1, but its box offsets stay
    // at zero.
    for (const Case& c : {Case{0, "LightShaftHorz_Res", -31, -53}, Case{1, "LightShaftVert_Res", -32, -53},
                          Case{2, "LightShaftVert2_Res", -19, -36}, Case{7, "LightShaftVert_Res", 0, 0}}) {
        SCOPED_TRACE(c.type);
        const auto b = beam({{"beamType", std::to_string(c.type)}});
        ASSERT_TRUE(b->resource());
        EXPECT_EQ(b->resource()->symbolName(), c.symbol);
        EXPECT_EQ(b->boundingBox().offsetX, c.offsetX);
        EXPECT_EQ(b->boundingBox().offsetY, c.offsetY);
        EXPECT_EQ(b->boundingBox().width, b->resource()->width());
        EXPECT_GT(b->boundingBox().height, 0);
        EXPECT_FALSE(b->isMovable());
    }
}

TEST_F(BeamAndSwitchTest, FlipsActOnTheArtOnlyWhenTrueAndOnlyAfterTheBeamType) {
    const auto mirrored =
        beam({{"beamType", "1"}, {"horzFlip", true}, {"flipHorz", true}, {"vertFlip", false}});
    EXPECT_EQ(mirrored->resource()->scaleX(), 1);  // set to -1, then negated back
    EXPECT_EQ(mirrored->resource()->scaleY(), 1);

    const auto hanging = beam({{"beamType", "2"}, {"vertFlip", true}, {"flipVert", true}});
    EXPECT_EQ(hanging->resource()->scaleY(), 1);
    // The two vertical flips cancel out in the scale but not in the box, which keeps one shift by
    // the art's height. With art 100 high the offset is -36 + 100 = 64.
    EXPECT_EQ(hanging->boundingBox().offsetY, -36 + hanging->resource()->height());

    // Both flips come before the beam type, when there is no art to turn, so the art appears
    // unflipped with its usual offset.
    const auto early = beam({{"flipVert", true}, {"horzFlip", true}, {"beamType", "0"}});
    EXPECT_EQ(early->resource()->scaleX(), 1);
    EXPECT_EQ(early->resource()->scaleY(), 1);
    EXPECT_EQ(early->boundingBox().offsetY, -53);

    const auto bare = beam({{"horzFlip", true}});
    EXPECT_FALSE(bare->resource());
    // Without a beam type there is no art, and the box keeps a width of zero.
    EXPECT_EQ(bare->boundingBox().width, 0);
}

TEST_F(BeamAndSwitchTest, AnUnlitBeamStaysHiddenAndGivesNoCover) {
    makePlayer(1);
    const auto lit = beam({{"beamType", "1"}}, 900, 900);
    EXPECT_TRUE(lit->isTurnedOn());
    EXPECT_TRUE(lit->startsOn());
    lit->setVisible(false);  // the visibility pass culls a lit beam like anything else
    EXPECT_FALSE(lit->visible());
    lit->setVisible(true);
    EXPECT_TRUE(lit->visible());

    const auto dark = beam({{"beamType", "1"}, {"isOn", false}});
    EXPECT_FALSE(dark->isTurnedOn());
    EXPECT_FALSE(dark->startsOn());
    // Asking an unlit beam to show itself has no effect, so the visibility pass cannot light it by
    // accident.
    dark->setVisible(true);
    EXPECT_FALSE(dark->visible());
    frame();
    EXPECT_FALSE(coverShown());
    EXPECT_FALSE(hasHandler(*dark));
    // Even when the pair is tested, an unlit beam ignores the robot.
    player->checkCollision(*dark);
    EXPECT_FALSE(coverShown());
}

TEST_F(BeamAndSwitchTest, AClickInALitBeamOpensTheSynthesisOnceAndTheCoverFollowsTheRobot) {
    makePlayer(1);
    const auto b = beam({{"beamType", "1"}, {"makeMethanol", false}});
    frame();
    ASSERT_TRUE(coverShown());
    // The cover sits at a fixed shift from the robot's position, so it has to be placed anew as
    // the robot moves.
    EXPECT_EQ(UserInterface::playerCover->x(), player->x() + UserInterface::LEFT_SHIFT);
    EXPECT_EQ(UserInterface::playerCover->y(), player->y() + UserInterface::DOWN_SHIFT);
    EXPECT_TRUE(hasHandler(*b));
    frame();  // touched again: the handler is there once
    EXPECT_TRUE(hasHandler(*b));

    click();
    EXPECT_TRUE(player->getIsPlayingSythGame());
    // The click sounds, and the menu it opens silences every sound but the music.
    EXPECT_FALSE(playing(Sfx::SFX_LIGHT_SWITCH));
    EXPECT_FALSE(coverShown());
    // The click that opens the menu also takes the handler off, so a second click cannot open it
    // again.
    EXPECT_FALSE(hasHandler(*b));

    // Out of the beam, the next update takes the cover away.
    player->setPosition(900, 900);
    player->boundingBox().x = 900;
    player->boundingBox().y = 900;
    frame();
    EXPECT_FALSE(coverShown());
}

TEST_F(BeamAndSwitchTest, ARefusedBeamClickKeepsItsHandler) {
    struct Case {
        const char* why;
        // A plain function pointer can hold these lambdas because none of them captures anything;
        // what they need comes from globals or the argument.
        void (*set)(Player&);
    };
    const Case cases[] = {
        {"paused", [](Player&) { Global::game->pauseBackgroundGame(); }},
        {"dying", [](Player& p) { p.setIsPlayerDying(true); }},
        {"synthesis open",
         [](Player&) { Game::s_pSynthesisGame->showSynthesisGame(true, true, true, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        makePlayer(1);
        const auto b = beam({{"beamType", "0"}});
        frame();
        ASSERT_TRUE(hasHandler(*b));
        c.set(*player);
        const bool playingBefore = player->getIsPlayingSythGame();
        // An open synthesis has taken the cover down itself.
        const bool coverBefore = coverShown();
        // The cover is up in exactly the cases where the synthesis has not started, so this also
        // proves that the third case really opened it.
        EXPECT_NE(coverBefore, Game::s_pSynthesisGame->hasSynthGameStarted());
        click();
        // A refused click must leave the handler in place, or the beam would stay dead once the
        // robot is free to act again.
        EXPECT_TRUE(hasHandler(*b));
        EXPECT_EQ(coverShown(), coverBefore);
        EXPECT_EQ(player->getIsPlayingSythGame(), playingBefore);
        EXPECT_FALSE(playing(Sfx::SFX_LIGHT_SWITCH));
        // The cover outlives the beam, so the beam has to take its handler off before it is
        // dropped.
        b->dispose();
        EXPECT_FALSE(hasHandler(*b));
        // The pause and the open synthesis are undone, because either would make the next case
        // refuse its click for the wrong reason.
        if (Global::game->getIsGamePaused()) Global::game->unpauseBackgroundGame();
        Game::s_pSynthesisGame->hideSynthesisGame(false);
        Actor::ENTITIES.clear();
        Game::s_lightShaftContainer.clear();
    }
}

TEST_F(BeamAndSwitchTest, ASwitchActsOnEverySecondClickFromItsStartState) {
    struct Case {
        const char* name;
        Props props;
        const char* firstLabel;
        std::vector<bool> onAfterClick;  // switch and beam after clicks 1, 2, 3, 4
    };
    // A switch with isOn starts armed: click 1 throws it, click 2 only arms it again, click 3
    // throws it back. Without isOn it starts unarmed, so click 1 merely arms it and the throws
    // fall on clicks 2 and 4.
    const Case cases[] = {
        {"isOn True", {{"switchID", "3"}, {"isOn", true}}, "Activate", {false, false, true, true}},
        {"isOn False", {{"switchID", "3"}, {"isOn", false}}, "Idle", {true, true, false, false}},
        {"no isOn", {{"switchID", "3"}}, "1", {false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePlayer(1);
        const auto b =
            beam({{"beamType", "1"}, {"switchId", "3"}, {"isOn", c.onAfterClick.back()}}, 900, 900);
        const auto s = lever(c.props);
        // Beam and switch must both exist by now, since the link is made by searching for a
        // matching id.
        s->linkLightsToSwitch();
        ASSERT_EQ(s->lightBeam(), b);
        frame();
        EXPECT_EQ(s->lastActionLabel(), c.firstLabel);
        for (std::size_t i = 0; i < c.onAfterClick.size(); ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_TRUE(hasHandler(*s));  // a switch covers the robot, on or off
            click();
            // The frame lets the new state reach the art and brings up the contact again for the
            // next click.
            frame();
            EXPECT_EQ(s->isSwitchEnabled(), c.onAfterClick[i]);
            EXPECT_EQ(b->isTurnedOn(), c.onAfterClick[i]);
            EXPECT_EQ(b->visible(), c.onAfterClick[i]);
            // A switch without isOn still shows "1" until its first throw, so there is no on or
            // off label to compare before that.
            if (s->lastActionLabel() != "1") {
                EXPECT_EQ(s->lastActionLabel(), c.onAfterClick[i] ? "Activate" : "Idle");
            }
        }
        s->dispose();
        EXPECT_FALSE(hasHandler(*s));
        // The next case uses the same switch id, and a beam left in these lists would be found
        // first by its link.
        Actor::ENTITIES.clear();
        Game::s_lightShaftContainer.clear();
        Game::s_switchContainer.clear();
    }
}

// A switch takes its clicks also while the labyrinth is paused: a pause menu or a
// cutscene over it does not keep the count from going on.
TEST_F(BeamAndSwitchTest, ASwitchActsWhileTheLabyrinthIsPaused) {
    makePlayer(1);
    const auto b = beam({{"beamType", "1"}, {"switchId", "3"}, {"isOn", true}}, 900, 900);
    const auto s = lever({{"switchID", "3"}, {"isOn", true}});
    s->linkLightsToSwitch();
    frame();
    ASSERT_TRUE(hasHandler(*s));
    Global::game->pauseBackgroundGame();
    // No frame runs between these clicks, so the count goes on by the clicks alone: the first
    // turns the switch off, the second arms it, the third turns it on.
    click();
    EXPECT_FALSE(s->isSwitchEnabled());
    EXPECT_FALSE(b->isTurnedOn());
    click();
    EXPECT_FALSE(s->isSwitchEnabled()) << "every second click";
    click();
    EXPECT_TRUE(s->isSwitchEnabled());
    EXPECT_TRUE(b->isTurnedOn());
    Global::game->unpauseBackgroundGame();
    s->dispose();
}

// The HUD marks the robot while it shows the light-beam cover over it.
TEST_F(BeamAndSwitchTest, TheCoverMarksTheRobotAsStandingInALightBeam) {
    makePlayer(1);
    const auto ui = Global::game->userInterface();
    // One call changes both the cover and the robot's flag, so the two are checked together in
    // each direction.
    ui->toggleSpaceHotkey(true);
    EXPECT_TRUE(player->inLightBeam);
    EXPECT_TRUE(coverShown());
    ui->toggleSpaceHotkey(false);
    EXPECT_FALSE(player->inLightBeam);
    EXPECT_FALSE(coverShown());
}

TEST_F(BeamAndSwitchTest, OneClickInABeamAtASwitchOpensTheMenuAndThrowsTheSwitch) {
    makePlayer(1);
    const auto b = beam({{"beamType", "1"}, {"switchId", "1"}});
    const auto s = lever({{"switchID", "1"}, {"isOn", true}});
    s->linkLightsToSwitch();
    frame();
    ASSERT_TRUE(hasHandler(*b));
    ASSERT_TRUE(hasHandler(*s));
    // The beam takes its own handler off while this click is still being delivered, and the switch
    // must receive the same click all the same. The switch started on, so its throw puts the beam
    // out.
    click();
    EXPECT_TRUE(player->getIsPlayingSythGame());
    EXPECT_FALSE(s->isSwitchEnabled());
    EXPECT_FALSE(b->isTurnedOn());
}

TEST_F(BeamAndSwitchTest, ResetRestoresEachOwnFileStateAndOnlyTheFirstBeamIsLinked) {
    makePlayer(1);
    // Both beams carry id 5, and the link settles on the one created first. The other keeps its
    // own state whatever the switch does.
    const auto first = beam({{"beamType", "1"}, {"switchId", "5"}, {"isOn", false}}, 900, 900);
    const auto second = beam({{"beamType", "1"}, {"switchId", "5"}}, 900, 900);
    const auto on = lever({{"switchID", "5"}, {"isOn", true}});
    const auto plain = lever({{"switchID", "9"}}, 900, 900);
    for (const auto& s : Game::s_switchContainer) s->linkLightsToSwitch();
    EXPECT_EQ(on->lightBeam(), first);
    EXPECT_FALSE(plain->lightBeam());

    // The robot stands only at the switch with id 5; the beams and the other switch lie far away
    // and take none of these clicks.
    frame();
    click();  // the armed switch turns off; its beam was off already
    click();
    click();  // and on again, lighting the first beam only
    EXPECT_TRUE(first->isTurnedOn());
    EXPECT_TRUE(on->isSwitchEnabled());
    // The second beam is turned off by hand, so that the reset has something to bring back.
    second->switchLight(false);

    for (const auto& a : Actor::ENTITIES) a->reset();
    EXPECT_FALSE(first->isTurnedOn());
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(second->isTurnedOn());
    EXPECT_TRUE(second->visible());
    EXPECT_TRUE(on->isSwitchEnabled());
    // The third click left the switch waiting to be armed, so being ready shows that the reset
    // restored the click count as well as the state.
    EXPECT_TRUE(on->isSwitchReady());
    // A switch without isOn comes back off, showing "Idle", and armed.
    EXPECT_FALSE(plain->isSwitchEnabled());
    EXPECT_TRUE(plain->isSwitchReady());
    frame();
    EXPECT_EQ(plain->lastActionLabel(), "Idle");
}

}  // namespace
}  // namespace game::testing

namespace game::test {
namespace {

// Level 1 as the player meets it: a dark beam and its switch beside the robot's start.
class BeamInLevelOne : public BootedGame {
  protected:
    void SetUp() override {
        BootedGame::SetUp();
        startOnMap();
        game().unloadLevel();
        game().loadLevel(1, false);
        ASSERT_TRUE(runUntil([] { return Global::tileMap && Game::s_player; }, 300));
        // The labyrinth can still be paused once map and robot exist, and a beam refuses clicks
        // during a pause, so the tests wait for that to end too.
        ASSERT_TRUE(runUntil([this] { return !game().getIsGamePaused(); }, 300));
        // The tests take front() of both lists, which is clear only while the level holds one beam
        // and one switch.
        ASSERT_EQ(Game::s_lightShaftContainer.size(), 1u);
        ASSERT_EQ(Game::s_switchContainer.size(), 1u);
    }

    // Puts the robot's box centre on a world point, as if it had driven there.
    void driveTo(const tessik::Vector2& world) {
        Player& p = *Game::s_player;
        // The box centre lies off the robot's position, so the robot is moved by the difference
        // and not set to the target. With its centre at (130, 150) and a target of (200, 100), it
        // moves by 70 and -50.
        const double dx = world.x - p.worldCenterX();
        const double dy = world.y - p.worldCenterY();
        p.setPosition(p.x() + dx, p.y() + dy);
        p.boundingBox().x += dx;
        p.boundingBox().y += dy;
        // The jump skips the normal movement, so the grid has to be given the new box before the
        // next frame looks for contacts.
        game().collisionGrid().checkCollisionCells(&p, p.boundingBox().baseRect());
        runtime->runFrame();
        runtime->runFrame();
    }

    // A real press and release on the middle of the cover.
    void clickCover() {
        const auto& cover = UserInterface::playerCover;
        // The bounds are taken without a reference object, so their middle can be used directly as
        // the place to press.
        const platform::Rect r = cover->getBounds(nullptr);
        const double x = r.x + r.width / 2;
        const double y = r.y + r.height / 2;
        press(x, y);
        // A frame runs between press and release, so the two arrive as separate input, as they
        // would from a player.
        runtime->runFrame();
        release(x, y);
        runtime->runFrame();
    }
};

// "Click Zov" must land on Zov: the cover, which lives in the HUD, holds the
// whole robot drawing on the stage, and its middle is on the robot, so a click
// there steers Zov no further than his own body.
TEST_F(BeamInLevelOne, TheCoverLiesRoundTheRobotAtTheSwitchAndInTheBeam) {
    const auto beam = Game::s_lightShaftContainer.front();
    const auto lever = Game::s_switchContainer.front();
    const auto& cover = UserInterface::playerCover;
    const auto check = [&](const char* where) {
        // A failed ASSERT leaves only this lambda and not the test, so the trace names the place
        // where the check broke off.
        SCOPED_TRACE(where);
        ASSERT_TRUE(cover->visible());
        ASSERT_TRUE(Game::s_player->resource());
        const platform::Rect c = cover->getBounds(nullptr);
        // The cover and the robot hang in different parts of the display tree, so both rectangles
        // are taken in the same space before they are compared.
        const platform::Rect r = Game::s_player->resource()->getBounds(nullptr);
        // An empty rectangle would fit inside any cover and prove nothing.
        ASSERT_GT(r.width, 0);
        EXPECT_LE(c.x, r.x);
        EXPECT_LE(c.y, r.y);
        EXPECT_GE(c.x + c.width, r.x + r.width);
        EXPECT_GE(c.y + c.height, r.y + r.height);
        const double midX = c.x + c.width / 2, midY = c.y + c.height / 2;
        EXPECT_TRUE(midX >= r.x && midX <= r.x + r.width && midY >= r.y && midY <= r.y + r.height)
            << "the cover's middle (" << midX << ", " << midY << ") is off the robot " << r.x << ", " << r.y
            << ", " << r.width << " x " << r.height;
    };

    driveTo(lever->worldCenter());
    check("at the switch");
    screenshot("hud", "cover-at-switch.png");
    clickCover();
    // The visit to the beam depends on this click, because an unlit beam is hidden and brings up
    // no cover.
    ASSERT_TRUE(beam->isTurnedOn());

    driveTo(beam->worldCenter());
    ASSERT_TRUE(beam->visible());
    check("in the beam");
    screenshot("hud", "cover-in-beam.png");
}

TEST_F(BeamInLevelOne, TheSwitchLightsTheBeamAndTheLitBeamOpensTheSynthesis) {
    const auto beam = Game::s_lightShaftContainer.front();
    const auto lever = Game::s_switchContainer.front();
    ASSERT_TRUE(beam->resource());
    EXPECT_EQ(beam->resource()->symbolName(), "LightShaftHorz_Res");
    // Loading the level has already linked the pair, so no linkLightsToSwitch() call is needed
    // here.
    EXPECT_EQ(lever->lightBeam(), beam);
    EXPECT_FALSE(beam->isTurnedOn());
    EXPECT_FALSE(beam->visible());

    driveTo(lever->worldCenter());
    ASSERT_TRUE(UserInterface::playerCover->visible());
    clickCover();  // the file's isOn armed it: the first click throws it
    EXPECT_TRUE(lever->isSwitchEnabled());
    EXPECT_TRUE(beam->isTurnedOn());
    EXPECT_EQ(lever->lastActionLabel(), "Activate");

    driveTo(beam->worldCenter());
    ASSERT_TRUE(beam->visible());
    ASSERT_TRUE(UserInterface::playerCover->visible());
    clickCover();
    // The beam offers what its file allows.
    ASSERT_TRUE(Game::s_pSynthesisGame->synthUI());
    const auto& menu = *Game::s_pSynthesisGame->synthUI();
    EXPECT_TRUE(menu.glucoseIcon()->visible());
    EXPECT_TRUE(menu.methanolIcon()->visible());
    EXPECT_FALSE(menu.tearGasIcon()->visible());
    EXPECT_TRUE(Game::s_player->getIsPlayingSythGame());
}

}  // namespace
}  // namespace game::test
