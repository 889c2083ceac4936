/*
 * Puts a Continue and a Quit button over the paused game and hands control back when one is
 * pressed. showPauseMenu adds the art, pauses the labyrinth and attaches the handlers;
 * hidePauseMenu undoes this and is the common first step of onContinue and onQuit. What is resumed
 * or left depends on whether the player is in a synthesis minigame, so both handlers read that
 * state before hiding the menu.
 */
#include "game/labyrinth/ui/menus/PauseMenu.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/menus/ScreenEvents.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/Ui.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

using platform::EventType;

namespace {
bool inSynthesis() {
    return Game::s_player && Game::s_player->getIsPlayingSythGame();
}
}  // namespace

// The menu joins the UI window here and not in its constructor, because addChild needs the shared
// pointer that exists only once make_shared has returned.
std::shared_ptr<PauseMenu> PauseMenu::create(Game& game, unsigned type) {
    auto menu = std::make_shared<PauseMenu>(game, type);
    if (game.getUIWindow()) game.getUIWindow()->addChild(menu);
    return menu;
}

// Every type other than TYPE_PAUSE gets the NAME_LIT_PAUSE art. Without art the menu still pauses
// and resumes, but has no buttons.
PauseMenu::PauseMenu(Game& game, unsigned type) : m_game(game), m_type(type) {
    const std::string name(type == TYPE_PAUSE ? Ui::NAME_PAUSE : Ui::NAME_LIT_PAUSE);
    m_art = std::dynamic_pointer_cast<platform::Clip>(Global::resourceManager().getResource(name).display);
    if (!m_art) tessik::Tracer::traceLog("no art for pause menu " + name, LOG_NAME);
}

std::shared_ptr<platform::Clip> PauseMenu::quitButton() const {
    return m_art ? std::dynamic_pointer_cast<platform::Clip>(m_art->getChildByName("QuitButton")) : nullptr;
}

std::shared_ptr<platform::Clip> PauseMenu::continueButton() const {
    return m_art ? std::dynamic_pointer_cast<platform::Clip>(m_art->getChildByName("ContinueButton"))
                 : nullptr;
}

void PauseMenu::showPauseMenu() {
    if (m_art) addChild(m_art);
    m_game.pauseBackgroundGame();
    const auto quit = quitButton();
    const auto cont = continueButton();
    for (const auto& button : {quit, cont}) {
        if (!button) continue;
        // MouseOut is not attached here: onButtonOver adds it when the pointer enters a button.
        ScreenEvents::attach(button.get(), EventType::MouseOver, this, &PauseMenu::onButtonOver, m_life);
        button->gotoAndStop(1);
    }
    ScreenEvents::attach(quit.get(), EventType::MouseDown, this, &PauseMenu::onQuit, m_life);
    ScreenEvents::attach(cont.get(), EventType::MouseDown, this, &PauseMenu::onContinue, m_life);
    // The flag changes before toggleMenuButtons, so a HUD that asks isPauseMenuShown during that
    // call gets the new state; hidePauseMenu keeps the same order.
    m_isShown = true;
    if (m_game.userInterface()) m_game.userInterface()->toggleMenuButtons();
}

void PauseMenu::hidePauseMenu() {
    if (m_art && contains(m_art.get())) removeChild(m_art.get());
    const auto quit = quitButton();
    const auto cont = continueButton();
    for (const auto& button : {quit, cont}) {
        ScreenEvents::detach(button.get(), EventType::MouseOver, this, &PauseMenu::onButtonOver);
        ScreenEvents::detach(button.get(), EventType::MouseOut, this, &PauseMenu::onButtonOut);
    }
    ScreenEvents::detach(quit.get(), EventType::MouseDown, this, &PauseMenu::onQuit);
    ScreenEvents::detach(cont.get(), EventType::MouseDown, this, &PauseMenu::onContinue);
    m_isShown = false;
    // Over a synthesis minigame the labyrinth underneath stays paused, and only the minigame is
    // told that the menu has closed.
    if (!inSynthesis()) {
        m_game.unpauseBackgroundGame();
    } else if (Game::s_pSynthesisGame) {
        Game::s_pSynthesisGame->pauseSynthGame();
    }
    // A robot that walked when the menu opened must not walk on by itself; a boost runs on.
    if (Game::s_player && !Game::s_player->isBoosting()) Game::s_player->stopPlayerMovement();
    if (m_game.userInterface()) m_game.userInterface()->toggleMenuButtons();
}

void PauseMenu::onContinue(platform::Event&) {
    const bool synthesis = inSynthesis();
    tessik::Audio::playSound(Sfx::SFX_PHOTO_BACK.soundId);
    hidePauseMenu();
    if (!synthesis && m_game.userInterface()) m_game.userInterface()->unpauseGame();
}

// The menu is hidden first, which resumes the game, and only then is the minigame or the level
// left. A minigame quit returns early, so the player stays in the labyrinth level.
void PauseMenu::onQuit(platform::Event&) {
    const bool synthesis = inSynthesis();
    tessik::Audio::playSound(Sfx::SFX_PHOTO_BACK.soundId);
    hidePauseMenu();
    if (synthesis) {
        if (Game::s_pSynthesisGame) Game::s_pSynthesisGame->hideSynthesisGame(false);
        return;
    }
    if (Game::s_player) Game::s_player->removeButtonEvents();
    m_game.returnToLevelSelect(false);
}

// Serves both buttons, so the one to light up is taken from the event's currentTarget.
void PauseMenu::onButtonOver(platform::Event& e) {
    auto button = std::dynamic_pointer_cast<platform::Clip>(
        e.currentTarget ? e.currentTarget->shared_from_this() : nullptr);
    if (!button) return;
    button->gotoAndStop("over");
    ScreenEvents::attach(button.get(), EventType::MouseOut, this, &PauseMenu::onButtonOut, m_life);
}

void PauseMenu::onButtonOut(platform::Event& e) {
    auto button = std::dynamic_pointer_cast<platform::Clip>(
        e.currentTarget ? e.currentTarget->shared_from_this() : nullptr);
    if (!button) return;
    button->gotoAndStop("up");
    ScreenEvents::detach(button.get(), EventType::MouseOut, this, &PauseMenu::onButtonOut);
}

}  // namespace game
