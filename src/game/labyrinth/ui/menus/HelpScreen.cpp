#include "game/labyrinth/ui/menus/HelpScreen.hpp"

#include "game/newCore/Global.hpp"
#include "game/newCore/Ui.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game {

HelpScreen::HelpScreen() {
    m_art = std::dynamic_pointer_cast<platform::Clip>(
        Global::resourceManager().getResource(std::string(Ui::NAME_HELP)).display);
    setVisible(false);
}

}  // namespace game
