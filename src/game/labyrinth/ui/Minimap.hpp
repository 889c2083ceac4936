#pragma once
// The 5 x 5 minimap of the current level. Made once by the controller; not
// displayed until a level starts. For now it keeps the level and start cell
// it was started with and runs its position timer; the picture and the cover
// cells come with its art.

#include <cstdint>
#include <memory>

#include "platform/Container.hpp"
#include "platform/Timer.hpp"

namespace game {

class Minimap : public platform::Container {
  public:
    static constexpr int MINIMAP_CELLS_X = 5;
    static constexpr int MINIMAP_CELLS_Y = 5;
    static constexpr double UPDATE_PERIOD_MS = 500;

    Minimap() { setVisible(false); }
    void initMinimapLevel(std::uint32_t level, int startColumn, int startRow);
    void resetMinimap() { initMinimapLevel(m_level, m_startColumn, m_startRow); }
    void hideMinimap() { setVisible(false); }
    void showMinimap() { setVisible(true); }
    // There is no position timer before the first level start.
    void stopUpdateTimer() {
        if (m_pUpdateTimer) m_pUpdateTimer->reset();
    }
    void startUpdateTimer() {
        if (m_pUpdateTimer) m_pUpdateTimer->start();
    }

    std::uint32_t level() const { return m_level; }
    int startColumn() const { return m_startColumn; }
    int startRow() const { return m_startRow; }
    int currentColumn() const { return m_currentColumn; }
    int currentRow() const { return m_currentRow; }
    const std::shared_ptr<platform::Timer>& updateTimer() const { return m_pUpdateTimer; }

  private:
    std::uint32_t m_level = 0;
    int m_startColumn = 0;
    int m_startRow = 0;
    int m_currentColumn = 0;
    int m_currentRow = 0;
    std::shared_ptr<platform::Timer> m_pUpdateTimer;
};

}  // namespace game
