#include "game/literacy/LiteracyGame.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Player.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

LiteracyGame::LiteracyGame(Game& game) : m_baseGame(game), m_level(Game::s_currentLevel) {}

void LiteracyGame::showLiteracyGame() {
    m_isShown = true;
    m_baseGame.pauseBackgroundGame();
    m_handBackTimer = platform::Timer::create(HAND_BACK_MS, 1);
    m_handBackTimer->onTimer(
        [this](platform::Timer&) {
            winPrize();
            returnToGame();
        },
        platform::Node::lifeOf(this));
    m_handBackTimer->start();
}

void LiteracyGame::winPrize() {
    if (m_baseGame.numLevels != m_level) return;
    if (const auto& hud = m_baseGame.userInterface()) {
        const std::string password = hud->passwordOfLevel(m_level);
        if (!password.empty()) hud->currentPassword = password;
    }
    if (m_level == 1) m_baseGame.numLevels = 3;
    else if (m_level == 3) m_baseGame.numLevels = 5;
    else if (m_level == 5) m_baseGame.numLevels = 6;
}

void LiteracyGame::returnToGame() {
    m_isShown = false;
    if (Game::s_player) Game::s_player->setIsEnteringVault(false);
    m_baseGame.unpauseBackgroundGame();
    tessik::Audio::stopAllSounds();
    m_baseGame.returnToLevelSelect(true);
}

}  // namespace game
