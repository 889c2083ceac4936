#pragma once
// A started game on a manual clock, with a robot of a chosen level standing at
// a known place, for the robot's, the projectiles' and the warning box's tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MainQD.hpp"
#include "game/core/Game.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/objects/TearGas.hpp"
#include "game/newCore/Global.hpp"
#include "game/support/GameFixture.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/sound/FakeSoundBackend.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/content/elements/LevelVector.hpp"
#include "tessik/media/Audio.hpp"

namespace game::testing {

// Reaches the robot's move permissions, which only the barrier test sets in play.
class OpenPlayer : public Player {
  public:
    void allow(std::uint32_t d, bool on) { m_canMoveInDirection[d] = on; }
    void face(std::uint32_t d) { m_direction = d; }
    void act(const std::string& a) { m_action = a; }
    void setVelocity(double vx, double vy) {
        m_velX = vx;
        m_velY = vy;
    }
    bool runMove() { return move(); }
    void runAnimation() { animationHandler(); }
};

class RobotWorld : public game::test::GameFixture {
  protected:
    // The robot's box then starts at world (BOX_LEFT, BOX_TOP).
    static constexpr double START_X = 115;
    static constexpr double START_Y = 132;
    static constexpr double BOX_LEFT = START_X + Player::BOX_OFFSET_X;
    static constexpr double BOX_TOP = START_Y + Player::BOX_OFFSET_Y;

    void SetUp() override {
        GameFixture::SetUp();
        startGame();
        // The cutscene backgrounds queued at start-up come first: a test's own
        // loads (the minimap's picture) then arrive on the next frames.
        for (int i = 0; i < 300 && Global::resourceManager().isLoading(); ++i) runtime->runFrame();
    }

    void TearDown() override {
        player.reset();
        GameFixture::TearDown();
        Sfx::reset();
        tessik::PixelMap::reset();
    }

    // A robot as the level factory and the map parser make one.
    std::shared_ptr<OpenPlayer> makePlayer(int level) {
        Game::s_currentLevel = level;
        auto p = std::make_shared<OpenPlayer>();
        p->levelObjectCreated();
        p->setPosition(START_X, START_Y);
        Actor::ENTITIES.push_back(p);
        p->objectComplete();
        player = p;
        return p;
    }

    // The frame passes of one unpaused frame for the robot and the pools.
    void step() {
        if (Global::game->getIsGamePaused()) return;
        std::vector<std::shared_ptr<Actor>> actors;
        if (player) actors.push_back(player);
        for (const auto& c : Game::s_glucoseContainer) actors.push_back(c);
        for (const auto& c : Game::s_tearGasContainer) actors.push_back(c);
        for (const auto& a : actors) a->doUpdate(0);
        if (player) {
            player->checkWorldCollision(Game::s_vectorMapAr);
            player->handleWallCollision();
        }
        for (const auto& a : actors) a->doMovement();
        for (const auto& a : actors) a->doAnimation(0);
    }

    // Moves the clock by exactly ms (at least one frame's worth) and runs a frame.
    void advance(double ms) {
        static_cast<platform::ManualClock&>(runtime->clock()).advanceMs(ms - 1000.0 / platform::FRAME_RATE);
        runtime->runFrame();
    }

    // A collision picture with the given solid rectangles.
    static void collisionMap(int w, int h, const std::vector<platform::Rect>& solid) {
        auto data = platform::BitmapData::create(w, h, false, 0xFF000000);
        for (const auto& r : solid) data->fillRect(r, 0xFFFFFFFF);
        tessik::PixelMap::addMap("COLLISION", std::make_shared<platform::Bitmap>(data));
    }

    static std::shared_ptr<tessik::LevelVector> barrier(double x1, double y1, double x2, double y2,
                                                        std::string_view direction) {
        auto v = std::make_shared<tessik::LevelVector>();
        v->setStart({x1, y1});
        v->setEnd({x2, y2});
        v->type = "Normal";
        v->direction = std::string(direction);
        return v;
    }

    static bool playing(const SoundInfo& s) { return tessik::Audio::isSoundPlaying(s.soundId); }

    std::shared_ptr<OpenPlayer> player;
};

}  // namespace game::testing
