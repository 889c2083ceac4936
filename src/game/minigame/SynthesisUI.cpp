#include "game/minigame/SynthesisUI.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/newCore/Global.hpp"
#include "platform/Timer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

SynthesisUI::SynthesisUI() = default;

SynthesisUI::~SynthesisUI() {
    if (m_handBack) m_handBack->stop();
}

void SynthesisUI::show(bool, bool, bool) {
    // No recipe to offer yet: the synthesis ends on the next timer phase, as Quit would end it.
    m_handBack = platform::Timer::create(1, 1);
    m_handBack->onTimer(
        [](platform::Timer&) {
            if (Game::s_pSynthesisGame) Game::s_pSynthesisGame->hideSynthesisGame(false);
        },
        platform::Node::lifeOf(this));
    m_handBack->start();
}

void SynthesisUI::hide() {
    if (m_handBack) m_handBack->stop();
}

void SynthesisUI::toggleAutoSynthButtons(bool, bool, bool) {}

void SynthesisUI::exit() {
    hide();
    if (m_synthGame) m_synthGame->hide();
}

}  // namespace game

namespace game {

void SynthesisUI::launchGame(const std::shared_ptr<MiniGame>& game, const std::string& type) {
    if (!game) return;
    m_gameType = type;
    m_synthGame = game;
    if (Global::game && Global::game->getMinigameWindow()) Global::game->getMinigameWindow()->addChild(game);
    game->init();
    UserInterface* ui = Global::game ? Global::game->userInterface().get() : nullptr;
    if (ui) ui->hideHUD();
    hide();
    if (ui) ui->toggleMenuButtons();
    tessik::Audio::playSound(Sfx::SFX_PHOTO_CONFIRM.soundId);
}

}  // namespace game
