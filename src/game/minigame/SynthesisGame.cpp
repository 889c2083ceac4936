#include "game/minigame/SynthesisGame.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/newCore/Global.hpp"

namespace game {

void SynthesisGame::pauseSynthGame() {
    if (Global::game && Global::game->userInterface()) Global::game->userInterface()->toggleMenuButtons();
}

void SynthesisGame::hideSynthesisGame(bool succeeded, const std::string& gameType) {
    if (succeeded && gameType != "RESPIRATION") return;
    // Back to the labyrinth.
    m_hasStarted = false;
    if (Global::game) Global::game->unpauseBackgroundGame();
    if (Game::s_player) {
        Game::s_player->unpauseRespTimer();
        Game::s_player->setIsPlayingSynthGame(false);
    }
    if (Global::game && Global::game->userInterface()) Global::game->userInterface()->toggleMenuButtons();
}

}  // namespace game
