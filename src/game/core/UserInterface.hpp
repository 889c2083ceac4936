#pragma once
// The HUD: the bar with gold and ammunition counts, the menu buttons, the
// portraits and dialog line, the password field and the cover over the robot.
// It takes its art from the start-up package "UI".

#include <memory>
#include <string>

#include "platform/Clip.hpp"
#include "platform/Container.hpp"
#include "platform/Event.hpp"
#include "platform/TextField.hpp"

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

    // --- needed by level-flow: empty until the HUD is built ---
    void init() {}
    void resetUI() {}
    void showZov() {}
    void showTJ() {}
    void showDialogBox() {}
    void showBobbleLoader() {}
    void hideBobbleLoader() {}
    void setRespirationIndicator(int percent, bool show = true) { (void)percent, (void)show; }
    void toggleSpaceHotkey(bool on) { (void)on; }
    void hideHelp(platform::Event* e = nullptr) { (void)e; }
    void togglePasswordInput(bool on) { (void)on; }
    const std::shared_ptr<platform::Clip>& getMessageBox() const { return m_messageBox; }
    const std::shared_ptr<platform::TextField>& zovText() const { return m_zovText; }

private:
    Game& m_game;
    std::shared_ptr<platform::Clip> m_uiAsset;
    std::shared_ptr<platform::Clip> m_messageBox;
    std::shared_ptr<platform::TextField> m_zovText;
};

}  // namespace game
