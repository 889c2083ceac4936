#pragma once
// The host of the synthesis minigames: the recipe menu, the recipe games, the
// automatic synthesis and the respiration game. Never displayed itself.

#include <string>

#include "platform/Container.hpp"

namespace game {

class SynthesisGame : public platform::Container {
  public:
    SynthesisGame() { setPosition(0, 0); }
    bool hasSynthGameStarted() const { return m_hasStarted; }
    std::string getGameType() const { return "NULL"; }
    // The HUD's UI state for the minigame on show: the recipe menu until the games refine it.
    int getGameState() { return 6; }
    // Only has the HUD lay its buttons out again; the minigame runs on.
    void pauseSynthGame();
    // Closes the synthesis screen; a failure or the respiration game hands back to the labyrinth.
    void hideSynthesisGame(bool succeeded = true, const std::string& gameType = {});

  private:
    bool m_hasStarted = false;
};

}  // namespace game
