#include "game/minigame/SynthesisGame.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/newCore/Global.hpp"
#include "platform/Timer.hpp"

namespace game {

namespace {
// The stand-in game lasts until the next timer phase.
constexpr double STAND_IN_MS = 1;
}  // namespace

SynthesisGame::~SynthesisGame() {
    if (m_handBack) m_handBack->stop();
}

void SynthesisGame::showSynthesisGame(bool glucose, bool methanol, bool tearGas, bool respiration) {
    (void)glucose;
    (void)methanol;
    (void)tearGas;
    m_respirationRequested = respiration;
    // A beam clicked again while this one runs must not open a second.
    m_hasStarted = true;
    if (Game::s_player) {
        Game::s_player->setIsPlayingSynthGame(true);
        Game::s_player->stopRespTimer();
    }
    if (!m_handBack) {
        m_handBack = platform::Timer::create(STAND_IN_MS, 1);
        m_handBack->onTimer([this](platform::Timer&) { returnFromSynthesis(); }, weak_from_this());
    }
    m_handBack->reset();
    m_handBack->start();
}

void SynthesisGame::returnFromSynthesis() {
    m_respirationRequested = false;
    m_hasStarted = false;
    if (Game::s_player) Game::s_player->setIsPlayingSynthGame(false);
    if (Global::game) Global::game->unpauseBackgroundGame();
    if (Game::s_player) Game::s_player->startRespTimer();
}

void SynthesisGame::pauseSynthGame() {
    if (Global::game && Global::game->userInterface()) Global::game->userInterface()->toggleMenuButtons();
}

void SynthesisGame::hideSynthesisGame(bool succeeded, const std::string& gameType) {
    if (succeeded && gameType != "RESPIRATION") return;
    if (m_handBack) m_handBack->stop();
    m_hasStarted = false;
    returnFromSynthesis();
    if (Global::game && Global::game->userInterface()) Global::game->userInterface()->toggleMenuButtons();
}

}  // namespace game
