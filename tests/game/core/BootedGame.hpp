#pragma once
// The whole game started headless on the generated demo data, as the binary
// starts it: the application library, a silent sound backend, the entry
// object and its start-up loads, up to the built controller.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MainQD.hpp"
#include "game/core/Game.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "platform/ArtLibrary.hpp"
#include "platform/FakeSoundBackend.hpp"
#include "platform/Files.hpp"
#include "platform/Runtime.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/AnimUtils.hpp"
#include "tessik/display/DisplayUtils.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/media/Audio.hpp"

namespace game::test {

class BootedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_storage = std::filesystem::path(QD_TEST_ARTIFACTS) / "level-flow-storage" /
                    (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(m_storage);
        std::filesystem::create_directories(m_storage);
        platform::Files::setAppFolder(QD_TEST_APP_DIR);
        platform::Files::setStorageFolder(m_storage.string());
        m_runtime = std::make_unique<platform::Runtime>();
        ASSERT_TRUE(platform::ArtLibrary::loadApplicationLibrary());
        tessik::Audio::setBackend(std::make_unique<platform::FakeSoundBackend>());
        tessik::Tracer::setTestSink([this](std::string_view message, std::string_view category) {
            m_log.push_back(std::string(category) + ": " + std::string(message));
        });
        m_entry = MainQD::create(m_runtime->stage());
        ASSERT_TRUE(runUntil([] { return Global::game != nullptr; }, 300))
            << "the controller was never built";
    }

    void TearDown() override {
        m_entry.reset();
        MainQD::shutdown();
        tessik::Tracer::setTestSink({});
        tessik::Audio::reset();
        tessik::PixelMap::reset();
        tessik::DisplayUtils::reset();
        tessik::AnimUtils::reset();
        tessik::PlayerProfile::reset();
        Sfx::reset();
        platform::ArtLibrary::reset();
        m_runtime.reset();
        platform::Files::reset();
    }

    Game& game() { return *Global::game; }
    // Log lines seen, as "category: message".
    const std::vector<std::string>& log() const { return m_log; }
    int countLog(std::string_view part) const {
        int n = 0;
        for (const auto& line : m_log) n += line.find(part) != std::string::npos;
        return n;
    }
    platform::Runtime& runtime() { return *m_runtime; }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) m_runtime->runFrame();
    }
    // Runs frames until the condition holds; false when it never did.
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            m_runtime->runFrame();
        }
        return done();
    }

    // Signs a fresh profile in and starts the game: the map loads.
    void startOnMap() {
        auto profile = std::make_shared<QuarnelGameSave>();
        profile->profileName = "FlowTester";
        Global::currentProfile = profile;
        game().startMenu()->hideMenu();
        game().startGame();
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300))
            << "the map never finished loading";
    }

    void press(double x, double y) { m_runtime->queueInput({platform::InputEvent::Kind::Down, x, y, 0, {}}); }
    void release(double x, double y) { m_runtime->queueInput({platform::InputEvent::Kind::Up, x, y, 0, {}}); }

  private:
    std::vector<std::string> m_log;
    std::filesystem::path m_storage;
    std::unique_ptr<platform::Runtime> m_runtime;
    std::shared_ptr<MainQD> m_entry;
};

}  // namespace game::test
