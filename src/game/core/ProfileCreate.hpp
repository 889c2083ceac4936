#pragma once
// The profile-creation screen: four pictures to choose from and a name field.
// Nothing in the game enters it; it is kept whole for the art.

#include <memory>
#include <string>
#include <vector>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"
#include "platform/text/TextField.hpp"

namespace game {

class StartMenu;
class Game;

class ProfileCreate : public platform::Container {
  public:
    static constexpr const char* LOG_NAME = "ProfileCreate";
    static constexpr const char* NAME_PROFILE_CREATE_SCREEN = "ProfileCreateScreen";
    static constexpr const char* PROFILE_CREATE_URL = "data/m1a/levels/objects/_NewGameState.art";
    static constexpr int CONTAINER_NUM = 4;
    static constexpr int MAXIMUM_NAME_LENGTH = 10;

    explicit ProfileCreate(StartMenu& startMenu);
    ~ProfileCreate() override;

    void enter();
    void exit();
    void onButtonClick(platform::Event& e);
    // Signs in the current profile under the typed name with the chosen picture.
    void createProfile(Game& game);

    const std::shared_ptr<platform::Clip>& art() const { return m_art; }
    const std::vector<std::shared_ptr<platform::Clip>>& iconContainers() const { return m_containers; }
    int chosenContainer() const { return m_chosen; }

  private:
    void onArtLoaded();
    std::shared_ptr<platform::TextField> nameField() const;

    StartMenu& m_startMenu;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
    std::shared_ptr<platform::Clip> m_art;
    std::vector<std::shared_ptr<platform::Clip>> m_containers;
    int m_chosen = -1;  // the chosen container's position, 0 to 3; -1 for none
};

}  // namespace game
