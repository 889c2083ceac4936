#include "game/labyrinth/ui/Minimap.hpp"

#include <algorithm>

#include "game/core/Game.hpp"
#include "game/newCore/Global.hpp"

namespace game {

void Minimap::initMinimapLevel(std::uint32_t level, int startColumn, int startRow) {
    if (Global::game && Global::game->getUIWindow())
        Global::game->getUIWindow()->addChild(shared_from_this());
    if (m_pUpdateTimer) m_pUpdateTimer->stop();
    m_pUpdateTimer = platform::Timer::create(UPDATE_PERIOD_MS, 0);
    m_pUpdateTimer->start();
    setVisible(true);
    m_level = level;
    m_startColumn = startColumn;
    m_startRow = startRow;
    m_currentColumn = std::clamp(startColumn, 0, MINIMAP_CELLS_X - 1);
    m_currentRow = std::clamp(startRow, 0, MINIMAP_CELLS_Y - 1);
}

}  // namespace game
