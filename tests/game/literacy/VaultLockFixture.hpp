#pragma once
// A level of the demo data with its vault lock opened over it, and the hands
// to work the lock: presses, drags round a wheel, the fake audio's voices.

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/BootedGame.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/literacy/LiteracyGame.hpp"
#include "platform/sound/FakeSoundBackend.hpp"

namespace game::test {

class VaultLockFixture : public BootedGame {
  protected:
    static constexpr double GRIP_RADIUS = 80;

    // From the map into the level, then the lock opened as the vault opens it.
    void openLock(int level, int highestLevel = 1) {
        startOnMap();
        game().unloadLevel();
        game().loadLevel(level, false);
        ASSERT_TRUE(runUntil([] { return Global::tileMap && Game::s_player; }, 300));
        runFrames(2);
        game().numLevels = highestLevel;
        lock = Game::s_pLiteracyGame;
        ASSERT_TRUE(lock);
        Game::s_player->setIsEnteringVault(true);
        lock->showLiteracyGame();
        runFrames(1);
    }

    platform::Point onStage(double x, double y) const { return lock->localToGlobal({x, y}); }
    platform::Point wheelCentre(const char* wheel) const {
        const auto clip = lock->child<platform::Clip>(wheel);
        return {clip->x(), clip->y()};
    }
    // A point on the wheel at that angle, clockwise from east, in the lock's coordinates.
    platform::Point onWheel(const char* wheel, double degrees, double radius = GRIP_RADIUS) const {
        const platform::Point c = wheelCentre(wheel);
        const double a = degrees / LiteracyGame::RADIANS_TO_DEGREES;
        return {c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
    }

    void input(platform::InputEvent::Kind kind, platform::Point lockPoint) {
        const platform::Point p = onStage(lockPoint.x, lockPoint.y);
        runtime->queueInput({kind, p.x, p.y, 0, {}});
    }
    void pressAt(platform::Point p) { input(platform::InputEvent::Kind::Down, p); }
    void moveTo(platform::Point p) { input(platform::InputEvent::Kind::Move, p); }
    void releaseAt(platform::Point p) { input(platform::InputEvent::Kind::Up, p); }
    void clickAt(platform::Point p) {
        moveTo(p);
        pressAt(p);
        runFrames(1);
        releaseAt(p);
        runFrames(1);
    }
    void pressLever() { clickAt({LEVER.x, LEVER.y}); }

    // For input scripts that work the lock through the binary: a stage point as
    // a script writes it, and a drag round a wheel, 2 degrees a frame, from the
    // frame given; it returns the frame to go on from.
    static std::string at(platform::Point p) {
        std::ostringstream s;
        s << p.x << " " << p.y;
        return s.str();
    }
    int dragLine(std::ostringstream& s, int frame, const char* wheel, double degrees) const {
        const double from = 45;
        const platform::Point start = onWheel(wheel, from);
        s << frame << " down " << at(onStage(start.x, start.y)) << "\n";
        const int steps = static_cast<int>(std::abs(degrees) / 2);
        for (int i = 1; i <= steps; ++i) {
            const platform::Point p = onWheel(wheel, from + std::copysign(2.0 * i, degrees));
            s << frame + i << " move " << at(onStage(p.x, p.y)) << "\n";
        }
        const platform::Point end = onWheel(wheel, from + degrees);
        s << frame + steps + 1 << " up " << at(onStage(end.x, end.y)) << "\n";
        return frame + steps + 10;
    }

    // Presses the wheel, turns it by `degrees` in steps of `step` (one frame
    // each) and lets go unless told not to. Returns how many frames shifted words.
    int turn(const char* wheel, double degrees, double step = 3, bool letGo = true, double from = 45) {
        const auto& words = std::string_view(wheel) == "wheel_left" ? lock->leftWheel() : lock->rightWheel();
        pressAt(onWheel(wheel, from));
        runFrames(1);
        int shifts = 0;
        const int steps = static_cast<int>(std::ceil(std::abs(degrees) / step));
        for (int i = 1; i <= steps; ++i) {
            const double at = from + (i == steps ? degrees : std::copysign(step * i, degrees));
            const auto before = words;
            moveTo(onWheel(wheel, at));
            runFrames(1);
            shifts += before != words;
        }
        if (letGo) {
            releaseAt(onWheel(wheel, from + degrees));
            runFrames(1);
        }
        return shifts;
    }

    // Brings the answer into both reading slots: the left wheel turned back,
    // the right one forward, one slot per short drag.
    void setAnswer() {
        const LiteracyLevel& puzzle = lock->levelScript();
        for (int i = 0; i < puzzle.correctPrefix; ++i) turn("wheel_left", -30);
        for (int i = 0; i < puzzle.correctSuffix; ++i) turn("wheel_right", 30);
    }

    // Voices of the vault recordings now sounding, by key.
    std::vector<platform::FakeSoundBackend::Voice> voicesOf(std::string_view key) const {
        std::vector<platform::FakeSoundBackend::Voice> out;
        std::string file = "/";
        file.append(key).append(".mp3");
        for (const auto& v : sound->liveVoices())
            if (v.address.size() >= file.size() &&
                v.address.compare(v.address.size() - file.size(), file.size(), file) == 0)
                out.push_back(v);
        return out;
    }
    bool sounding(std::string_view key) const { return !voicesOf(key).empty(); }
    void finishAll(std::string_view key) {
        for (const auto& v : voicesOf(key)) sound->finish(v.id);
    }

    static constexpr platform::Point LEVER{350, 330};
    static constexpr platform::Point SPEAKER{640, 150};
    std::shared_ptr<LiteracyGame> lock;
};

}  // namespace game::test
