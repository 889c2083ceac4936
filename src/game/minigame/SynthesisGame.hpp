#pragma once
// The host of the synthesis minigames: the recipe menu, the recipe games, the
// automatic synthesis and the respiration game. Never displayed itself.
// Until its games are built, a request for the respiration game hands the
// labyrinth straight back, as the game's end would.

#include <memory>
#include <string>

#include "platform/Container.hpp"

namespace platform {
class Timer;
}

namespace game {

class SynthesisGame : public platform::Container {
  public:
    SynthesisGame() { setPosition(0, 0); }
    ~SynthesisGame() override;
    bool hasSynthGameStarted() const { return m_hasStarted; }
    std::string getGameType() const { return "NULL"; }
    // The HUD's UI state for the minigame on show: the recipe menu until the games refine it.
    int getGameState() { return 6; }
    // Only has the HUD lay its buttons out again; the minigame runs on.
    void pauseSynthGame();
    // Closes the synthesis screen; a failure or the respiration game hands back to the labyrinth.
    void hideSynthesisGame(bool succeeded = true, const std::string& gameType = {});

    void showSynthesisGame(bool glucose, bool methanol, bool tearGas, bool respiration);
    // Back to the labyrinth: the robot leaves the game, the labyrinth resumes and
    // the respiration clock starts again from zero.
    void returnFromSynthesis();
    bool isRespirationRequested() const { return m_respirationRequested; }

  private:
    bool m_hasStarted = false;
    bool m_respirationRequested = false;
    std::shared_ptr<platform::Timer> m_handBack;
};

}  // namespace game
