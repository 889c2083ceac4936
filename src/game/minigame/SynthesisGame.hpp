#pragma once
// The bridge between the labyrinth and the synthesis minigames. One controller
// lives for the whole run; it is never displayed itself. It opens a synthesis
// screen over the paused labyrinth in the minigame window (the recipe menu of
// a lit light beam, or the respiration game after a respiration failure),
// reports the synthesis's UI state to the HUD and restores the labyrinth
// whichever way the synthesis ends.

#include <memory>
#include <string>

#include "game/core/UserInterface.hpp"
#include "platform/display/Container.hpp"

namespace game {

class SynthesisUI;
class RespirationGame;

class SynthesisGame : public platform::Container {
  public:
    // The HUD's numbers for the synthesis's screens.
    static constexpr int SYNTH_MENU = UserInterface::SYNTH_MENU;
    static constexpr int SYNTH_PLAY = UserInterface::SYNTH_PLAY;
    static constexpr int SYNTH_LEVER = UserInterface::SYNTH_LEVER;
    static constexpr int AUTO_SYNTH = UserInterface::AUTO_SYNTH;
    static constexpr int SYNTH_PAUSE = UserInterface::SYNTH_PAUSE;
    static constexpr int SYNTH_RESPIRATION = UserInterface::SYNTH_RESPIRATION;
    static constexpr const char* RESPIRATION = "RESPIRATION";
    static constexpr const char* NO_TYPE = "NULL";

    SynthesisGame() { setPosition(0, 0); }
    ~SynthesisGame() override;

    void showSynthesisGame(bool glucose, bool methanol, bool tearGas, bool respiration = false);
    // Closes the menu and any recipe game; a quit (false) or the end of the
    // respiration game hands back to the labyrinth.
    void hideSynthesisGame(bool completed = true, const std::string& gameType = {});
    // Every way out ends here: the labyrinth comes back as it was left.
    void returnFromSynthesis();
    bool hasSynthGameStarted() const { return m_synthUI || m_respirationGame; }
    void setLeverState() { m_isLeverShown = true; }
    // The HUD's state for the screen on show; rewrites Zov's line on the way.
    int getGameState();
    // The recipe chosen in the menu, or "NULL".
    std::string getGameType() const;
    // Both only have the HUD lay its buttons out again; the minigame runs on.
    void pauseSynthGame();
    void hideMoleculeSelectButtons();

    bool isLeverShown() const { return m_isLeverShown; }
    const std::shared_ptr<SynthesisUI>& synthUI() const { return m_synthUI; }
    const std::shared_ptr<RespirationGame>& respirationGame() const { return m_respirationGame; }

  private:
    bool m_isLeverShown = false;
    std::shared_ptr<SynthesisUI> m_synthUI;
    std::shared_ptr<RespirationGame> m_respirationGame;
};

}  // namespace game
