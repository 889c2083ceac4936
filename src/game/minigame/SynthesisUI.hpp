#pragma once
// The synthesis menu that a lit light beam opens: an icon for each recipe
// the beam allows, which starts that molecule minigame over the menu, and,
// from level 11, automatic-synthesis buttons that skip the minigame: a short
// movie plays and the robot gets 25 units of the molecule. One menu is made
// for every synthesis.

#include <memory>
#include <string>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"

namespace game {

class MiniGame;

class SynthesisUI : public platform::Container {
  public:
    static constexpr double OFFSET_MINIGAME = -80;
    static constexpr double MOVIE_X = -115;
    static constexpr double MOVIE_Y = -90;
    static constexpr int AMMO_PER_SYNTHESIS = 25;
    static constexpr const char* GLUCOSE = "GLUCOSE";
    static constexpr const char* METHANOL = "METHANOL";
    static constexpr const char* TEARGAS = "TEAR GAS";
    static constexpr const char* ART = "SynthesisUI_Res";

    SynthesisUI();
    ~SynthesisUI() override;

    // Shows the menu with the offered recipes; every sound but the level music stops.
    void show(bool glucose, bool methanol, bool tearGas);
    // Takes the menu art down and ends all its click handlers.
    void hide();
    void toggleAutoSynthButtons(bool glucose = false, bool methanol = false, bool tearGas = false);
    // Starts the movie of the clicked automatic button.
    void launchAutoSynth(platform::Event& e);
    // Takes the menu down and hides the recipe game it started.
    void exit();
    // A recipe chosen: its game goes up over the menu, which comes down.
    void launchGame(const std::shared_ptr<MiniGame>& game, const std::string& type);

    bool isAutoSynthRunning() const { return m_isAutoSynthRunning; }
    // Whether the menu's own art was made: without it there is nothing to choose from.
    bool hasArt() const { return m_art != nullptr; }
    // The chosen recipe; empty until one is chosen.
    const std::string& gameType() const { return m_gameType; }
    // The automatic synthesis's molecule; empty until one runs.
    const std::string& ammoType() const { return m_ammoType; }
    const std::shared_ptr<MiniGame>& synthGame() const { return m_synthGame; }

    // --- read access to the art ---
    const std::shared_ptr<platform::Clip>& art() const { return m_art; }
    const platform::NodePtr& glucoseIcon() const { return m_glucoseIcon; }
    const platform::NodePtr& methanolIcon() const { return m_methanolIcon; }
    const platform::NodePtr& tearGasIcon() const { return m_tearGasIcon; }
    const std::shared_ptr<platform::Clip>& autoGlucose() const { return m_autoGlucose; }
    const std::shared_ptr<platform::Clip>& autoMethanol() const { return m_autoMethanol; }
    const std::shared_ptr<platform::Clip>& autoTearGas() const { return m_autoTearGas; }
    // The movie that runs now, or null.
    const std::shared_ptr<platform::Clip>& runningMovie() const { return m_movie; }

  private:
    void onGlucoseClick(platform::Event& e);
    void onMethanolClick(platform::Event& e);
    void onTearGasClick(platform::Event& e);
    void chooseRecipe(const std::shared_ptr<MiniGame>& game, const std::string& type);
    void movieStep();
    void endAutoSynth();

    std::shared_ptr<platform::Clip> m_art;
    platform::NodePtr m_glucoseIcon;
    platform::NodePtr m_methanolIcon;
    platform::NodePtr m_tearGasIcon;
    std::shared_ptr<platform::Clip> m_autoGlucose;
    std::shared_ptr<platform::Clip> m_autoMethanol;
    std::shared_ptr<platform::Clip> m_autoTearGas;
    std::shared_ptr<platform::Clip> m_glucoseMovie;
    std::shared_ptr<platform::Clip> m_methanolMovie;
    std::shared_ptr<platform::Clip> m_tearGasMovie;
    std::shared_ptr<platform::Clip> m_movie;
    bool m_isAutoSynthRunning = false;
    std::string m_gameType;
    std::string m_ammoType;
    std::shared_ptr<MiniGame> m_synthGame;
};

}  // namespace game
