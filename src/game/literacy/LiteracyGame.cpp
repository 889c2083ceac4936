#include "game/literacy/LiteracyGame.hpp"

#include "game/core/Game.hpp"

namespace game {

LiteracyGame::LiteracyGame(Game& game) : m_baseGame(game), m_level(Game::s_currentLevel) {}

void LiteracyGame::showLiteracyGame() {
    m_isShown = true;
    m_baseGame.pauseBackgroundGame();
}

}  // namespace game
