#include "game/core/UserInterface.hpp"

#include "game/newCore/Global.hpp"
#include "game/newCore/Ui.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game {

UserInterface::UserInterface(Game& game) : m_game(game) {
    const tessik::ResourceContent art = Global::resourceManager().getResource(std::string(Ui::NAME_UI));
    if (auto main = std::dynamic_pointer_cast<platform::Container>(art.display)) {
        m_uiAsset = std::dynamic_pointer_cast<platform::Clip>(main->getChildByName("UI_Hud"));
        if (!m_uiAsset) m_uiAsset = std::dynamic_pointer_cast<platform::Clip>(main);
    }
    if (m_uiAsset) addChild(m_uiAsset);
}

}  // namespace game
