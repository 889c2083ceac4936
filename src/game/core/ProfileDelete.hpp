#pragma once
// The profile-deletion screen, reached only from the profile screen's delete
// button: it lists the stored profiles in their slots; choosing one deletes
// nothing, and its back button returns to the profile screen.

#include <memory>
#include <string>
#include <vector>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"

namespace game {

class StartMenu;
class QuarnelGameSave;

class ProfileDelete : public platform::Container {
  public:
    static constexpr const char* LOG_NAME = "ProfileDelete";
    static constexpr const char* NAME_PROFILE_DELETE_SCREEN = "ProfileDeleteScreen";
    static constexpr const char* PROFILE_DELETE_URL = "data/m1a/levels/objects/_DeleteProfileState.art";
    static constexpr const char* EMPTY_SLOT_TEXT = "profile";
    static constexpr int NUM_SLOTS = 4;

    explicit ProfileDelete(StartMenu& startMenu);
    ~ProfileDelete() override;

    void enter();
    void exit();
    void onButtonClick(platform::Event& e);

    const std::shared_ptr<platform::Clip>& art() const { return m_art; }
    const std::vector<std::shared_ptr<platform::Clip>>& slots() const { return m_slots; }
    const std::shared_ptr<QuarnelGameSave>& selectedRecord() const { return m_selectedRecord; }

  private:
    void onArtLoaded();
    void fillSlots();
    void writeSlotName(const std::shared_ptr<platform::Clip>& slot, const std::string& text);

    StartMenu& m_startMenu;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
    std::shared_ptr<platform::Clip> m_art;
    std::vector<std::shared_ptr<platform::Clip>> m_slots;
    std::vector<std::string> m_names;
    std::vector<std::shared_ptr<QuarnelGameSave>> m_records;
    std::shared_ptr<QuarnelGameSave> m_selectedRecord;
};

}  // namespace game
