#include "game/labyrinth/ui/menus/PauseMenu.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/Ui.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game {

std::shared_ptr<PauseMenu> PauseMenu::create(Game& game, int type) {
    auto menu = std::make_shared<PauseMenu>(game, type);
    if (game.getUIWindow()) game.getUIWindow()->addChild(menu);
    return menu;
}

PauseMenu::PauseMenu(Game& game, int type) : m_game(game), m_type(type) {
    const std::string name(type == TYPE_PAUSE ? Ui::NAME_PAUSE : Ui::NAME_LIT_PAUSE);
    m_art = std::dynamic_pointer_cast<platform::Clip>(Global::resourceManager().getResource(name).display);
    setVisible(false);
}

void PauseMenu::showPauseMenu() {
    m_isShown = true;
    setVisible(true);
    m_game.pauseBackgroundGame();
    if (m_game.userInterface()) m_game.userInterface()->toggleMenuButtons();
}

void PauseMenu::hidePauseMenu() {
    m_isShown = false;
    setVisible(false);
    m_game.unpauseBackgroundGame();
    if (m_game.userInterface()) m_game.userInterface()->toggleMenuButtons();
}

}  // namespace game
