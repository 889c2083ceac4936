#pragma once
// The HUD: the gold and ammunition bar with its three ammunition buttons, the
// respiration light, the portraits with the dialog box and line, the loading
// animation, the cover over the robot, the map's password field and the four
// menu buttons (mute, help, pause, back). It works out which screen the player
// is on and lays the menu buttons out for it. The art comes from the start-up
// package "UI"; it holds no rules of play, it shows what it is told.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"
#include "platform/display/Geometry.hpp"

namespace platform {
class SimpleButton;
class TextField;
}  // namespace platform

namespace game {

class Game;

class UserInterface : public platform::Container {
  public:
    static constexpr const char* LOG_NAME = "UserInterface";
    static constexpr const char* UI_HINT = "UI_HINT";
    static constexpr const char* LIT_INSTRUCTIONS = "LIT_INSTRUCTIONS";
    static constexpr double SYNTH_HUD_POS_OFFSET_X = 300;
    static constexpr double SYNTH_HUD_POS_OFFSET_Y = 470;
    static constexpr double LEFT_SHIFT = 155;
    static constexpr double DOWN_SHIFT = 85;

    // Which screen or mode the player is in; the synthesis controller reports 6 to 11.
    static constexpr int START = 0;
    static constexpr int LVL_SELECT = 1;
    static constexpr int CUTSCENE = 2;
    static constexpr int PLAYING = 3;
    static constexpr int GAME_PAUSED = 4;
    static constexpr int LITERACY = 5;
    static constexpr int SYNTH_MENU = 6;
    static constexpr int SYNTH_PLAY = 7;
    static constexpr int SYNTH_LEVER = 8;
    static constexpr int AUTO_SYNTH = 9;
    static constexpr int SYNTH_PAUSE = 10;
    static constexpr int SYNTH_RESPIRATION = 11;

    static constexpr const char* DEFAULT_PASSWORD = "ENTER PASSWORDS HERE";
    static constexpr const char* LABEL_PASSWORD = "Password";
    static constexpr const char* LABEL_ENTER = "Enter a password:";
    static constexpr const char* LABEL_CURRENT = "Current Level Password:";
    static constexpr const char* LABEL_UNLOCKED = "Your password unlocked:";
    static constexpr std::uint32_t COLOR_FULL = 0xFFFF00;
    static constexpr std::uint32_t COLOR_GOLD = 0xFFFFFF;
    static constexpr std::uint32_t COLOR_AMMO = 0x000000;

    explicit UserInterface(Game& game);
    ~UserInterface() override;
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    // --- the bar ---
    void init();
    void update();
    void resetUI();
    void showHUD(bool synth = false);
    void hideHUD();

    // --- portraits, dialog box, loading animation, respiration light, cover ---
    void showZov();
    void showTJ();
    void showDialogBox();
    void hideDialogBox();
    void showBobbleLoader();
    void hideBobbleLoader();
    void setRespirationIndicator(int percent, bool show = true);
    void toggleSpaceHotkey(bool on);
    void toggleAmmoHighlight(std::string_view kind, bool on);

    // --- UI state and menu buttons ---
    int getGameState();
    void toggleMenuButtons();
    // Lays the buttons out for a UI state already worked out.
    void layoutMenuButtons(int state);
    // Hides the four menu buttons and their labels (the start menu covers the HUD).
    void hideButtons();
    void toggleSound(platform::Event* e = nullptr);
    void togglePause(platform::Event* e = nullptr);
    void pauseGame(platform::Event* e = nullptr);
    void unpauseGame(platform::Event* e = nullptr);
    void launchHelp(platform::Event* e = nullptr);
    void hideHelp(platform::Event* e = nullptr);
    // The help button back in its up look with its press, the pause left as it
    // is: hideHelp without the unpause, for a vault tutorial that did not run
    // or was cut short.
    void restoreHelpButton();
    void backPressed(platform::Event* e = nullptr);
    void disableHelp();
    void enableHelp();
    void toggleAutoSynthButtons(bool a = false, bool b = false, bool c = false);

    // --- the password field ---
    void togglePasswordInput(bool on);
    void acceptPassword(platform::Event* e = nullptr);
    void clearPassword(platform::Event* e = nullptr);
    void resetPassword(platform::Event* e = nullptr);
    // The code of a typed text, or 0 when the table does not know it.
    int passwordCode(const std::string& text) const;
    const std::map<std::string, int>& passwords() const { return m_passwords; }

