/*
 * Swaps the labyrinth for a synthesis screen and back again. showSynthesisGame takes the world
 * display out of the game window, holds the respiration timer, pauses the background game and puts
 * either the recipe menu or the respiration game in the minigame window; returnFromSynthesis
 * undoes those steps and drops both screens. hideSynthesisGame closes the menu and goes on to the
 * return only for a quit or a respiration game, since the lever and the automatic movie call
 * returnFromSynthesis themselves. The two screen pointers and the lever flag are the state from
 * which getGameState works out its answer.
 */
#include "game/minigame/SynthesisGame.hpp"

#include "game/core/Game.hpp"
#include "game/core/RendererController.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/Minimap.hpp"
#include "game/labyrinth/ui/menus/HelpScreen.hpp"
#include "game/labyrinth/ui/menus/PauseMenu.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/RespirationGame.hpp"
#include "game/minigame/SynthesisLever.hpp"
#include "game/minigame/SynthesisUI.hpp"
#include "game/newCore/Global.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

namespace {
constexpr int AUTO_SYNTH_FROM_LEVEL = 11;

// Null until there is a game with a HUD, so callers check the result before using it.
UserInterface* hud() { return Global::game ? Global::game->userInterface().get() : nullptr; }

// returnFromSynthesis does not bring these icons back. hideSynthesisGame does it through here,
// while the lever and the automatic synthesis, which go straight to the return, show the icons
// themselves.
void showAmmoButtons(bool v) {
    if (auto* ui = hud()) {
        for (const auto& icon : {ui->glucoseIcon, ui->methanolIcon, ui->teargasIcon})
            if (icon) icon->setVisible(v);
    }
}

void setZovText(const std::string& text) {
    if (auto* ui = hud(); ui && ui->zovText()) ui->zovText()->setText(text);
}

// Is this child of the minigame window part of a synthesis (and not, say, the vault lock)?
bool isSynthesisScreen(const platform::Node* node) {
    // Children are told apart by type alone: one that matches none of the three stays in the
    // window when returnFromSynthesis clears it.
    return dynamic_cast<const SynthesisUI*>(node) || dynamic_cast<const MiniGame*>(node) ||
           dynamic_cast<const SynthesisLever*>(node);
}
}  // namespace

SynthesisGame::~SynthesisGame() = default;

void SynthesisGame::showSynthesisGame(bool glucose, bool methanol, bool tearGas, bool respiration) {
    Game* game = Global::game.get();
    UserInterface* ui = hud();
    showAmmoButtons(false);
    // The parent is compared first, so the world display is removed only if it really hangs in the
    // game window.
    if (game && game->gameDisplay() && game->gameDisplay()->parent() == game->getGameWindow().get())
        game->getGameWindow()->removeChild(game->gameDisplay().get());
    // Cleared on opening, so that a lever reached in an earlier synthesis does not make
    // getGameState report SYNTH_LEVER for the new screen.
    m_isLeverShown = false;
    if (ui) ui->showZov();
    const auto& window = game ? game->getMinigameWindow() : nullptr;
    if (respiration) {
        if (ui) ui->hideHUD();
        m_respirationGame = platform::make<RespirationGame>();
        if (window) window->addChild(m_respirationGame);
        // Without art the game is not initialised; the check at the end of this method then closes
        // it.
        if (m_respirationGame->hasArt()) m_respirationGame->init();
    } else {
        if (ui) ui->showHUD(true);
        m_synthUI = platform::make<SynthesisUI>();
        m_synthUI->setPosition(0, 0);
        if (window) window->addChild(m_synthUI);
        m_synthUI->show(glucose, methanol, tearGas);
        // Level 10 gets no automatic buttons and level 11 is the first that does, for the same
        // recipes as the icons. Below that they stay hidden, as the menu's constructor left them.
        if (Game::s_currentLevel >= AUTO_SYNTH_FROM_LEVEL) m_synthUI->toggleAutoSynthButtons(glucose, methanol, tearGas);
    }
    // Muted, not stopped: the music plays on and is heard again at the return.
    if (Game::s_bgSoundId >= 0) tessik::Audio::muteSound(static_cast<unsigned>(Game::s_bgSoundId));
    if (Game::s_pMinimap) Game::s_pMinimap->hideMinimap();
    if (ui) {
        ui->showDialogBox();
        ui->toggleSpaceHotkey(false);
        ui->setRespirationIndicator(0, false);
    }
    if (Game::s_player) {
        // Held until returnFromSynthesis calls unpauseRespTimer, so the two calls belong together.
        Game::s_player->stopRespTimer();
        Game::s_player->setIsPlayingSynthGame(true);
    }
    if (game) game->pauseBackgroundGame();
    if (ui && ui->getMessageBox() && ui->getMessageBox()->parent())
        ui->getMessageBox()->removeFromParent();
    if (ui) ui->toggleMenuButtons();
    // Only the pointer for the chosen branch was filled above, so only that one may be
    // dereferenced.
    const bool hasArt = respiration ? m_respirationGame->hasArt() : m_synthUI->hasArt();
    if (!hasArt) {
        // An empty screen could never end and could not be left: hand the labyrinth back.
        tessik::Tracer::traceLog(std::string("The ") + (respiration ? "respiration game" : "synthesis menu") +
                                     " has no art; back to the labyrinth",
                                 "SynthesisGame");
        // Passing false forces the return even for a recipe menu. The check comes after the whole
        // setup, so the return has a complete set of steps to undo.
        hideSynthesisGame(false, respiration ? RESPIRATION : std::string());
    }
}

