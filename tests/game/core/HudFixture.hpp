#pragma once
// A whole game started the way the binary starts it (start-up resources, the
// controller, the HUD), on a manual clock with a silent sound backend, so the
// HUD's tests press its real buttons through the stage.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MainQD.hpp"
#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/sound/FakeSoundBackend.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "tessik/media/Audio.hpp"

namespace game::testing {

// A robot whose counts the test sets.
class CountedPlayer : public Player {
  public:
    void setCounts(int gold, int glucose, int methanol, int tearGas) {
        incGold(gold - numGold());
        addAmmo("GLUCOSE", glucose - numGlucose());
        addAmmo("METHANOL", methanol - numMethanol());
        addAmmo("TEAR GAS", tearGas - numTearGas());
    }
};

class HudFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Files::setAppFolder(QD_TEST_APP_DIR);
        platform::ArtLibrary::loadApplicationLibrary();
        auto sound = std::make_unique<platform::FakeSoundBackend>();
        m_sound = sound.get();
        tessik::Audio::setBackend(std::move(sound));
        m_entry = MainQD::create(rt.stage());
        for (int i = 0; i < 300 && !Global::game; ++i) rt.runFrame();
        ASSERT_TRUE(Global::game) << "the controller was never built";
        // Let the sound catalogue's loads come in.
        for (int i = 0; i < 5; ++i) rt.runFrame();
        ui = Global::game->userInterface().get();
        ASSERT_NE(ui, nullptr);
    }

    void TearDown() override {
        m_entry.reset();
        MainQD::shutdown();
        tessik::Audio::reset();
        platform::ArtLibrary::reset();
        platform::Files::reset();
    }

    Game& game() { return *Global::game; }

    // From the start menu onto the map, as starting a game leaves it.
    void toMap() {
        game().startMenu()->hideMenu();
        ui->setVisible(true);
        Game::s_currentLevel = 0;
        ui->toggleMenuButtons();
    }

    // Into a labyrinth level with a robot.
    std::shared_ptr<CountedPlayer> toLevel(int level = 1) {
        game().startMenu()->hideMenu();
        ui->setVisible(true);
        Game::s_currentLevel = level;
        auto player = std::make_shared<CountedPlayer>();
        Game::s_player = player;
        ui->init();
        ui->toggleMenuButtons();
        return player;
    }

    // A press of the pointer on the middle of a node, through the stage.
    void press(const platform::Node& node) {
        const platform::Rect r = node.getBounds(nullptr);
        rt.stage().pointerMove(r.x + r.width / 2, r.y + r.height / 2);
        rt.stage().pointerDown(r.x + r.width / 2, r.y + r.height / 2);
        rt.stage().pointerUp(r.x + r.width / 2, r.y + r.height / 2);
    }
    void hover(const platform::Node& node) {
        const platform::Rect r = node.getBounds(nullptr);
        rt.stage().pointerMove(r.x + r.width / 2, r.y + r.height / 2);
    }
    void leave() { rt.stage().pointerMove(1, 1); }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) rt.runFrame();
    }

    // The file of the sound last played, "" when none was.
    std::string lastSound() const {
        const auto* voice = m_sound->voice(m_sound->lastVoice());
        return voice ? voice->address : "";
    }
    platform::VoiceId lastVoice() const { return m_sound->lastVoice(); }

    platform::Runtime rt;
    UserInterface* ui = nullptr;

  private:
    platform::FakeSoundBackend* m_sound = nullptr;
    std::shared_ptr<MainQD> m_entry;
};

}  // namespace game::testing
