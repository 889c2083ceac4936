/*
 * Checks how labyrinth actors pick an animation, move, stop when culled and reset, and how the
 * collision grid decides which of them meet. The earlier tests drive a TestActor that opens
 * protected state, give it small hand-built art and call one step at a time. The later ones wrap
 * real actor kinds so that collideWith just counts or logs, file them in a grid by bounding box,
 * then run the check and compare the tallies. The order of calls matters there: the box has to be
 * set before filing, since the cells follow from the box passed in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/QuarnelDovetCollisionGrid.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/enemies/Bat.hpp"
#include "game/labyrinth/enemies/Vampire.hpp"
#include "game/labyrinth/objects/DeadlyGas.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/objects/HazardTrigger.hpp"
#include "game/labyrinth/objects/HelpTrigger.hpp"
#include "game/labyrinth/objects/LightBeam.hpp"
#include "game/labyrinth/objects/RespirationTrigger.hpp"
#include "game/labyrinth/objects/TearGas.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/support/LogCapture.hpp"

namespace game {
namespace {

// Art with one labelled frame per action; each frame shows an inner clip of the
// given length that plays by itself, as the real art does.
std::shared_ptr<platform::Clip> actionArt(const std::vector<std::pair<std::string, int>>& actions) {
    auto t = std::make_shared<platform::Timeline>();
    t->totalFrames = static_cast<int>(actions.size());
    for (int i = 0; i < t->totalFrames; ++i) {
        const int frame = i + 1;
        const int innerFrames = actions[static_cast<std::size_t>(i)].second;
        // Timeline frames count from 1 while the vector counts from 0, hence the i + 1 above. The
        // stop on the same frame parks the outer clip on its label, so that only the inner clip
        // runs on.
        t->labels.push_back({frame, actions[static_cast<std::size_t>(i)].first});
        t->stops.push_back(frame);
        // innerFrames is captured by value because the timeline keeps this factory after the loop
        // turn that made it has ended.
        t->spans.push_back({frame, frame, [innerFrames] {
                                auto inner = std::make_shared<platform::Timeline>();
                                inner->totalFrames = innerFrames;
                                // One shape covers the whole inner clip, so the picture stays the
                                // same while the frame number advances. A length of 1 gives an
                                // inner clip with nowhere to go.
                                inner->spans.push_back({1, innerFrames, [] {
                                                            auto box = platform::make<platform::Shape>();
                                                            box->graphics().beginFill(0x808080);
                                                            box->graphics().drawRect(0, 0, 20, 20);
                                                            return box;
                                                        }});
                                auto clip = platform::Clip::create(inner);
                                clip->play();
                                return clip;
                            }});
    }
    return platform::Clip::create(t);
}

// An actor that exposes its protected hooks and counts what ran.
class TestActor : public Actor {
  public:
    // The art is put in place before addResource runs, because that is the step which takes it up.
    // A null pointer is passed on as it is, which is how a test stages missing art.
    void setArt(std::shared_ptr<platform::Clip> art) {
        m_resource = std::move(art);
        addResource();
    }
    // Writes the three fields directly and moves no clip; the label is worked out at the next
    // doAnimation. With loop false, the end of the action is reported through
    // progressiveAnimation.
    void setAction(std::uint32_t direction, std::string action, bool loop = true) {
        m_direction = direction;
        m_action = std::move(action);
        m_loopAction = loop;
    }
    void setVelocity(double vx, double vy) {
        m_velX = vx;
        m_velY = vy;
    }
    // Bars one direction for good, as nothing in this class sets the entry back to true.
    void forbid(std::uint32_t d) { m_canMoveInDirection[d] = false; }
    void collideWith(Actor&) override { ++contacts; }
    void update(double) override { ++updates; }
    // Called when a non-looping action is found at its end, so the count tells how often that was
    // seen, not how many actions were played.
    void progressiveAnimation() override { ++ends; }
    using Actor::moveInDirection;
    int updates = 0;
    int ends = 0;
    int contacts = 0;
};

class ActorTest : public ::testing::Test {
  protected:
    platform::Runtime rt;
};

TEST_F(ActorTest, FrameLabelsFollowFacingAndAction) {
    // The label is a facing prefix followed by the action. Left and right share the prefix Side,
    // so right with Boost gives SideBoost. Without a facing the action stands alone, and with
    // neither the label falls back to "1".
    struct Case {
        std::uint32_t direction;
        const char* action;
        const char* label;
    } cases[] = {
        {Actor::DIRECTION_NONE, "", "1"},
        {Actor::DIRECTION_NONE, "Fade", "Fade"},
        {Actor::DIRECTION_LEFT, "Idle", "SideIdle"},
        {Actor::DIRECTION_RIGHT, "Boost", "SideBoost"},
        {Actor::DIRECTION_DOWN, "Idle", "DownIdle"},
        {Actor::DIRECTION_UP, "", "Up"},
    };
    for (const Case& c : cases) {
        auto a = platform::make<TestActor>();
        a->setArt(actionArt(
            {{"1", 1}, {"Fade", 1}, {"SideIdle", 1}, {"SideBoost", 1}, {"DownIdle", 1}, {"Up", 1}}));
        a->activate();
        a->setAction(c.direction, c.action);
        a->doAnimation(0);
        // The first check covers the label that was worked out, the second that the clip really
        // went to it.
        EXPECT_EQ(a->lastActionLabel(), c.label);
        EXPECT_EQ(a->resource()->currentFrameLabel(), c.label);
    }
}

TEST_F(ActorTest, AddResourceWithoutArtLogsAndKeepsAnEmptyBox) {
    // Capturing has to start before setArt, since the message is written while addResource runs
    // inside it.
    tessik::test::LogCapture log;
    auto a = platform::make<TestActor>();
    a->setArt(nullptr);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_TRUE(log.messages().front().starts_with("Object still using OF: "));
    EXPECT_EQ(a->boundingBox().width, 0);
    EXPECT_EQ(a->numChildren(), 0);
}

// The line above is for art that never came; actors whose art the library has,
// or who draw their own zone, must not report it.
TEST_F(ActorTest, ActorsThatMakeTheirOwnArtDoNotReportItMissing) {
    // The folder is set first so that the library is loaded from the test's application folder.
    platform::Files::setAppFolder(QD_TEST_APP_DIR);
    ASSERT_TRUE(platform::ArtLibrary::loadApplicationLibrary());
    const struct {
        const char* kind;
        // A function rather than a ready object, so that each actor is built inside the loop,
        // after the library is loaded and while its messages are being captured.
        std::shared_ptr<Actor> (*make)();
    } cases[] = {
        {"Glucose", []() -> std::shared_ptr<Actor> { return platform::make<Glucose>(); }},
        {"TearGas", []() -> std::shared_ptr<Actor> { return platform::make<TearGas>(); }},
        {"DeadlyGas", []() -> std::shared_ptr<Actor> { return platform::make<DeadlyGas>(); }},
        {"HazardTrigger", []() -> std::shared_ptr<Actor> { return platform::make<HazardTrigger>(); }},
        {"HelpTrigger", []() -> std::shared_ptr<Actor> { return platform::make<HelpTrigger>(); }},
        {"RespirationTrigger", []() -> std::shared_ptr<Actor> { return platform::make<RespirationTrigger>(); }},
    };
    for (const auto& c : cases) {
        // A fresh capture for each kind ties a message to the kind that caused it.
        tessik::test::LogCapture log;
        const auto actor = c.make();
        EXPECT_TRUE(actor->hasAsset()) << c.kind;
        EXPECT_GT(actor->boundingBox().width, 0) << c.kind;
        for (const auto& m : log.messages()) EXPECT_FALSE(m.starts_with("Object still using OF")) << c.kind;
    }
    // The library and the folder are static state, so they are put back for the tests that follow.
    platform::ArtLibrary::reset();
    platform::Files::reset();
}

TEST_F(ActorTest, MovesHonourForbiddenDirectionsWithoutTouchingTheVelocity) {
    auto a = platform::make<TestActor>();
    a->activate();
    a->setVelocity(-4, 4);
    a->forbid(Actor::DIRECTION_LEFT);
    // One free axis is enough for true. With a velocity of (-4, 4) and left barred, x stays 0
    // while y goes to 4, and the box follows the position.
    EXPECT_TRUE(a->doMovement());
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(a->y(), 4);
    EXPECT_EQ(a->boundingBox().y, 4);
    // Now both parts of the velocity are barred: nothing moves and the result is false, yet the
    // velocity still reads (-4, 4).
    a->forbid(Actor::DIRECTION_DOWN);
    EXPECT_FALSE(a->doMovement());
    EXPECT_EQ(a->getVX(), -4);
    EXPECT_EQ(a->getVY(), 4);

    a->moveInDirection(Actor::DIRECTION_NONE, 6);  // only the facing changes
    EXPECT_EQ(a->direction(), Actor::DIRECTION_NONE);
    EXPECT_EQ(a->getVX(), -4);
}

TEST_F(ActorTest, ANonLoopingActionEndsOnlyOnAnInnerClipOfSeveralFrames) {
    for (const int innerFrames : {1, 5}) {
        auto a = platform::make<TestActor>();
        a->setArt(actionArt({{"Death", innerFrames}}));
        a->activate();
        a->setAction(Actor::DIRECTION_NONE, "Death", false);
        // Ten turns against an inner clip of five frames leave room for at least five sightings of
        // its end.
        for (int i = 0; i < 10; ++i) {
            // The frame runs first because it advances the inner clip; doAnimation then looks at
            // where the clip stands.
            rt.runFrame();
            a->doAnimation(0);
        }
        // A clip of one frame stands on its last frame from the start, so it must not count as
        // ended, or a still picture would finish its action at once.
        if (innerFrames == 1) {
            EXPECT_EQ(a->ends, 0);
        } else {
            // Held on its last frame, the end is seen on every later frame.
            EXPECT_GE(a->ends, 5);
        }
    }
}

TEST_F(ActorTest, ACulledActorUpdatesButNeitherMovesNorAnimates) {
    auto a = platform::make<TestActor>();
    a->setArt(actionArt({{"1", 1}, {"DownIdle", 1}}));
    a->activate();
    a->setVelocity(2, 0);
    // Invisible stands for culled here: the actor remains active, but is not drawn.
    a->setVisible(false);
    a->setAction(Actor::DIRECTION_DOWN, "Idle");
    a->doUpdate(0);
    EXPECT_EQ(a->updates, 1);
    EXPECT_FALSE(a->doMovement());
    a->doAnimation(0);
    // The label is still empty because doAnimation left before choosing one; otherwise it would
    // read DownIdle.
    EXPECT_EQ(a->lastActionLabel(), "");
    // Disabling goes further than culling, as it stops updates too: the count stays at 1.
    a->disable();
    a->doUpdate(0);
    EXPECT_EQ(a->updates, 1);
}

TEST_F(ActorTest, ResetReturnsToTheStartAndKeepsVelocityAndActivity) {
    auto a = platform::make<TestActor>();
    a->setPosition(100, 50);
    // The position is set before this call so that 100 is the start that reset returns to. A step
    // of 3 would leave x at 103, and both x and the box must come back to 100.
    a->objectComplete();
    a->setVelocity(3, 0);
    a->doMovement();
    a->reset();
    EXPECT_EQ(a->x(), 100);
    EXPECT_EQ(a->boundingBox().x, 100);
    EXPECT_EQ(a->getVX(), 3);
    EXPECT_TRUE(a->isEnabled());
}

// Actors of each kind the pair rule tells apart, all counting their contacts.
template <class Base>
class Counting : public Base {
  public:
    // Replaces the kind's own reaction, so that a contact cannot change the state on which later
    // pairs depend.
    void collideWith(Actor&) override { ++contacts; }
    // The this-> is required because the member belongs to a base that depends on the template
    // parameter.
    void notCollidable() { this->m_objectListFlags.resetFlags(Actor::ObjectType_Collidable); }
    int contacts = 0;
};

TEST_F(ActorTest, ThePairRuleTestsOnlyTheRobotsAndTheVampiresPairs) {
    // Sets the box itself and not the drawn position, because the box is what the grid is given.
    auto put = [](Actor& a, double x, double y) {
        a.setBoundingBox(x, y, 20, 20);
        a.activate();
    };
    auto player = platform::make<Counting<Player>>();
    auto bat = platform::make<Counting<Bat>>();
    auto vampire = platform::make<Counting<Vampire>>();
    auto gas = platform::make<Counting<TearGas>>();
    auto beam = platform::make<Counting<LightBeam>>();
    auto bat2 = platform::make<Counting<Bat>>();
    auto hidden = platform::make<Counting<Bat>>();
    hidden->setVisible(false);
    auto solid = platform::make<Counting<Bat>>();
    solid->notCollidable();
    for (Actor* a : std::initializer_list<Actor*>{player.get(), bat.get(), vampire.get(), gas.get(),
                                                  beam.get(), bat2.get(), hidden.get(), solid.get()})
        put(*a, 100, 100);  // all overlapping inside one cell

    // A world of 1280 by 960 in cells of 320 by 240 gives four columns and four rows. Boxes from
    // 100 to 120 lie wholly in the first cell, so no pair is met twice.
    QuarnelDovetCollisionGrid grid(1280, 960, 320, 240);
    for (Actor* a : std::initializer_list<Actor*>{player.get(), bat.get(), vampire.get(), gas.get(),
                                                  beam.get(), bat2.get(), hidden.get(), solid.get()})
        grid.checkCollisionCells(a, a->boundingBox().baseRect());
    grid.checkForCollisions();
    // The robot's five are bat, vampire, gas, beam and bat2. The two bats overlap but do not meet,
    // since neither is a robot or a vampire, and the vampire passes over both bats as well.
    EXPECT_EQ(player->contacts, 5);   // with every other visible actor
    EXPECT_EQ(bat->contacts, 1);      // only with the robot
    EXPECT_EQ(vampire->contacts, 3);  // robot, gas, beam
    EXPECT_EQ(gas->contacts, 2);      // robot, vampire
    EXPECT_EQ(beam->contacts, 2);     // robot, vampire
    EXPECT_EQ(hidden->contacts, 0);
    EXPECT_EQ(solid->contacts, 0);
}

// Two vampires never meet; a robot whose box spans four cells meets a vampire
// there once for each cell they share.
TEST_F(ActorTest, TwoVampiresNeverMeetAndAPairSpanningFourCellsMeetsFourTimes) {
    struct Case {
        const char* what;
        double x, y;      // both boxes, 20 x 20
        int robotContacts, vampireContacts;
    };
    // At (310, 230) a box reaches to (330, 250), so it crosses both x = 320 and y = 240 and is
    // filed in four cells.
    const Case cases[] = {
        {"inside one cell", 100, 100, 1, 1},
        {"across a corner of four cells", 310, 230, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto robot = platform::make<Counting<Player>>();
        auto first = platform::make<Counting<Vampire>>();
        auto second = platform::make<Counting<Vampire>>();
        // A new grid for each case, so that nobody filed for the last one is met again.
        QuarnelDovetCollisionGrid grid(1280, 960, 320, 240);
        for (Actor* a : std::initializer_list<Actor*>{first.get(), second.get()}) {
            a->setBoundingBox(c.x, c.y, 20, 20);
            a->activate();
            grid.checkCollisionCells(a, a->boundingBox().baseRect());
        }
        grid.checkForCollisions();
        EXPECT_EQ(first->contacts + second->contacts, 0) << "two vampires never meet";
        // The shift of 2 keeps the robot overlapping the vampire and in the same cells: 312 to 332
        // still crosses 320.
        robot->setBoundingBox(c.x + 2, c.y + 2, 20, 20);
        robot->activate();
        // Taken out before the second check, or the robot would count both vampires, 8 instead of
        // 4 at the corner.
        grid.removeObject(second.get());
        grid.checkCollisionCells(robot.get(), robot->boundingBox().baseRect());
        grid.checkForCollisions();
        EXPECT_EQ(robot->contacts, c.robotContacts);
        EXPECT_EQ(first->contacts, c.vampireContacts);
    }
}

TEST_F(ActorTest, APairSharingTwoCellsMeetsTwiceAndTheEarlierFiledReactsFirst) {
    std::vector<std::string> order;
    // Keeps a reference to the shared log, so the vector is declared before the actors that write
    // to it.
    class Named : public Bat {
      public:
        Named(std::vector<std::string>& o, std::string n) : log(o), name(std::move(n)) {}
        void collideWith(Actor&) override { log.push_back(name); }
        std::vector<std::string>& log;
        std::string name;
    };
    class NamedPlayer : public Player {
      public:
        explicit NamedPlayer(std::vector<std::string>& o) : log(o) {}
        void collideWith(Actor&) override { log.push_back("robot"); }
        std::vector<std::string>& log;
    };
    auto bat = platform::make<Named>(order, "bat");
    auto robot = platform::make<NamedPlayer>(order);
    // Both straddle the boundary between two columns.
    bat->setBoundingBox(310, 100, 20, 20);
    // The boxes run from 310 to 330 and from 312 to 332, and both cross x = 320, which puts the
    // pair in two cells.
    robot->setBoundingBox(312, 105, 20, 20);
    QuarnelDovetCollisionGrid grid(1280, 960, 320, 240);
    // Filing order decides who reacts first: the bat goes in before the robot, so each shared cell
    // logs bat, then robot.
    grid.checkCollisionCells(bat.get(), bat->boundingBox().baseRect());
    grid.checkCollisionCells(robot.get(), robot->boundingBox().baseRect());
    grid.checkForCollisions();
    EXPECT_EQ(order, (std::vector<std::string>{"bat", "robot", "bat", "robot"}));

    // Not collidable: never met.
    order.clear();
    // Without this the bat and the robot would still be filed and would write to the log again.
    grid.clear();
    auto lone = platform::make<Named>(order, "lone");
    lone->setBoundingBox(100, 100, 20, 20);
    // This is the one actor filed since the clear, so it has no partner.
    grid.checkCollisionCells(lone.get(), lone->boundingBox().baseRect());
    grid.checkForCollisions();
    EXPECT_TRUE(order.empty());
}

}  // namespace
}  // namespace game
