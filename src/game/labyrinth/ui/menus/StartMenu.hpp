#pragma once
// The title screen with its Play and Credits buttons and the title music. It
// stays on the stage for the whole run and is empty while not shown. It makes
// the three profile screens, which reach each other through it.

#include <memory>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"
#include "platform/display/SimpleButton.hpp"

namespace game {

class Game;
class Profile;
class ProfileCreate;
class ProfileDelete;

class StartMenu : public platform::Container {
  public:
    static constexpr const char* LOG_NAME = "StartMenu";

    explicit StartMenu(Game& game);
    ~StartMenu() override;

    void showMenu();
    void hideMenu();
    bool isStartMenuShown() const { return m_isStartMenuShown; }
    bool isShown() const { return m_isStartMenuShown; }

    void recievePlayButtonClick(platform::Event& e);
    void recieveCreditsButtonClick(platform::Event& e);
    // The credits call it without an event whenever they end.
    void recieveBackButtonClick(platform::Event* e = nullptr);
    void enableButtons();
    void disableButtons();

    const std::shared_ptr<platform::Clip>& art() const { return m_art; }
    const std::shared_ptr<platform::Clip>& playButton() const { return m_playButton; }
    const std::shared_ptr<platform::SimpleButton>& creditsButton() const { return m_creditsButton; }
    const std::shared_ptr<platform::SimpleButton>& settingsButton() const { return m_settingsButton; }
    const std::shared_ptr<platform::Clip>& settingsPanel() const { return m_settings; }

    std::shared_ptr<Profile> m_profile;
    std::shared_ptr<ProfileCreate> m_profileCreate;
    std::shared_ptr<ProfileDelete> m_profileDelete;

  private:
    void onPlayOver(platform::Event& e);
    void onPlayOut(platform::Event& e);
    void recieveSettingsButtonClick(platform::Event& e);
    void onSettingsBack(platform::Event& e);

    Game& m_game;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
    std::shared_ptr<platform::Clip> m_art;
    std::shared_ptr<platform::Clip> m_playButton;
    std::shared_ptr<platform::SimpleButton> m_creditsButton;
    std::shared_ptr<platform::SimpleButton> m_settingsButton;
    std::shared_ptr<platform::Clip> m_settings;
    bool m_isStartMenuShown = false;
};

}  // namespace game
