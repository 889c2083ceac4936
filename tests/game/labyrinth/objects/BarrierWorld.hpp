#pragma once
// A robot of level 5 beside bridges and flimsy walls built as the level factory
// and the map parser build them, with a frame that runs the controller's passes
// in its order for just these objects: update, contacts, barrier test, wall
// correction, movement, animation.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/objects/Bridge.hpp"
#include "game/labyrinth/objects/FlimsyWall.hpp"

namespace game::testing {

class BarrierWorld : public RobotWorld {
  protected:
    void SetUp() override {
        RobotWorld::SetUp();
        // An open level: every wall probe is free, only barriers stop the robot.
        collisionMap(1280, 960, {});
        makePlayer(5);
        Game::s_vectorMapAr.clear();
    }

    void TearDown() override {
        objects.clear();
        Game::s_vectorMapAr.clear();
        RobotWorld::TearDown();
    }

    template <class T>
    std::shared_ptr<T> place(double x, double y, bool vertical, bool withOrientation = true) {
        auto o = std::make_shared<T>();
        o->setPosition(x, y);
        if (withOrientation) o->setIsVertical(vertical);
        Actor::ENTITIES.push_back(o);
        o->objectComplete();
        objects.push_back(o);
        return o;
    }

    // Puts the robot's world box with its top-left corner at (left, top).
    void putRobot(double left, double top) {
        player->setPosition(left - Player::BOX_OFFSET_X, top - Player::BOX_OFFSET_Y);
        player->boundingBox().x = left - Player::BOX_OFFSET_X;
        player->boundingBox().y = top - Player::BOX_OFFSET_Y;
    }

    void drive(std::uint32_t facing, double vx, double vy) {
        player->face(facing);
        player->setVelocity(vx, vy);
    }

    void frame() {
        for (const auto& o : objects) o->doUpdate(0);
        player->doUpdate(0);
        for (const auto& o : objects) o->checkCollision(*player);
        player->checkWorldCollision(Game::s_vectorMapAr);
        player->handleWallCollision();
        player->doMovement();
        for (const auto& o : objects) o->doAnimation(0);
        player->doAnimation(0);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Voices of that effect started and not yet ended.
    int voicesOf(const char* file) const {
        const auto voices = sound->liveVoices();
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [file](const auto& v) {
            return v.address.size() >= std::string(file).size() &&
                   v.address.compare(v.address.size() - std::string(file).size(), std::string::npos, file) ==
                       0;
        }));
    }

    static bool listed(const std::shared_ptr<tessik::LevelVector>& v) {
        return std::find(Game::s_vectorMapAr.begin(), Game::s_vectorMapAr.end(), v) !=
               Game::s_vectorMapAr.end();
    }

    struct Segment {
        double x1, y1, x2, y2;
        std::string direction;
    };

    static void expectSegment(const std::shared_ptr<tessik::LevelVector>& v, const Segment& s) {
        ASSERT_TRUE(v && v->start() && v->end());
        EXPECT_DOUBLE_EQ(v->start()->x, s.x1);
        EXPECT_DOUBLE_EQ(v->start()->y, s.y1);
        EXPECT_DOUBLE_EQ(v->end()->x, s.x2);
        EXPECT_DOUBLE_EQ(v->end()->y, s.y2);
        EXPECT_EQ(v->direction, s.direction);
        EXPECT_EQ(v->type, "");
    }

    std::vector<std::shared_ptr<Actor>> objects;
};

}  // namespace game::testing
