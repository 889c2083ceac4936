#pragma once
// The started game of the shared fixture, held at the start menu once the
// profile screen's art has arrived, with a sound backend that remembers what
// was played and a fixed clock for save stamps. Pointer input goes through the
// runtime's hit testing, as a player's would.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Profile.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/support/GameFixture.hpp"
#include "platform/sound/FakeSoundBackend.hpp"
#include "platform/display/Stage.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/utils/LocalTime.hpp"

namespace game::test {

// Keeps the file name of every sound started, in order.
class RecordingSoundBackend : public platform::FakeSoundBackend {
  public:
    explicit RecordingSoundBackend(std::vector<std::string>& played) : m_played(played) {}
    platform::SoundHandle load(const std::string& address) override {
        const platform::SoundHandle h = FakeSoundBackend::load(address);
        m_names[h] = std::filesystem::path(address).filename().string();
        return h;
    }
    platform::VoiceId play(platform::SoundHandle sound, double startMs, int loops, double volume) override {
        m_played.push_back(m_names.count(sound) ? m_names[sound] : "?");
        return FakeSoundBackend::play(sound, startMs, loops, volume);
    }

  private:
    std::vector<std::string>& m_played;
    std::map<platform::SoundHandle, std::string> m_names;
};

class ScreenFixture : public GameFixture {
  protected:
    static constexpr int MAX_START_FRAMES = 300;

    void SetUp() override {
        GameFixture::SetUp();
        tessik::LocalTime::setSource([] { return tessik::LocalDateTime{2000, 3, 7, 9, 5, 3}; });
        tessik::Audio::setBackend(std::make_unique<RecordingSoundBackend>(played));
        sound = nullptr;
        startGame(MAX_START_FRAMES);
        if (HasFatalFailure()) return;
        for (int i = 0; i < MAX_START_FRAMES && !game().startMenu()->m_profile->hasArt(); ++i) frame();
        ASSERT_TRUE(game().startMenu()->m_profile->hasArt());
        played.clear();
    }

    void TearDown() override {
        GameFixture::TearDown();
        tessik::PlayerProfile::reset();
        tessik::LocalTime::reset();
        Profile::reset();
    }

    Game& game() { return *Global::game; }
    void frame(int n = 1) { runFrames(n); }

    platform::Point centreOf(const platform::Node& node) {
        const platform::Rect r = node.getBounds(&runtime->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void queue(platform::InputEvent::Kind kind, double x, double y) {
        platform::InputEvent e{kind, 0, 0, 0, {}};
        e.x = x;
        e.y = y;
        runtime->queueInput(e);
    }
    void moveTo(double x, double y) {
        queue(platform::InputEvent::Kind::Move, x, y);
        frame();
    }
    void moveTo(const platform::Node& node) {
        const auto p = centreOf(node);
        moveTo(p.x, p.y);
    }
    // Over the node's centre, then down and up there in the next frame: a
    // hover that changes a button's frame replaces the looks under the pointer.
    void press(const platform::Node& node) {
        const auto p = centreOf(node);
        moveTo(p.x, p.y);
        queue(platform::InputEvent::Kind::Down, p.x, p.y);
        queue(platform::InputEvent::Kind::Up, p.x, p.y);
        frame();
    }

    std::vector<std::string> played;
};

}  // namespace game::test
