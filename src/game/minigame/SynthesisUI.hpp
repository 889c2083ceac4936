#pragma once
// The synthesis menu that a lit light beam opens: the recipes the beam
// allows and, from level 11, the automatic synthesis. Until the recipes are
// built the menu offers none and hands the labyrinth straight back, as a
// quit synthesis does.

#include <memory>
#include <string>

#include "platform/Container.hpp"

namespace platform {
class Timer;
}

namespace game {

class MiniGame;

class SynthesisUI : public platform::Container {
  public:
    static constexpr double OFFSET_MINIGAME = -80;
    static constexpr const char* GLUCOSE = "GLUCOSE";
    static constexpr const char* METHANOL = "METHANOL";
    static constexpr const char* TEARGAS = "TEAR GAS";

    SynthesisUI();
    ~SynthesisUI() override;

    void show(bool glucose, bool methanol, bool tearGas);
    void hide();
    void toggleAutoSynthButtons(bool glucose = false, bool methanol = false, bool tearGas = false);
    // Takes the menu down and hides the recipe game it started.
    void exit();
    // A recipe chosen: its game goes up over the menu, which comes down.
    void launchGame(const std::shared_ptr<MiniGame>& game, const std::string& type);

    bool isAutoSynthRunning() const { return m_isAutoSynthRunning; }
    // The chosen recipe; empty until one is chosen.
    const std::string& gameType() const { return m_gameType; }
    const std::shared_ptr<MiniGame>& synthGame() const { return m_synthGame; }

  private:
    bool m_isAutoSynthRunning = false;
    std::string m_gameType;
    std::shared_ptr<MiniGame> m_synthGame;
    std::shared_ptr<platform::Timer> m_handBack;
};

}  // namespace game
