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

// --- needed by [robot] ---

void UserInterface::setRespirationIndicator(int percent, bool show) {
    auto light = std::dynamic_pointer_cast<platform::Clip>(hudChild("respInd"));
    if (!light) return;
    light->setVisible(show);
    if (!show) return;
    light->gotoAndStop(percent >= 100 ? "red" : percent >= 66 ? "yellow" : "green");
}

void UserInterface::toggleAmmoHighlight(std::string_view kind, bool on) {
    if (kind != "gluc") return;
    if (auto hint = std::dynamic_pointer_cast<platform::Clip>(hudChild("mc_glucoseHintText")))
        hint->gotoAndStop(on ? "show" : "hide");
    m_glucoseHighlighted = on;
}

}  // namespace game
