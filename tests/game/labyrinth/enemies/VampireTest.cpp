// Vampires: patrol routes, gas flights and the walk home, light beams, the
// death box and the shared hiss countdown.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/enemies/Vampire.hpp"
#include "game/labyrinth/objects/LightBeam.hpp"
#include "game/labyrinth/objects/VampPatrolPoint.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"

namespace game::testing {
namespace {

// The tests hold their vampires and beams in two lists, and frame() steps just what is in them, so
// a test can take an object out of play by dropping it from its list.
class VampireTest : public RobotWorld {
  protected:
    void TearDown() override {
        vampires.clear();
        beams.clear();
        // The hiss countdown belongs to the class and not to a single vampire, so what one test
        // leaves in it would otherwise carry over into the next.
        Vampire::resetStatics();
        RobotWorld::TearDown();
    }

    // A vampire as the level factory and the map parser make one; points are
    // (x, y, sequence) in file coordinates.
    std::shared_ptr<Vampire> makeVampire(double x, double y, bool canPatrol = false,
                                         const std::vector<std::array<double, 3>>& points = {}) {
        auto v = std::make_shared<Vampire>();
        v->levelObjectCreated();
        v->setPosition(x, y);
        // canPatrol is set before the points are added and before objectComplete() runs, so both
        // work with the final value. By the time makeVampire() returns, the route is either sorted
        // and ready or, without canPatrol, empty.
        v->canPatrol = canPatrol;
        v->patrolId = 1;
        for (const auto& p : points) {
            auto point = std::make_shared<VampPatrolPoint>();
            point->x = p[0];
            point->y = p[1];
            point->patrolId = 1;
            // The list carries the sequence as a double beside the coordinates, so it is turned
            // back into the whole number that orders the route.
            point->patrolSequence = static_cast<std::int32_t>(p[2]);
            v->addPatrolPoint(point);
        }
        Actor::ENTITIES.push_back(v);
        v->objectComplete();
        vampires.push_back(v);
        return v;
    }

    // A shown beam whose box covers the given world rectangle.
    std::shared_ptr<LightBeam> makeBeam(double x, double y, double w, double h) {
        auto b = std::make_shared<LightBeam>();
        b->setPosition(x, y);
        b->objectComplete();
        // The box is set by hand after objectComplete() because this beam is given no beam type,
        // and a beam without one has no art to take a box size from.
        b->setBoundingBox(x, y, w, h);
        b->setVisible(true);
        Game::s_lightShaftContainer.push_back(b);
        beams.push_back(b);
        return b;
    }

