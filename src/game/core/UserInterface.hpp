#pragma once
// The HUD: the bar with gold and ammunition counts, the menu buttons, the
// portraits and dialog line, the password field and the cover over the robot.
// It takes its art from the start-up package "UI".

#include <memory>
#include <string>
#include <string_view>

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

    // --- needed by [robot] ---
public:
    std::shared_ptr<platform::Node> glucoseIcon() const { return barChild("mc_glucoseButton"); }
    std::shared_ptr<platform::Node> methanolIcon() const { return barChild("mc_methanolButton"); }
    std::shared_ptr<platform::Node> teargasIcon() const { return barChild("mc_teargasButton"); }
    std::shared_ptr<platform::Node> muteBtn() const { return hudChild("AudioBtn"); }
    std::shared_ptr<platform::Node> helpBtn() const { return hudChild("HelpBtn"); }
    std::shared_ptr<platform::Node> pauseBtn() const { return hudChild("PauseBtn"); }
    std::shared_ptr<platform::Node> backBtn() const { return hudChild("BackBtn"); }
    void setRespirationIndicator(int percent, bool show = true);
    void toggleAmmoHighlight(std::string_view kind, bool on);
    void disableHelp() { m_helpEnabled = false; }
    void enableHelp() { m_helpEnabled = true; }
    bool isHelpEnabled() const { return m_helpEnabled; }
    bool isGlucoseHighlighted() const { return m_glucoseHighlighted; }

private:
    std::shared_ptr<platform::Node> hudChild(std::string_view name) const {
        return m_uiAsset ? m_uiAsset->getChildByName(name) : nullptr;
    }
    std::shared_ptr<platform::Node> barChild(std::string_view name) const {
        auto bar = std::dynamic_pointer_cast<platform::Container>(hudChild("uiBar"));
        return bar ? bar->getChildByName(name) : nullptr;
    }
    bool m_helpEnabled = true;
    bool m_glucoseHighlighted = false;
};

}  // namespace game
