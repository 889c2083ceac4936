#include "game/core/UserInterface.hpp"

#include "game/core/Game.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/Ui.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

UserInterface::UserInterface(Game& game) : m_game(game) {
    const tessik::ResourceContent art = Global::resourceManager().getResource(std::string(Ui::NAME_UI));
    if (auto main = std::dynamic_pointer_cast<platform::Container>(art.display)) {
        m_uiAsset = std::dynamic_pointer_cast<platform::Clip>(main->getChildByName("UI_Hud"));
        if (!m_uiAsset) m_uiAsset = std::dynamic_pointer_cast<platform::Clip>(main);
    }
    if (m_uiAsset) addChild(m_uiAsset);
}

// --- needed by screens ---
void UserInterface::unpauseGame() {
    tessik::Audio::playSound(Sfx::SFX_PHOTO_CONFIRM.soundId);
    if (Game::s_player) Game::s_player->unpauseRespTimer();
}

}  // namespace game
