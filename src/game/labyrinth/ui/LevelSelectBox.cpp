/*
 * Shows the level-select frame at a fixed scale and remembers the level it was last placed on.
 */
#include "game/labyrinth/ui/LevelSelectBox.hpp"

#include "platform/art/ArtLibrary.hpp"

namespace game {

LevelSelectBox::LevelSelectBox() {
    m_resource = platform::ArtLibrary::makeSymbol("LevelSelectBox_Res");
    // Within the constructor this runs the override below, so the scale is set here too.
    addResource();
}

void LevelSelectBox::addResource(std::shared_ptr<platform::Clip> clip, double inset) {
    Actor::addResource(std::move(clip), inset);
    setScale(SCALE);
}

void LevelSelectBox::setInfo(double x, double y, int level) {
    setPosition(x, y);
    m_level = level;
}

}  // namespace game
