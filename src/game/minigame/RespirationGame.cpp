#include "game/minigame/RespirationGame.hpp"

#include "game/core/Game.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "platform/Timer.hpp"

namespace game {

RespirationGame::RespirationGame() { gameType = GAME_TYPE; }

RespirationGame::~RespirationGame() {
    if (m_handBack) m_handBack->stop();
}

void RespirationGame::init() {
    m_handBack = platform::Timer::create(1, 1);
    m_handBack->onTimer(
        [](platform::Timer&) {
            if (Game::s_pSynthesisGame) Game::s_pSynthesisGame->hideSynthesisGame(true, GAME_TYPE);
        },
        platform::Node::lifeOf(this));
    m_handBack->start();
}

}  // namespace game