void SynthesisGame::returnFromSynthesis() {
    // The screens being closed may be the ones whose step called this.
    const auto menu = m_synthUI;
    const auto respiration = m_respirationGame;
    Game* game = Global::game.get();
    UserInterface* ui = hud();
    // Index 0 puts the world display beneath whatever else the game window holds.
    if (game && game->gameDisplay() && game->getGameWindow())
        game->getGameWindow()->addChildAt(game->gameDisplay(), 0);
    if (game) game->unpauseBackgroundGame();
    // The lever starts this hum as a loop and does not stop it itself; it ends here.
    tessik::Audio::stopSound(Sfx::SFX_PULSATING_HUM.soundId);
    if (Game::s_bgSoundId >= 0) tessik::Audio::unmuteSound(static_cast<unsigned>(Game::s_bgSoundId));
    if (ui) ui->showHUD();
    if (Game::s_pMinimap) Game::s_pMinimap->showMinimap();
    if (ui) {
        ui->toggleSpaceHotkey(true);
        ui->hideDialogBox();
        ui->setRespirationIndicator(Game::s_player ? Game::s_player->getPercentRespFail() : 0);
    }
    if (Game::s_player) {
        Game::s_player->unpauseRespTimer();
        Game::s_player->setIsPlayingSynthGame(false);
    }
    if (ui) {
        ui->toggleAutoSynthButtons();
        ui->update();
        ui->toggleMenuButtons();
    }
    if (game && game->getMinigameWindow()) {
        const auto& window = game->getMinigameWindow();
        // Runs from the last child down because a removal shifts the later ones. Going up,
        // removing child 0 would move child 1 into its place and the loop would step over it.
        for (int i = window->numChildren() - 1; i >= 0; --i) {
            if (isSynthesisScreen(window->getChildAt(i).get())) window->removeChildAt(i);
        }
    }
    // From here hasSynthGameStarted is false and getGameType gives "NULL". The local copies keep
    // both screens alive until this method ends.
    m_synthUI.reset();
    m_respirationGame.reset();
    if (ui && Game::s_pHelpScreen && Game::s_pHelpScreen->isShown()) ui->hideHelp();
    // The cull hid every actor while the world display was out of the game
    // window; its next turn may be up to 135 ms away, so it runs once now.
    if (game) game->renderer().render();
}

// After a completed recipe the menu and its game close, but m_synthUI stays set and the labyrinth
// stays paused until something calls returnFromSynthesis, as the lever does after its animation. A
// respiration game returns at once whether completed or not, and has its timer started again
// first.
void SynthesisGame::hideSynthesisGame(bool completed, const std::string& gameType) {
    if (m_synthUI) {
        const auto menu = m_synthUI;
        menu->exit();
    }
    showAmmoButtons(true);
    if (!completed || gameType == RESPIRATION) {
        if (gameType == RESPIRATION && Game::s_player) Game::s_player->startRespTimer();
        returnFromSynthesis();
    }
}

// The first match wins, so the order of the tests matters.
int SynthesisGame::getGameState() {
    if (m_synthUI && m_synthUI->isAutoSynthRunning()) {
        setZovText("");
        return AUTO_SYNTH;
    }
    // Must come before the menu test: the controller still holds m_synthUI while the lever is up,
    // and SYNTH_MENU would be reported instead.
    if (m_isLeverShown) return SYNTH_LEVER;
    if (m_respirationGame) {
        setZovText(GameStrings::lookup("RESPIRATION_INSTRUCTIONS0"));
        return SYNTH_RESPIRATION;
    }
    if (hasSynthGameStarted()) {
        // The question is set only while no recipe is chosen; once launchGame has stored a type,
        // Zov's text is left alone here.
        if (getGameType() == NO_TYPE) setZovText(GameStrings::lookup("BIOBOT_WHAT_TYPE_MOLECULE2"));
        return SYNTH_MENU;
    }
    if (Game::s_pSynthPauseMenu && Game::s_pSynthPauseMenu->isPauseMenuShown()) return SYNTH_PAUSE;
    return SYNTH_PLAY;
}

// An automatic synthesis stores its molecule as the ammo type, not the game type, so this still
// gives "NULL" while its movie runs.
std::string SynthesisGame::getGameType() const {
    if (m_synthUI && !m_synthUI->gameType().empty()) return m_synthUI->gameType();
    return NO_TYPE;
}

void SynthesisGame::pauseSynthGame() {
    if (auto* ui = hud()) ui->toggleMenuButtons();
}

void SynthesisGame::hideMoleculeSelectButtons() {
    if (auto* ui = hud()) ui->toggleMenuButtons();
}

}  // namespace game
