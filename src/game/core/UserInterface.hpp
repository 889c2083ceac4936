#pragma once
// The HUD: the bar with gold and ammunition counts, the menu buttons, the
// portraits and dialog line, the password field and the cover over the robot.
// It takes its art from the start-up package "UI".

#include <memory>
#include <string>

#include "platform/Clip.hpp"
#include "platform/Container.hpp"

namespace game {

class Game;

class UserInterface : public platform::Container {
public:
    static constexpr const char* UI_HINT = "UI_HINT";
    static constexpr const char* LIT_INSTRUCTIONS = "LIT_INSTRUCTIONS";

    explicit UserInterface(Game& game);

    // The three ammunition modes the robot copies, and two modes nothing sets.
    bool glucoseMode = false;
    bool methanolMode = false;
    bool tearGasMode = false;
    bool godMode = false;
    bool respirationMode = false;
    std::string currentPassword;

    const std::shared_ptr<platform::Clip>& getUIasset() const { return m_uiAsset; }
    void showHUD(bool synthesis = false) { (void)synthesis; }
    void hideHUD() {}
    void hideButtons() {}
    void toggleMenuButtons() {}
    void update() {}

    // --- needed by screens ---
    void unpauseGame();

private:
    Game& m_game;
    std::shared_ptr<platform::Clip> m_uiAsset;
};

}  // namespace game
