/*
 * Boots the game inside the test process and takes it down again around each test. SetUp puts
 * folders, local time and sound backend in place, creates the entry object and runs frames until
 * the start menu is ready; TearDown resets the same process-wide state for the next test. In
 * between, a test queues pointer events, which take effect when a frame runs, and reads the
 * results from the game and from the list of played sounds.
 */
#pragma once
// A whole game on a manual clock: the demo data as the application folder, a
// fresh storage folder, and a sound backend that remembers what was played.
// Pointer input goes through the runtime's hit testing, as a player's would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MainQD.hpp"
#include "app/Application.hpp"
#include "game/core/Game.hpp"
#include "game/core/Profile.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/newCore/Global.hpp"
#include "platform/ArtLibrary.hpp"
#include "platform/FakeSoundBackend.hpp"
#include "platform/Files.hpp"
#include "platform/Runtime.hpp"
#include "platform/Stage.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/media/Audio.hpp"
#include "tessik/utils/LocalTime.hpp"

namespace game::testing {

// Keeps the file name of every sound started, in order.
class RecordingSoundBackend : public platform::FakeSoundBackend {
  public:
    // Holds a reference to the fixture's list, so the list must outlive the backend; TearDown
    // resets the audio while the fixture still stands.
    explicit RecordingSoundBackend(std::vector<std::string>& played) : m_played(played) {}
    platform::SoundHandle load(const std::string& address) override {
        const platform::SoundHandle h = FakeSoundBackend::load(address);
        m_names[h] = std::filesystem::path(address).filename().string();
        return h;
    }
    platform::VoiceId play(platform::SoundHandle sound, double startMs, int loops, double volume) override {
        // Noted on play, not on load: a sound started twice is listed twice, one only loaded not
        // at all. A handle without a name gives "?".
        m_played.push_back(m_names.count(sound) ? m_names[sound] : "?");
        return FakeSoundBackend::play(sound, startMs, loops, volume);
    }

  private:
    std::vector<std::string>& m_played;
    std::map<platform::SoundHandle, std::string> m_names;
};

class GameFixture : public ::testing::Test {
  protected:
    static constexpr int MAX_START_FRAMES = 300;

    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name keep tests that run side by side out of each other's
        // storage.
        m_storage = fs::temp_directory_path() / ("qd-screens-" + std::to_string(::getpid()) + "-" +
                                                 info->test_suite_name() + "-" + info->name());
        fs::remove_all(m_storage);
        fs::create_directories(m_storage);
        platform::Files::setAppFolder(QD_TEST_APP_DIR);
        platform::Files::setStorageFolder(m_storage.string());
        tessik::LocalTime::setSource([] { return tessik::LocalDateTime{2000, 3, 7, 9, 5, 3}; });
        m_runtime = std::make_unique<platform::Runtime>();
        platform::ArtLibrary::loadApplicationLibrary();
        tessik::Audio::setBackend(std::make_unique<RecordingSoundBackend>(played));
        m_entry = MainQD::create(m_runtime->stage());
        // Global::game is tested first because game() dereferences it. The loop stops at the first
        // frame with the profile's art there, or gives up silently after 300; the assertions below
        // then tell which part is lacking.
        for (int i = 0; i < MAX_START_FRAMES && !(Global::game && game().startMenu()->m_profile->hasArt());
             ++i)
            frame();
        ASSERT_TRUE(Global::game) << "the game never started";
        ASSERT_TRUE(game().startMenu()->m_profile->hasArt());
        // Drops the sounds of the start, so a test finds only those it caused.
        played.clear();
    }

    void TearDown() override {
        // GoogleTest calls TearDown even after a failed SetUp, so this also runs on a half-started
        // game. The entry object goes before the runtime whose stage it was given.
        m_entry.reset();
        MainQD::shutdown();
        tessik::Audio::reset();
        m_runtime.reset();
        platform::ArtLibrary::reset();
        Application::reset();
        tessik::PlayerProfile::reset();
        tessik::LocalTime::reset();
        Profile::reset();
        platform::Files::reset();
        std::filesystem::remove_all(m_storage);
    }

    Game& game() { return *Global::game; }
    platform::Runtime& runtime() { return *m_runtime; }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) m_runtime->runFrame();
    }

    platform::Point centreOf(const platform::Node& node) {
        // Bounds in stage coordinates, as pointer events need: a box at 100, 40 of 60 by 20 gives
        // 130, 50.
        const platform::Rect r = node.getBounds(&m_runtime->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void queue(platform::InputEvent::Kind kind, double x, double y) {
        platform::InputEvent e{kind, 0, 0, 0, {}};
        e.x = x;
        e.y = y;
        m_runtime->queueInput(e);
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
        // Taken once, before the hover can change the node's bounds. A press takes two frames, one
        // for the move and one for down and up together.
        const auto p = centreOf(node);
        moveTo(p.x, p.y);
        queue(platform::InputEvent::Kind::Down, p.x, p.y);
        queue(platform::InputEvent::Kind::Up, p.x, p.y);
        frame();
    }

    std::filesystem::path m_storage;
    std::vector<std::string> played;

  private:
    std::unique_ptr<platform::Runtime> m_runtime;
    std::shared_ptr<MainQD> m_entry;
};

}  // namespace game::testing
