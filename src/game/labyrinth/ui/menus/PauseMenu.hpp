#pragma once
// The pause menu over the labyrinth, or over a synthesis minigame: Continue
// resumes what was paused, Quit leaves it. It adds itself to the controller's
// UI window and is empty until shown.

#include <memory>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"

namespace game {

class Game;

class PauseMenu : public platform::Container {
  public:
    static constexpr unsigned TYPE_PAUSE = 0;
    static constexpr unsigned TYPE_LIT_PAUSE = 1;
    static constexpr const char* LOG_NAME = "PauseMenu";

    static std::shared_ptr<PauseMenu> create(Game& game, unsigned type);
    PauseMenu(Game& game, unsigned type);

    unsigned type() const { return m_type; }
    bool isPauseMenuShown() const { return m_isShown; }
    bool isShown() const { return m_isShown; }

    void showPauseMenu();
    void hidePauseMenu();
    void onContinue(platform::Event& e);
    void onQuit(platform::Event& e);

    const std::shared_ptr<platform::Clip>& art() const { return m_art; }
    std::shared_ptr<platform::Clip> quitButton() const;
    std::shared_ptr<platform::Clip> continueButton() const;

  private:
    void onButtonOver(platform::Event& e);
    void onButtonOut(platform::Event& e);

    Game& m_game;
    unsigned m_type;
    bool m_isShown = false;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
    std::shared_ptr<platform::Clip> m_art;
};

}  // namespace game
