#include "game/labyrinth/ui/menus/StartMenu.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/Menu.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

StartMenu::StartMenu(Game& game) : m_game(game) {
    const tessik::ResourceContent art = Global::resourceManager().getResource(std::string(Menu::NAME_START));
    m_art = std::dynamic_pointer_cast<platform::Clip>(art.display);
}

void StartMenu::showMenu() {
    if (m_art) addChild(m_art);
    m_isShown = true;
    if (m_game.userInterface()) m_game.userInterface()->hideButtons();
    m_game.playBackgroundMusic(Sfx::SFX_FROST_WALTZ.soundId, tessik::Audio::MAX_LOOPS);
}

void StartMenu::hideMenu() {
    if (m_art) removeChild(m_art.get());
    m_isShown = false;
}

}  // namespace game
