/*
 * Wraps one clip, starting it on frame 1 and switching its visibility; with a null clip the zone
 * exists but these methods do nothing.
 */
#include "game/minigame/DropZone.hpp"

namespace game {

DropZone::DropZone(std::shared_ptr<platform::Clip> clip, std::string accepted, std::shared_ptr<DropZone> linked)
    : acceptedAtom(std::move(accepted)), linkedZone(std::move(linked)) {
    m_asset = std::move(clip);
    if (m_asset) m_asset->gotoAndStop(1);
}

void DropZone::showAsset() {
    if (m_asset) m_asset->setVisible(true);
}

void DropZone::hideAsset() {
    if (m_asset) m_asset->setVisible(false);
}

}  // namespace game