    // The vampires' share of a frame: updates, their beam contacts, movement, animation.
    void frame() {
        // Each pass finishes for the whole list before the next begins. Beam contacts fall between
        // update and movement, so a vampire caught by a beam is stopped before it takes that
        // frame's step. A hidden beam is skipped, which is how switching one off ends the contact.
        for (const auto& v : vampires) v->doUpdate(0);
        for (const auto& v : vampires)
            for (const auto& b : beams)
                if (b->visible()) v->checkCollision(*b);
        for (const auto& v : vampires) v->doMovement();
        for (const auto& v : vampires) v->doAnimation(0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A cloud sprayed in the given direction reaching the vampire in the collision pass.
    void spray(Vampire& v, std::uint32_t direction) {
        // The contact is handed straight to the vampire, with no overlap test, so the cloud counts
        // as a hit wherever it is. There must be a cloud in the container, since front() on an
        // empty one is undefined.
        auto& cloud = *Game::s_tearGasContainer.front();
        cloud.fire({v.x(), v.y()}, {v.worldCenterX(), v.worldCenterY()}, direction);
        v.collideWith(cloud);
        cloud.retire();
    }
    // A frame in which the cloud reaches it.
    void gasFrame(Vampire& v, std::uint32_t direction) {
        // The gas arrives after the update and before the movement, so this frame already holds
        // the first step of the flight. Only this vampire is stepped, and no beam contact is
        // tested.
        v.doUpdate(0);
        spray(v, direction);
        v.doMovement();
        v.doAnimation(0);
    }

    // The art's half size: a patrol point at (px, py) in the file is walked
    // with the box's top-left at (px - hw, py - hh).
    static double halfW(const Vampire& v) { return static_cast<int>(v.resource()->width()) / 2; }
    // The size is cut to a whole number and then halved by integer division: a height of 75.6
    // becomes 75 and then 37, not 37.8. Expected route coordinates have to round the same way or
    // they miss by a fraction.
    static double halfH(const Vampire& v) { return static_cast<int>(v.resource()->height()) / 2; }

    // Actor::ENTITIES holds the same vampires, so removing one here stops its frames without
    // destroying it.
    std::vector<std::shared_ptr<Vampire>> vampires;
    std::vector<std::shared_ptr<LightBeam>> beams;
};

TEST_F(VampireTest, TheBoxIsTheLowerBodyAroundTheCentredOrigin) {
    auto v = makeVampire(600, 500);
    ASSERT_TRUE(v->resource());
    const double w = v->resource()->width(), h = v->resource()->height();
    // For art of 80 by 120 placed at (600, 500), the box starts at (580, 470) and measures 40 by
    // 90. It is centred on the origin across and reaches down to 560, the bottom edge of art
    // centred there, while the top quarter of the art stays outside.
    EXPECT_DOUBLE_EQ(v->getX(), 600 - w / 4);
    EXPECT_DOUBLE_EQ(v->getY(), 500 - h / 4);
    EXPECT_DOUBLE_EQ(v->boundingBox().width, w / 2);
    EXPECT_DOUBLE_EQ(v->boundingBox().height, 3 * h / 4);
    frame();
    EXPECT_EQ(v->lastActionLabel(), "Idle");
    EXPECT_FALSE(v->doMovement());
}

TEST_F(VampireTest, OnlyAStandingOrPatrollingVampireKillsTheRobotBoostingOrNot) {
    struct Case {
        const char* name;
        bool boosting;
        int setup;  // 0 standing, 1 patrolling, 2 fleeing, 3 returning, 4 held
        bool dies;
    } cases[] = {
        {"standing", false, 0, true}, {"standing, boosting", true, 0, true}, {"patrolling", false, 1, true},
        {"fleeing", false, 2, false}, {"returning", false, 3, false},        {"held", false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh world, because a case that kills the robot leaves the warning
        // box open and the robot dead for the one after it.
        TearDown();
        SetUp();
        auto p = makePlayer(1);
        if (c.boosting) {
            p->addAmmo("METHANOL", 1);
            p->pressMethanol();
            ASSERT_TRUE(p->isBoosting());
        }
        // The patrol point is passed in every case, but it survives only where canPatrol is true,
        // so setup 1 alone yields a patroller.
        auto v = makeVampire(p->x(), p->y(), c.setup == 1, {{p->x() + 300, p->y(), 1}});
        if (c.setup == 2 || c.setup == 3) gasFrame(*v, Actor::DIRECTION_UP);
        if (c.setup == 3) {
            // The gas frame is the first fleeing update, FLEE_TIME - 1 more use up the flight, and
            // the last of these frames is the one that switches to returning.
            frames(Vampire::FLEE_TIME);
            ASSERT_EQ(v->currentState(), Vampire::RETURNING_STATE);
        }
        if (c.setup == 4) {
            // A small beam at the corner of the vampire's box is enough, since a partial overlap
            // holds it too.
            makeBeam(v->getX(), v->getY(), 10, 10);
            frame();
            ASSERT_TRUE(v->isTrapped());
        }
        v->checkCollision(*p);
        EXPECT_EQ(Game::s_pWarningBox->isShown(), c.dies);
        EXPECT_EQ(p->isPlayerDead(), c.dies);
        if (c.dies) {
            EXPECT_EQ(Game::s_pWarningBox->helpText()->text(), GameStrings::lookup("TMAZE_DIE_VAMPIRE"));
        }
    }
}

TEST_F(VampireTest, GasDrivesItOffForAHundredUpdatesThenItWalksBackToTheHitPoint) {
    makePlayer(1);
    auto v = makeVampire(600, 500);
    const double hitX = v->getX(), hitY = v->getY();
    gasFrame(*v, Actor::DIRECTION_RIGHT);
    EXPECT_TRUE(v->isFleeing());
    EXPECT_TRUE(playing(Sfx::SFX_VAMP_SCREAM));
    // The direction of the flight comes from the cloud and shows in the position alone; the
    // vampire's own facing reads as none.
    EXPECT_EQ(v->direction(), Actor::DIRECTION_NONE);
    EXPECT_EQ(v->lastActionLabel(), "Cry");
    frames(Vampire::FLEE_TIME - 1);
    EXPECT_EQ(v->currentState(), Vampire::FLEEING_STATE);
    // The gas frame made one step and these frames the other FLEE_TIME - 1, one pixel each, so the
    // distance equals the number of fleeing updates.
    EXPECT_DOUBLE_EQ(v->getX(), hitX + Vampire::FLEE_TIME);
    EXPECT_DOUBLE_EQ(v->getY(), hitY);
    // A second cloud changes nothing, while fleeing or on the way home.
    spray(*v, Actor::DIRECTION_DOWN);
    frame();
    EXPECT_EQ(v->currentState(), Vampire::RETURNING_STATE);
    spray(*v, Actor::DIRECTION_DOWN);
    EXPECT_EQ(v->currentState(), Vampire::RETURNING_STATE);
    EXPECT_DOUBLE_EQ(v->originalPosition().x, hitX);
    // The frame that switched to returning already took the first step home, so FLEE_TIME - 1 more
    // close the distance exactly. Standing again takes one further update.
    frames(Vampire::FLEE_TIME - 1);
    EXPECT_DOUBLE_EQ(v->getX(), hitX);
    EXPECT_DOUBLE_EQ(v->getY(), hitY);
    frame();
    EXPECT_EQ(v->currentState(), Vampire::IDLE_STATE);
    EXPECT_EQ(v->lastActionLabel(), "Idle");
    frames(5);
    EXPECT_DOUBLE_EQ(v->getX(), hitX);
}

TEST_F(VampireTest, AWallEndsTheFlightEarlyAndTheWayHomeIsShorter) {
    makePlayer(1);
    auto v = makeVampire(600, 500);
    const double hitX = v->getX();
    // The gap is ten whole pixels from the right edge, so a flight of one pixel per frame meets
    // the wall after ten steps, well inside the 50 frames below.
    const double wallX = std::floor(v->worldRight()) + 10;
    collisionMap(1280, 960, {{wallX, 0, 20, 960}});
    gasFrame(*v, Actor::DIRECTION_RIGHT);
    frames(50);
    EXPECT_EQ(std::floor(v->worldRight()), wallX);
    EXPECT_TRUE(v->isFleeing());
    // The wall shortens the path but not the time: fleeing lasts until update 100. Updates 101 to
    // 110 walk the ten pixels back and update 111 stands, which is 1 + 50 + 60 frames.
    frames(Vampire::FLEE_TIME - 50 + 10);
    EXPECT_EQ(v->currentState(), Vampire::IDLE_STATE);
    EXPECT_DOUBLE_EQ(v->getX(), hitX);
}

TEST_F(VampireTest, TheRouteIsOrderedBySequenceAndWalkedBackAndForth) {
    makePlayer(1);
    // Sequences 3, 1, 2 in the file; a duplicate sequence is dropped.
    auto v = makeVampire(600, 500, true, {{700, 500, 3}, {600, 500, 1}, {650, 500, 2}, {900, 900, 2}});
    ASSERT_EQ(v->patrolPoints().size(), 3u);
    EXPECT_EQ(v->patrolPoints()[0]->patrolSequence, 1);
    EXPECT_EQ(v->patrolPoints()[1]->patrolSequence, 2);
    EXPECT_EQ(v->patrolPoints()[2]->patrolSequence, 3);
    // A point gives the centre of the art in the file, but the stored route holds box corners, so
    // half the art's width has been taken off.
    EXPECT_DOUBLE_EQ(v->patrolPoints()[0]->x, 600 - halfW(*v));
    EXPECT_TRUE(v->isPatrolling());
    std::vector<std::size_t> visited{v->currentPatrolIndex()};
    // The frame limit ends the loop if the vampire gets stuck, and the comparison of the visited
    // list then fails instead of the test hanging.
    for (int i = 0; i < 600 && visited.size() < 7; ++i) {
        frame();
        if (v->currentPatrolIndex() != visited.back()) {
            visited.push_back(v->currentPatrolIndex());
            // Each change but the first, which counts point 0 as reached from
            // the start, happens at the point just left behind.
            if (visited.size() == 2) continue;
            // This is the entry before the newest one: with {0, 1, 2} visited, the change to 2 has
            // to happen beside point 1.
            const auto& left = *v->patrolPoints()[visited[visited.size() - 2]];
            EXPECT_LE(std::abs(v->getX() - left.x), 1);
        }
    }
    // The route turns round at both ends without visiting an end point twice in a row.
    EXPECT_EQ(visited, (std::vector<std::size_t>{0, 1, 2, 1, 0, 1, 2}));
}

TEST_F(VampireTest, ALonePointBetweenPixelsIsWalkedToAndHeld) {
    makePlayer(1);
    auto v = makeVampire(600, 500, true, {{640.5, 470.5, 1}});
    const double px = v->patrolPoints()[0]->x, py = v->patrolPoints()[0]->y;
    frames(60);
    // One-pixel steps need not land on a half pixel, so the vampire only has to stay within a
    // pixel of the point. Ten frames in a row show that it does not wander off again.
    for (int i = 0; i < 10; ++i) {
        frame();
        EXPECT_LE(std::abs(v->getX() - px), 1);
        EXPECT_LE(std::abs(v->getY() - py), 1);
    }
    EXPECT_EQ(v->currentPatrolIndex(), 0u);
}

TEST_F(VampireTest, WithoutCanPatrolPointsAreDroppedAndItStands) {
    makePlayer(1);
    auto v = makeVampire(600, 500, false, {{700, 500, 1}, {800, 500, 2}});
    EXPECT_TRUE(v->patrolPoints().empty());
    const double x0 = v->getX();
    frames(20);
    EXPECT_DOUBLE_EQ(v->getX(), x0);
}

TEST_F(VampireTest, ALitBeamHoldsItAndSwitchingItOffLetsItWalkOnFromThere) {
    makePlayer(1);
    auto v = makeVampire(600, 500, true, {{600, 500, 1}, {800, 500, 2}});
    frames(20);
    const double heldAt = v->getX();
    // The beam reaches five pixels past the box on both sides, so the contact does not hang on an
    // exact edge.
    auto beam = makeBeam(heldAt - 5, v->getY(), v->boundingBox().width + 10, v->boundingBox().height);
    frames(10);
    EXPECT_TRUE(v->isTrapped());
    EXPECT_EQ(v->getVX(), 0);
    // Not even the frame of the first contact moves it, because the hold sets in before that
    // frame's movement.
    EXPECT_DOUBLE_EQ(v->getX(), heldAt);
    // Gas on a held vampire does not get it away.
    gasFrame(*v, Actor::DIRECTION_LEFT);
    frames(3);
    EXPECT_FALSE(v->isFleeing());
    EXPECT_DOUBLE_EQ(v->getX(), heldAt);
    beam->setVisible(false);
    frames(10);
    EXPECT_FALSE(v->isTrapped());
    // Ten frames give ten pixels, so the walk resumes in the very first frame without the beam.
    EXPECT_DOUBLE_EQ(v->getX(), heldAt + 10);
}

TEST_F(VampireTest, AVampireGassedOnItsWayStillReachesThePointItWasWalkingTo) {
    makePlayer(1);
    auto v = makeVampire(600, 500, true, {{600, 500, 1}, {700, 500, 2}, {800, 500, 3}});
    frames(30);
    // Point 0 counts as reached at the start, so by now the vampire is walking to the point at x =
    // 700.
    ASSERT_EQ(v->currentPatrolIndex(), 1u);
    gasFrame(*v, Actor::DIRECTION_UP);
    // The way out and the way back take FLEE_TIME steps each, and the five extra frames cover the
    // change back to normal walking.
    frames(2 * Vampire::FLEE_TIME + 5);
    ASSERT_FALSE(v->isFleeing());
    EXPECT_EQ(v->currentPatrolIndex(), 1u);
    // Back at the hit point it goes on to point 1 before turning to point 2.
    for (int i = 0; i < 300 && v->currentPatrolIndex() == 1; ++i) frame();
    EXPECT_EQ(v->currentPatrolIndex(), 2u);
    EXPECT_LE(std::abs(v->getX() - v->patrolPoints()[1]->x), 1);
}

TEST_F(VampireTest, AResetPutsItBackStandingWithTheRouteFromItsStart) {
    makePlayer(1);
    auto drifter = makeVampire(600, 500, true);
    auto patroller = makeVampire(300, 700, true, {{400, 700, 1}, {500, 700, 2}});
    const double startX = drifter->getX(), startY = drifter->getY();
    frames(150);
    gasFrame(*drifter, Actor::DIRECTION_RIGHT);
    frames(10);
    drifter->reset();
    patroller->reset();
    EXPECT_EQ(drifter->currentState(), Vampire::IDLE_STATE);
    // The flee timer is back at its full count, so the next gas hit gets a whole flight and not
    // the rest of the broken one.
    EXPECT_EQ(drifter->fleeTimer(), Vampire::FLEE_TIME);
    EXPECT_EQ(patroller->currentPatrolIndex(), 0u);
    EXPECT_TRUE(patroller->isMovingForward());
    frames(20);
    // The flight does not carry on past the reset.
    EXPECT_DOUBLE_EQ(drifter->getX(), startX);
    EXPECT_DOUBLE_EQ(drifter->getY(), startY);
    EXPECT_EQ(drifter->lastActionLabel(), "Idle");
    // The patroller heads for its first point again.
    EXPECT_EQ(patroller->currentPatrolIndex(), 0u);
    // The box is half as wide as the art, so this bound is the x at which the patroller was first
    // placed. Being past it shows that it has set off to the right again.
    EXPECT_GT(patroller->getX(), 300 - patroller->boundingBox().width / 2);
}

TEST_F(VampireTest, TwoVampiresNearTheRobotRunTheHissCountdownDownTwiceAsFast) {
    auto p = makePlayer(1);
    auto a = makeVampire(p->x() + 40, p->y());
    auto b = makeVampire(p->x() - 40, p->y());
    frame();
    EXPECT_TRUE(playing(Sfx::SFX_VAMP_HISS));
    // The first vampire's update hisses and starts the countdown, and the second one's update in
    // the same frame already takes one off.
    EXPECT_EQ(Vampire::sfxTimer(), Vampire::SFX_COOLDOWN - 1);
    frames(100);
    // Two vampires for 100 frames take off 200, on top of the one from the first frame.
    EXPECT_EQ(Vampire::sfxTimer(), Vampire::SFX_COOLDOWN - 201);
    // Far from the robot the countdown still runs but nobody hisses.
    vampires = {a};
    a->setPosition(a->x() + 500, a->y());
    a->objectComplete();
    frames(Vampire::SFX_COOLDOWN);
    // Counting on without a floor would end at -201, so the value has to come to rest at -1.
    EXPECT_EQ(Vampire::sfxTimer(), -1);
}

}  // namespace
}  // namespace game::testing
