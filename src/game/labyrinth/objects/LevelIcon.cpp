#include "game/labyrinth/objects/LevelIcon.hpp"

#include <cstdio>

#include "game/core/Game.hpp"
#include "game/newCore/Scalars.hpp"
#include "platform/ArtLibrary.hpp"

namespace game {

void LevelIcon::levelObjectCreated() {
    Game::s_levelIcons.push_back(std::static_pointer_cast<LevelIcon>(shared_from_this()));
    unlock();
}

void LevelIcon::setLevelId(std::uint32_t id) {
    m_levelId = id;
    char symbol[32];
    std::snprintf(symbol, sizeof symbol, "Level%02u_Res", id);
    m_resource = platform::ArtLibrary::makeSymbol(symbol);
    addResource();
    // The factory has set the file position already.
    setX(x() * Scalars::LEVEL_ICON_SCALAR);
    setY(y() * Scalars::LEVEL_ICON_SCALAR + 10);
}

void LevelIcon::completed() {
    m_action = "Down";
    activate();
}

void LevelIcon::unlock() {
    m_action = "Up";
    activate();
}

void LevelIcon::lock() {
    m_action = "None";
    animationHandler();
    disable();
}

}  // namespace game
