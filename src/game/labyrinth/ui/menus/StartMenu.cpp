/*
 * Runs the title screen: its art, its buttons, the title music and the way into the profile and
 * credits screens. The constructor finds the buttons in the art and makes the profile screens;
 * showMenu and hideMenu then add or remove the art and switch the button handlers with
 * enableButtons and disableButtons. Credits do not hide the menu: its buttons turn invisible until
 * recieveBackButtonClick brings them back. The settings panel swaps the button handlers for its
 * own Back handler while it is open.
 */
#include "game/labyrinth/ui/menus/StartMenu.hpp"

#include "game/core/Game.hpp"
#include "game/core/Profile.hpp"
#include "game/core/ProfileCreate.hpp"
#include "game/core/ProfileDelete.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/menus/Credits.hpp"
#include "game/labyrinth/ui/menus/ScreenEvents.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/Menu.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

using platform::EventType;

namespace {
// Returns null both for missing art and for a missing or wrongly typed instance, but logs only the
// latter. Callers test each button before use, so incomplete art leaves the rest of the menu
// working.
template <class T>
std::shared_ptr<T> child(const std::shared_ptr<platform::Clip>& from, const char* name) {
    if (!from) return nullptr;
    auto node = std::dynamic_pointer_cast<T>(from->getChildByName(name));
    if (!node) tessik::Tracer::traceLog(std::string("missing instance ") + name, StartMenu::LOG_NAME);
    return node;
}
}  // namespace

StartMenu::StartMenu(Game& game) : m_game(game) {
    m_art = std::dynamic_pointer_cast<platform::Clip>(
        Global::resourceManager().getResource(std::string(Menu::NAME_START)).display);
    m_playButton = child<platform::Clip>(m_art, "PlayButton");
    m_creditsButton = child<platform::SimpleButton>(m_art, "CreditsButton");
    m_settingsButton = child<platform::SimpleButton>(m_art, "SettingsButton");
    m_settings = child<platform::Clip>(m_art, "Settings");
    if (m_settingsButton) m_settingsButton->setVisible(false);
    if (m_settings) m_settings->setVisible(false);
    enableButtons();
    // The three screens get a reference to a menu still under construction: while Profile is being
    // built, m_profileCreate and m_profileDelete are null, so its constructor must not reach for
    // them.
    m_profile = std::make_shared<Profile>(*this, game);
    m_profileCreate = std::make_shared<ProfileCreate>(*this);
    m_profileDelete = std::make_shared<ProfileDelete>(*this);
}

// The art comes from the resource manager and can outlive the menu, so the handlers are taken off
// it here.
StartMenu::~StartMenu() {
    disableButtons();
}

void StartMenu::showMenu() {
    // Calling this again after the constructor adds no second handlers, since ScreenEvents::attach
    // skips a handler that is already there.
    enableButtons();
    m_isStartMenuShown = true;
    if (m_game.userInterface()) m_game.userInterface()->toggleMenuButtons();
    if (m_art) addChild(m_art);
    m_game.playBackgroundMusic(Sfx::SFX_FROST_WALTZ.soundId, tessik::Audio::MAX_LOOPS);
}

void StartMenu::hideMenu() {
    disableButtons();
    m_isStartMenuShown = false;
    if (m_art && contains(m_art.get())) removeChild(m_art.get());
}

// The profile screen is laid over the title art as a child of this menu; hideMenu is not called
// here.
void StartMenu::recievePlayButtonClick(platform::Event&) {
    if (!m_profile) return;
    addChild(m_profile);
    m_profile->enter();
}

// The buttons are only made invisible and keep their handlers, so the way back needs no
// enableButtons call.
void StartMenu::recieveCreditsButtonClick(platform::Event&) {
    if (m_playButton) m_playButton->setVisible(false);
    if (m_creditsButton) m_creditsButton->setVisible(false);
    if (m_settingsButton) m_settingsButton->setVisible(false);
    if (m_game.credits()) m_game.credits()->loadCredits();
}

