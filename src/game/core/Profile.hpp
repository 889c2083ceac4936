#pragma once
// The profile screen between the start menu and the game. Every Play brings the
// stored profiles into order (the four class profiles, nothing else), signs in
// a fresh demo profile and starts the game, all within the press; its slot
// sign-in and buttons stay built for the art but are never reached in play.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/text/TextField.hpp"

namespace game {

class Game;
class StartMenu;
class QuarnelGameSave;

class Profile : public platform::Container {
  public:
    static constexpr const char* LOG_NAME = "Profile";
    static constexpr const char* NAME_PROFILE_SCREEN = "ProfileScreen";
    static constexpr const char* PROFILE_SCREEN_URL = "data/m1a/levels/objects/_ProfileState.art";
    static constexpr const char* CLASS_PREFIX = "Class";
    static constexpr const char* DEMO_PASSWORD = "kiwi";
    static constexpr std::array<const char*, 4> CLASS_PASSWORDS{"aqo", "bvu", "cwy", "dzi"};
    static constexpr int NUM_SLOTS = 4;
    static constexpr int NUM_DEMO_NAMES = 1000;

    // Answers a real from 0 up to but not including 1.
    using RandomSource = std::function<double()>;
    static void setRandomSource(RandomSource source);
    static void reset();

    Profile(StartMenu& startMenu, Game& game);
    ~Profile() override;

    void enter();
    void exit();
    void onButtonClick(platform::Event& e);

    void verifyProfiles();
    void reorderProfiles();
    void selectDemoProfile();
    void selectProfile(const std::string& slotName, int slotFrame);

    // A fresh record for a class slot (0 to 3).
    static std::shared_ptr<QuarnelGameSave> makeClassRecord(int slot);
    // A demo name ("User" + 0..999) whose profile and metrics files are both free.
    static std::string drawDemoName();

    bool hasArt() const { return m_art != nullptr; }
    const std::shared_ptr<platform::Clip>& art() const { return m_art; }
    const std::vector<std::shared_ptr<platform::Clip>>& slots() const { return m_slots; }
    const std::vector<std::shared_ptr<QuarnelGameSave>>& records() const { return m_records; }

  private:
    void onArtLoaded();
    void onPasswordFocusOut(platform::Event& e);
    std::shared_ptr<platform::Node> part(const char* name) const;

    static RandomSource ms_random;

    StartMenu& m_startMenu;
    Game& m_game;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
    std::shared_ptr<platform::Clip> m_art;
    std::vector<std::shared_ptr<platform::Clip>> m_slots;
    std::vector<std::string> m_names;
    std::vector<std::shared_ptr<QuarnelGameSave>> m_records;
    int m_selectedSlot = 0;
    std::shared_ptr<QuarnelGameSave> m_selectedRecord;
};

}  // namespace game