    // --- read access for the other parts ---
    const std::shared_ptr<platform::Clip>& getUIasset() const { return m_resource; }
    // Out of the art between help triggers; they put it back and take it out again.
    const std::shared_ptr<platform::Clip>& getMessageBox() const { return m_messageBox; }
    const std::shared_ptr<platform::TextField>& zovText() const { return m_zovText; }
    const std::shared_ptr<platform::Clip>& muteBtn() const { return m_muteBtn; }
    const std::shared_ptr<platform::Clip>& helpBtn() const { return m_helpBtn; }
    const std::shared_ptr<platform::Clip>& pauseBtn() const { return m_pauseBtn; }
    const std::shared_ptr<platform::Clip>& backBtn() const { return m_backBtn; }
    const std::shared_ptr<platform::Clip>& lastEscKey() const { return m_lastEscKey; }
    const std::shared_ptr<platform::Clip>& uiBar() const { return m_uiBar; }
    const std::shared_ptr<platform::Clip>& respirationLight() const { return m_respInd; }
    const std::shared_ptr<platform::Clip>& glucoseHint() const { return m_glucoseHint; }
    const std::shared_ptr<platform::Clip>& bobbleLoader() const { return m_bobblehead; }
    const std::shared_ptr<platform::Container>& passwordGroup() const { return m_passwordGroup; }
    const std::shared_ptr<platform::TextField>& passwordText() const { return m_passwordText; }
    const std::shared_ptr<platform::TextField>& passwordLabel() const { return m_passwordLabel; }
    const std::shared_ptr<platform::TextField>& goldText() const { return m_goldText; }
    const std::shared_ptr<platform::TextField>& glucoseText() const { return m_glucoseText; }
    const std::shared_ptr<platform::TextField>& methanolText() const { return m_methanolText; }
    const std::shared_ptr<platform::TextField>& teargasText() const { return m_teargasText; }
    int maxGold() const { return m_maxGold; }
    platform::Point initialHudPos() const { return m_initialHudPos; }
    // Is a button watched until its "transition" run reaches "up"?
    bool isTransitionRunning() const { return m_transitionBtn != nullptr; }

    // The password of the level last solved or accepted; not kept in the profile.
    std::string currentPassword;
    // The password whose code is this level, as the table writes it; empty when none.
    std::string passwordOfLevel(int level) const;
    // The three ammunition modes each new robot copies, and two that nothing sets.
    bool glucoseMode = false;
    bool methanolMode = false;
    bool tearGasMode = false;
    bool godMode = false;
    bool respirationMode = false;

    std::shared_ptr<platform::SimpleButton> glucoseIcon;
    std::shared_ptr<platform::SimpleButton> methanolIcon;
    std::shared_ptr<platform::SimpleButton> teargasIcon;
    platform::NodePtr glucoseIconUpstate;
    std::shared_ptr<platform::Clip> m_borderWindow;
    // The clickable cover over the robot; light beams and switches listen to it.
    static std::shared_ptr<platform::Clip> playerCover;
    static void resetStatics() { playerCover.reset(); }

  private:
    using Handler = void (UserInterface::*)(platform::Event*);

    void populatePasswords();
    void setUpPasswordField();
    void setUpMenuButtons();
    void passThroughCounts();
    void showPasswordText(const std::string& text);

    // Listeners made while the HUD is still being built, before it is shared.
    void listen(platform::Node& node, platform::EventType type, Handler handler);
    void unlisten(platform::Node& node, platform::EventType type, Handler handler);
    void giveHover(platform::Clip& button);
    void takeHover(platform::Clip& button);
    void onButtonOver(platform::Event* e);
    void onButtonOut(platform::Event* e);
    void showMuteResting();
    void disableButton(platform::Clip& button, Handler press);
    void makePrimary(const std::shared_ptr<platform::Clip>& button);
    void watchTransition();
    void endTransitionWatch(const platform::Clip* button = nullptr);
    void setLabelsVisible(bool v);

    Game& m_gameRef;
    std::shared_ptr<platform::Clip> m_resource;
    std::shared_ptr<platform::Clip> m_messageBox;
    std::shared_ptr<platform::Clip> m_uiBar;
    std::shared_ptr<platform::TextField> m_goldText, m_glucoseText, m_methanolText, m_teargasText;
    std::shared_ptr<platform::Container> m_passwordGroup;
    std::shared_ptr<platform::TextField> m_passwordText, m_passwordLabel;
    std::shared_ptr<platform::TextField> m_zovText;
    platform::NodePtr m_dialogBox;
    std::shared_ptr<platform::Clip> m_bobUI, m_tjUI, m_bobblehead, m_respInd, m_glucoseHint;
    std::shared_ptr<platform::Clip> m_muteBtn, m_helpBtn, m_pauseBtn, m_backBtn;
    platform::NodePtr m_audioLbl, m_helpLbl, m_pauseLbl;
    std::shared_ptr<platform::Clip> m_lastEscKey;
    std::shared_ptr<platform::Clip> m_transitionBtn;
    std::shared_ptr<platform::Clip> m_cover;
    std::map<std::string, int> m_passwords;
    platform::Point m_initialHudPos{};
    int m_numGold = 0;
    int m_maxGold = 0;
    int m_numGlucose = 0;
    int m_numMethanol = 0;
    int m_numTearGas = 0;
};

}  // namespace game
