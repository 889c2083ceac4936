#include "game/labyrinth/objects/DeadlyGas.hpp"

#include "game/core/Game.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "platform/art/ArtLibrary.hpp"

namespace game {

DeadlyGas::DeadlyGas() {
    m_objectListFlags.resetFlags(ObjectType_Movable);  // nothing moves it
    m_loopAction = true;
    m_resource = platform::ArtLibrary::makeSymbol(ART);
    addResource();
    // The level file places the cloud by the foot of its art.
    m_boundingBox.offsetX = -m_boundingBox.width / 2;
    m_boundingBox.offsetY = -m_boundingBox.height;
}

void DeadlyGas::collideWith(Actor& other) {
    auto* player = dynamic_cast<Player*>(&other);
    // A boosting robot holds its breath and gets through.
    if (!player || player->isBoosting() || player->isPlayerDead()) return;
    if (Game::s_pWarningBox) Game::s_pWarningBox->showBox(GameStrings::lookup(DEATH_TEXT));
}

}  // namespace game
