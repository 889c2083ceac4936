/*
 * Places a level's icon on the map and shows its state as a stopped frame of its art. The state
 * may be chosen before the art exists: showState() then only remembers the label, and setLevelId()
 * applies it once the art is made.
 */
#include "game/labyrinth/objects/LevelIcon.hpp"

#include <cstdio>

#include "game/core/Game.hpp"
#include "game/newCore/Scalars.hpp"
#include "platform/art/ArtLibrary.hpp"

namespace game {

LevelIcon::LevelIcon() {
    setBoundingBox(0, 0, 0, 0, BOX_OFFSET_X, BOX_OFFSET_Y);
}

void LevelIcon::levelObjectCreated() {
    // shared_from_this() needs an owning shared_ptr, so joining the list cannot happen in the
    // constructor.
    Game::s_levelIcons.push_back(std::static_pointer_cast<LevelIcon>(shared_from_this()));
    unlock();
}

bool LevelIcon::setLevelId(std::uint32_t id) {
    if (id < 1 || id > MAX_LEVEL_ID) return false;
    char symbol[32];
    // Ids are padded to two digits: 7 gives Level07_Res.
    std::snprintf(symbol, sizeof symbol, "Level%02u_Res", static_cast<unsigned>(id));
    std::shared_ptr<platform::Clip> art = platform::ArtLibrary::makeSymbol(symbol);
    if (!art) return false;
    m_levelId = id;
    // The factory has set the file position already.
    setX(x() * Scalars::LEVEL_ICON_SCALAR);
    // A file y of 100 becomes 100 times the scalar, plus 10; the shift itself is not scaled.
    setY(y() * Scalars::LEVEL_ICON_SCALAR + Y_SHIFT);
    m_boundingBox.x = x();
    m_boundingBox.y = y();
    if (!m_resource) {
        m_resource = std::move(art);
        addResource();
        showState(m_action.c_str());
    }
    return true;
}

void LevelIcon::showState(const char* label) {
    m_action = label;
    if (m_resource) m_resource->gotoAndStop(label);
    m_lastActionLabel = actionLabel();
}

void LevelIcon::completed() {
    showState(LABEL_COMPLETED);
    activate();
}

void LevelIcon::unlock() {
    showState(LABEL_UNLOCKED);
    activate();
}

void LevelIcon::lock() {
    showState(LABEL_LOCKED);
    disable();
}

}  // namespace game