// Stops what is playing before the title music starts again, so the two do not overlap. The
// settings button is left out because the constructor hides it for good.
void StartMenu::recieveBackButtonClick(platform::Event*) {
    tessik::Audio::stopAllSounds();
    m_game.playBackgroundMusic(Sfx::SFX_FROST_WALTZ.soundId, tessik::Audio::MAX_LOOPS);
    if (m_playButton) m_playButton->setVisible(true);
    if (m_creditsButton) m_creditsButton->setVisible(true);
}

void StartMenu::enableButtons() {
    if (m_creditsButton) m_creditsButton->setEnabled(true);
    if (m_settingsButton) m_settingsButton->setEnabled(true);
    if (m_playButton) m_playButton->gotoAndStop("up");
    ScreenEvents::attach(m_playButton.get(), EventType::MouseDown, this, &StartMenu::recievePlayButtonClick,
                         m_life);
    ScreenEvents::attach(m_playButton.get(), EventType::MouseOver, this, &StartMenu::onPlayOver, m_life);
    ScreenEvents::attach(m_creditsButton.get(), EventType::Click, this, &StartMenu::recieveCreditsButtonClick,
                         m_life);
    ScreenEvents::attach(m_settingsButton.get(), EventType::Click, this,
                         &StartMenu::recieveSettingsButtonClick, m_life);
}

void StartMenu::disableButtons() {
    ScreenEvents::detach(m_playButton.get(), EventType::MouseDown, this, &StartMenu::recievePlayButtonClick);
    ScreenEvents::detach(m_playButton.get(), EventType::MouseOver, this, &StartMenu::onPlayOver);
    ScreenEvents::detach(m_creditsButton.get(), EventType::Click, this,
                         &StartMenu::recieveCreditsButtonClick);
    ScreenEvents::detach(m_settingsButton.get(), EventType::Click, this,
                         &StartMenu::recieveSettingsButtonClick);
    if (m_creditsButton) m_creditsButton->setEnabled(false);
    if (m_settingsButton) m_settingsButton->setEnabled(false);
}

// MouseOut is listened for only while the pointer is over the button; onPlayOut removes its own
// handler.
void StartMenu::onPlayOver(platform::Event&) {
    if (!m_playButton) return;
    m_playButton->gotoAndStop("over");
    ScreenEvents::attach(m_playButton.get(), EventType::MouseOut, this, &StartMenu::onPlayOut, m_life);
}

void StartMenu::onPlayOut(platform::Event&) {
    if (!m_playButton) return;
    m_playButton->gotoAndStop("up");
    ScreenEvents::detach(m_playButton.get(), EventType::MouseOut, this, &StartMenu::onPlayOut);
}

// Nothing in the flow shows the settings button; the panel is kept working all the same.
void StartMenu::recieveSettingsButtonClick(platform::Event&) {
    if (!m_settings) return;
    m_settings->setVisible(true);
    // The title buttons go dead while the panel is open; onSettingsBack enables them again.
    disableButtons();
    auto back = std::dynamic_pointer_cast<platform::Clip>(m_settings->getChildByName("Back"));
    if (back) {
        back->gotoAndStop("up");
        ScreenEvents::attach(back.get(), EventType::MouseDown, this, &StartMenu::onSettingsBack, m_life);
    }
    for (const char* name : {"High", "Low"}) {
        if (auto c = std::dynamic_pointer_cast<platform::Clip>(m_settings->getChildByName(name)))
            c->gotoAndStop("over");
    }
}

void StartMenu::onSettingsBack(platform::Event&) {
    // Detaching Back here pairs with the attach made when the panel opened.
    if (auto back = m_settings ? m_settings->getChildByName("Back") : nullptr)
        ScreenEvents::detach(back.get(), EventType::MouseDown, this, &StartMenu::onSettingsBack);
    if (m_settings) m_settings->setVisible(false);
    enableButtons();
}

}  // namespace game
