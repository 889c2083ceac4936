#pragma once
// Starts the whole game headless, as the binary does: the application library,
// a fake sound backend, the entry object on the stage, and frames run until the
// controller exists. Tears everything down again so tests do not leak statics.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MainQD.hpp"
#include "app/Application.hpp"
#include "game/core/Game.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/sound/FakeSoundBackend.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/media/Audio.hpp"

namespace game::test {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Files::setAppFolder(QD_TEST_APP_DIR);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_storage = std::filesystem::path(QD_TEST_ARTIFACTS) / "storage" /
                    (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(m_storage);
        std::filesystem::create_directories(m_storage);
        platform::Files::setStorageFolder(m_storage.string());
        runtime = std::make_unique<platform::Runtime>();
        platform::ArtLibrary::loadApplicationLibrary();
        auto backend = std::make_unique<platform::FakeSoundBackend>();
        sound = backend.get();
        tessik::Audio::setBackend(std::move(backend));
    }

    void TearDown() override {
        entry.reset();
        MainQD::shutdown();
        Application::reset();
        tessik::Audio::reset();
        platform::ArtLibrary::reset();
        runtime.reset();
        platform::Files::reset();
    }

    // Puts the entry object on the stage and runs frames until the controller is built.
    void startGame(int maxFrames = 30) {
        entry = MainQD::create(runtime->stage());
        for (int i = 0; i < maxFrames && !Global::game; ++i) runtime->runFrame();
        ASSERT_TRUE(Global::game) << "the controller was not built within " << maxFrames << " frames";
    }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) runtime->runFrame();
    }

    std::unique_ptr<platform::Runtime> runtime;
    platform::FakeSoundBackend* sound = nullptr;
    std::shared_ptr<MainQD> entry;
    std::filesystem::path m_storage;
};

}  // namespace game::test
